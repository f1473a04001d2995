/*
 * Sorts an object's components by UI role in one pass and keeps the result in the object's cache
 * slot, so later calls return it until the component list's version changes.
 */
#include "engine/ui/UiComponents.h"

#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"

namespace engine {

const UiComponents& UiComponentsOf(const GameObject* go) {
    std::unique_ptr<ObjectCache>& slot = go->cache();
    // The cast is unchecked, so this slot must hold nothing but a UiComponents.
    auto* k = static_cast<UiComponents*>(slot.get());
    if (k && k->componentsVersion == go->componentsVersion()) return *k;
    if (!k) {
        slot = std::make_unique<UiComponents>();
        k = static_cast<UiComponents*>(slot.get());
    }
    k->componentsVersion = go->componentsVersion();
    // A stale record is refilled in place: references returned earlier stay bound to it but see
    // the new contents. The lists must be emptied first or old pointers would remain.
    k->canvases.clear();
    k->groups.clear();
    k->clippers.clear();
    k->clipperIsMask.clear();
    k->graphics.clear();
    k->layoutElements.clear();
    k->layoutIgnorers.clear();
    for (const auto& c : go->components()) {
        Component* raw = c.get();
        if (auto* canvas = detail::CastComponent<Canvas>(raw)) k->canvases.push_back(canvas);
        if (auto* g = detail::CastComponent<CanvasGroup>(raw)) k->groups.push_back(g);
        // The two clipper lists grow together, so one index serves both.
        if (detail::CastComponent<Mask>(raw)) {
            k->clippers.push_back(raw);
            k->clipperIsMask.push_back(true);
        } else if (detail::CastComponent<RectMask2D>(raw)) {
            k->clippers.push_back(raw);
            k->clipperIsMask.push_back(false);
        }
        if (auto* g = detail::CastComponent<Graphic>(raw)) k->graphics.push_back(g);
        // Keeps the component beside its interface pointer, so a reader can reach either without
        // another cast.
        if (auto* el = detail::CastComponent<ILayoutElement>(raw)) k->layoutElements.emplace_back(raw, el);
        if (auto* ig = detail::CastComponent<ILayoutIgnorer>(raw)) k->layoutIgnorers.emplace_back(raw, ig);
    }
    return *k;
}

}  // namespace engine
