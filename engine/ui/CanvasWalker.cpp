#include "engine/ui/CanvasWalker.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The transform as a rectangle (null when it is a plain transform), without a cast through its class chain.
RectTransform* AsRect(const Transform* t) { return t ? detail::CastComponent<RectTransform>(const_cast<Transform*>(t)) : nullptr; }
}  // namespace

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The UI components of an object, sorted out once and reused while its component list stays
// the same (the casts are the costly part of a walk).
struct NodeKinds {
    Ref<GameObject> owner;
    // Handles, not pointers: a component freed and another made at its address is a change.
    std::vector<Ref<Component>> components;
    std::vector<Canvas*> canvases;
    std::vector<CanvasGroup*> groups;
    std::vector<Component*> clippers;  // masks and rect masks, in component order
    std::vector<bool> clipperIsMask;
    std::vector<Graphic*> graphics;
};

struct KindsCache {
    std::unordered_map<const GameObject*, NodeKinds> map;
    size_t pruneAt = 256;
};

KindsCache& Kinds() {
    static KindsCache cache;
    return cache;
}

const NodeKinds& KindsOf(const GameObject* go) {
    KindsCache& cache = Kinds();
    if (cache.map.size() >= cache.pruneAt) {
        std::erase_if(cache.map, [](const auto& kv) { return !kv.second.owner; });
        cache.pruneAt = std::max<size_t>(256, cache.map.size() * 2);
    }
    NodeKinds& k = cache.map[go];
    const auto& comps = go->components();
    bool valid = k.owner.get() == go && k.components.size() == comps.size();
    for (size_t i = 0; valid && i < comps.size(); ++i) valid = k.components[i].get() == comps[i].get();
    if (valid) return k;
    k = NodeKinds{};
    k.owner = const_cast<GameObject*>(go);
    for (const auto& c : comps) {
        Component* raw = c.get();
        k.components.emplace_back(raw);
        if (auto* canvas = dynamic_cast<Canvas*>(raw)) k.canvases.push_back(canvas);
        if (auto* g = dynamic_cast<CanvasGroup*>(raw)) k.groups.push_back(g);
        if (dynamic_cast<Mask*>(raw)) {
            k.clippers.push_back(raw);
            k.clipperIsMask.push_back(true);
        } else if (dynamic_cast<RectMask2D*>(raw)) {
            k.clippers.push_back(raw);
            k.clipperIsMask.push_back(false);
        }
        if (auto* g = dynamic_cast<Graphic*>(raw)) k.graphics.push_back(g);
    }
    return k;
}

bool Removed(const Component* c) { return c->IsDestroyPending() || !c->IsAlive(); }

struct Walker {
    Canvas* canvas;
    const std::function<void(const CanvasWalkItem&)>& visit;
    int depth = 0;

    void Visit(Transform* t, float alpha, bool blocks, std::optional<Rect> clip, bool isRoot) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        const NodeKinds& kinds = KindsOf(go);
        if (!isRoot) {
            // The first canvas still attached (as GetComponent finds it).
            Canvas* nested = nullptr;
            for (Canvas* c : kinds.canvases)
                if (!Removed(c)) {
                    nested = c;
                    break;
                }
            if (nested && nested->enabled() && nested->overrideSorting) return;
        }
        bool hasGroup = false;
        for (CanvasGroup* g : kinds.groups) {
            if (!g->enabled() || g->IsDestroyPending()) continue;
            if (!hasGroup && g->ignoreParentGroups) {
                alpha = 1.0f;
                blocks = true;
            }
            hasGroup = true;
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
        Mask* mask = nullptr;
        bool clips = false;
        for (size_t i = 0; i < kinds.clippers.size(); ++i) {
            Component* c = kinds.clippers[i];
            if (c->IsDestroyPending() || !c->enabled()) continue;
            if (kinds.clipperIsMask[i]) mask = static_cast<Mask*>(c);
            clips = true;
        }
        for (Graphic* g : kinds.graphics) {
            if (!g->enabled() || g->IsDestroyPending()) continue;
            if (mask && !mask->showMaskGraphic) continue;
            CanvasWalkItem item{g, alpha, blocks, g->maskable ? clip : std::nullopt, depth++};
            g->SetDepth(item.depth);
            visit(item);
        }
        if (clips) {
            if (auto* rt = AsRect(t)) clip = Intersect(clip, CanvasWalker::ScreenBounds(canvas, rt));
        }
        // Children are read by index: a visit does not change them, and if one did, the walk
        // would still only touch live entries.
        for (size_t i = 0; i < t->children().size(); ++i) Visit(t->children()[i], alpha, blocks, clip, false);
    }
};

}  // namespace

Rect CanvasWalker::ScreenBounds(const Canvas* canvas, const RectTransform* rt) {
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector2 s = canvas ? canvas->WorldToScreen(c) : c.xy();
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasWalker::Walk(Canvas* canvas, const std::function<void(const CanvasWalkItem&)>& visit) {
    if (!canvas || !canvas->enabled() || !canvas->gameObject()->activeInHierarchy()) return;
    Walker w{canvas, visit};
    // Groups above a nested canvas still apply to it.
    float alpha = 1.0f;
    bool blocks = true;
    if (GameObject* parent = canvas->gameObject()->ParentObject()) {
        alpha = CanvasGroup::AlphaOf(parent);
        blocks = CanvasGroup::BlocksRaycastsOf(parent);
    }
    w.Visit(canvas->transform(), alpha, blocks, std::nullopt, true);
}

}  // namespace engine
