#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
    Canvas* canvas;
    const std::function<void(const CanvasWalkItem&)>& visit;
    int depth = 0;

    void Visit(Transform* t, float alpha, bool blocks, std::optional<Rect> clip, bool isRoot) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        if (!isRoot) {
            if (auto* nested = go->GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting) return;
        }
        bool hasGroup = false;
        for (const auto& c : go->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled() || c->IsDestroyPending()) continue;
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
        for (const auto& c : go->components()) {
            if (c->IsDestroyPending() || !c->enabled()) continue;
            if (auto* m = dynamic_cast<Mask*>(c.get())) {
                mask = m;
                clips = true;
            } else if (dynamic_cast<RectMask2D*>(c.get())) {
                clips = true;
            }
        }
        for (const auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || c->IsDestroyPending()) continue;
            if (mask && !mask->showMaskGraphic) continue;
            CanvasWalkItem item{g, alpha, blocks, g->maskable ? clip : std::nullopt, depth++};
            g->SetDepth(item.depth);
            visit(item);
        }
        if (clips) {
            if (auto* rt = dynamic_cast<RectTransform*>(t)) clip = Intersect(clip, CanvasWalker::ScreenBounds(canvas, rt));
        }
        // Children may change during a visit (a handler is not called here, but be safe).
        const std::vector<Transform*> children = t->children();
        for (Transform* child : children) Visit(child, alpha, blocks, clip, false);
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
