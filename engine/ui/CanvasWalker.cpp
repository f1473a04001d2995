/*
 * Turns a canvas's object tree into a flat list of graphics, each with its combined alpha, raycast
 * flag, clip rectangle and depth. A caller's walk first tests the key kept on the canvas; if it
 * holds, the stored items are replayed, otherwise the tree is walked again and both items and key
 * are rebuilt. Alpha, raycast blocking and clip travel down the recursion by value, so siblings do
 * not affect each other, while the depth counter is shared by the whole walk. The values read on
 * the way are recorded as inputs, and they decide later whether the replay is still valid.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {
namespace {

// No clip yet means unlimited, so the first mask's rectangle is taken whole. Rectangles that do
// not overlap give zero size, not a negative one: x ranges 0 to 10 and 20 to 30 give x0 = 20, x1 =
// 10 and a width of max(0, -10) = 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Removed(const Component* c) { return c->IsDestroyPending() || !c->IsAlive(); }

struct Walker {
    Canvas* canvas;
    const std::function<void(const CanvasWalkItem&)>& visit;
    CanvasWalkInputs* inputs = nullptr;
    int depth = 0;

    // Handles one object, then its children. The order matters: groups change alpha and blocking
    // before the object's own graphics are reported, but masks narrow the clip only after them, so
    // a mask clips its descendants and not itself.
    void Visit(Transform* t, float alpha, bool blocks, std::optional<Rect> clip, bool isRoot) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        const UiComponents& kinds = UiComponentsOf(go);
        if (!isRoot) {
            // The first canvas still attached (as GetComponent finds it).
            Canvas* nested = nullptr;
            // Disabled canvases count here too; whether the canvas is enabled is tested further
            // down.
            for (Canvas* c : kinds.canvases)
                if (!Removed(c)) {
                    nested = c;
                    break;
                }
            // Recorded before the early return and whatever the flag says, so that switching
            // overrideSorting on or off makes the kept walk stale.
            if (nested && inputs) inputs->nested.push_back({nested, nested->overrideSorting});
            // A nested canvas that sorts on its own ends this branch. One without the override is
            // walked through as part of this canvas.
            if (nested && nested->enabled() && nested->overrideSorting) return;
        }
        bool hasGroup = false;
        for (CanvasGroup* g : kinds.groups) {
            if (!g->enabled() || g->IsDestroyPending()) continue;
            if (inputs) inputs->groups.push_back({g, g->alpha, g->blocksRaycasts, g->ignoreParentGroups});
            // Only the first active group on an object can drop what came from above; a later one
            // would otherwise also drop the groups before it on the same object. With 0.5 coming
            // in and a group alpha of 0.8 the result is 0.4, or 0.8 if that group ignores its
            // parents.
            if (!hasGroup && g->ignoreParentGroups) {
                alpha = 1.0f;
                blocks = true;
            }
            hasGroup = true;
            alpha *= g->alpha;
            // Blocking can only be turned off on the way down, except where a group ignores its
            // parents.
            blocks = blocks && g->blocksRaycasts;
        }
        Mask* mask = nullptr;
        bool clips = false;
        for (size_t i = 0; i < kinds.clippers.size(); ++i) {
            Component* c = kinds.clippers[i];
            if (c->IsDestroyPending() || !c->enabled()) continue;
            // The cast relies on clipperIsMask running parallel to clippers, index for index. With
            // several active masks the last one decides whether the graphics show.
            if (kinds.clipperIsMask[i]) mask = static_cast<Mask*>(c);
            clips = true;
            if (inputs) {
                const RectTransform* rt = RectTransform::Of(t);
                inputs->clippers.push_back({c, kinds.clipperIsMask[i] && static_cast<Mask*>(c)->showMaskGraphic, rt ? rt->rect() : Rect{}});
            }
        }
        for (Graphic* g : kinds.graphics) {
            if (!g->enabled() || g->IsDestroyPending()) continue;
            // A hidden mask graphic is neither reported nor given a depth, yet the mask still
            // clips the children below.
            if (mask && !mask->showMaskGraphic) continue;
            // A graphic that is not maskable gets no clip at all, even deep under several masks.
            // Depth rises only for reported graphics, so the numbers run 0, 1, 2 without gaps.
            CanvasWalkItem item{g, alpha, blocks, g->maskable ? clip : std::nullopt, depth++};
            g->SetDepth(item.depth);
            visit(item);
        }
        if (clips) {
            // Without a RectTransform there is nothing to clip to, and the inherited clip passes
            // on unchanged.
            if (auto* rt = RectTransform::Of(t)) clip = Intersect(clip, CanvasWalker::ScreenBounds(canvas, rt));
        }
        // Children are read by index: a visit does not change them, and if one did, the walk
        // would still only touch live entries.
        for (size_t i = 0; i < t->children().size(); ++i) Visit(t->children()[i], alpha, blocks, clip, false);
    }
};

}  // namespace

// Gives the upright box around the four projected corners, so a rotated rectangle yields a larger
// area than its own: a 10 by 10 square turned by 45 degrees gives a box about 14.1 wide. With no
// canvas the world x and y are used as they are.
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

namespace {

void WalkCanvas(Canvas* canvas, const std::function<void(const CanvasWalkItem&)>& visit, CanvasWalkInputs* inputs) {
    if (!canvas || !canvas->enabled() || !canvas->gameObject()->activeInHierarchy()) return;
    Walker w{canvas, visit, inputs};
    // Groups above a nested canvas still apply to it.
    float alpha = 1.0f;
    bool blocks = true;
    if (GameObject* parent = canvas->gameObject()->ParentObject()) {
        alpha = CanvasGroup::AlphaOf(parent);
        blocks = CanvasGroup::BlocksRaycastsOf(parent);
    }
    // Kept because these values come from above the walked canvas, outside the subtree its walk
    // visits.
    if (inputs) {
        inputs->parentAlpha = alpha;
        inputs->parentBlocks = blocks;
    }
    w.Visit(canvas->transform(), alpha, blocks, std::nullopt, true);
}

}  // namespace

bool CanvasBuildKey::PlacementHolds(const Canvas* canvas, const Camera* cam) const {
    const Transform* t = canvas->transform();
    if (!valid || subtreeStamp != t->subtreeStamp() || placementStamp != t->placementStamp()) return false;
    if (screenWidth != Screen::width() || screenHeight != Screen::height()) return false;
    // Compared apart from the handle, since the handle of a destroyed camera reads as null and
    // would look like having no camera.
    if (hasCamera != (cam != nullptr)) return false;
    return !cam || (camera.get() == cam && cameraPlacement == cam->transform()->placementStamp() &&
                    cameraSize == cam->orthographicSize && cameraOrthographic == cam->orthographic);
}

void CanvasBuildKey::Record(const Canvas* canvas, Camera* cam) {
    const Transform* t = canvas->transform();
    subtreeStamp = t->subtreeStamp();
    placementStamp = t->placementStamp();
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    camera = cam;
    hasCamera = cam != nullptr;
    cameraPlacement = cam ? cam->transform()->placementStamp() : 0;
    cameraSize = cam ? cam->orthographicSize : 0;
    cameraOrthographic = cam ? cam->orthographic : false;
    valid = true;
}

void CanvasWalker::Walk(Canvas* canvas, const std::function<void(const CanvasWalkItem&)>& visit) {
    if (!canvas || !canvas->enabled() || !canvas->gameObject()->activeInHierarchy()) return;
    if (!canvas->walkCache_) canvas->walkCache_ = std::make_unique<CanvasWalkCache>();
    CanvasWalkCache& cache = *canvas->walkCache_;
    Camera* cam = canvas->eventCamera();
    if (!cache.key.StillHolds(canvas, cam, cache.items)) {
        // The key stays invalid until Record runs at the end, so a rebuild that does not finish is
        // not taken for a good one.
        cache.key.valid = false;
        cache.items.clear();
        // Recorded first, visited below: the visits see the depths in the same order either way.
        const std::function<void(const CanvasWalkItem&)> record = [&cache](const CanvasWalkItem& item) {
            // The maskable flag is stored because it decided the clip; GraphicsHold compares it
            // later.
            cache.items.push_back({item.graphic, item.alpha, item.blocksRaycasts, item.clip, item.depth, item.graphic->maskable});
        };
        // Calls the overload that takes inputs, which bypasses the cache and so does not recurse
        // back here.
        Walk(canvas, record, cache.key.inputs);
        cache.key.Record(canvas, cam);
    }
    // By index, and the graphic through its handle: a visit may not change the canvas, but if one
    // did, the replay would still touch only live graphics.
    for (size_t i = 0; i < cache.items.size(); ++i) {
        const CanvasWalkCache::Item& item = cache.items[i];
        Graphic* g = item.graphic.get();
        if (!g) continue;
        // Depth is written again on replay, just as a fresh walk would do.
        g->SetDepth(item.depth);
        visit(CanvasWalkItem{g, item.alpha, item.blocksRaycasts, item.clip, item.depth});
    }
}

void CanvasWalker::Walk(Canvas* canvas, const std::function<void(const CanvasWalkItem&)>& visit, CanvasWalkInputs& inputs) {
    // Cleared even if the canvas turns out to be disabled, so no values of an earlier walk remain.
    inputs.Clear();
    WalkCanvas(canvas, visit, &inputs);
}

void CanvasWalkInputs::Clear() {
    parentAlpha = 1.0f;
    parentBlocks = true;
    groups.clear();
    clippers.clear();
    nested.clear();
}

// Compares values exactly, and a handle whose object is gone counts as a change. Only recorded
// entries are looked at; added or newly enabled components must show up in the transform stamps.
bool CanvasWalkInputs::StillHold(const Canvas* canvas) const {
    for (const Group& g : groups) {
        const CanvasGroup* group = g.group.get();
        if (!group || group->alpha != g.alpha || group->blocksRaycasts != g.blocksRaycasts ||
            group->ignoreParentGroups != g.ignoreParentGroups)
            return false;
    }
    for (const Clipper& c : clippers) {
        const Component* clipper = c.clipper.get();
        if (!clipper) return false;
        if (const auto* mask = detail::CastComponent<Mask>(const_cast<Component*>(clipper)); mask && mask->showMaskGraphic != c.showMaskGraphic)
            return false;
        const RectTransform* rt = RectTransform::Of(clipper->transform());
        if ((rt ? rt->rect() : Rect{}) != c.rect) return false;
    }
    for (const Nested& n : nested) {
        const Canvas* c = n.canvas.get();
        if (!c || c->overrideSorting != n.overrideSorting) return false;
    }
    if (GameObject* parent = canvas->gameObject()->ParentObject()) {
        if (CanvasGroup::AlphaOf(parent) != parentAlpha || CanvasGroup::BlocksRaycastsOf(parent) != parentBlocks) return false;
    }
    return true;
}

}  // namespace engine
