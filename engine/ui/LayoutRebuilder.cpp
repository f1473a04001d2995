#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Node {
    GameObject* go;
    std::vector<ILayoutElement*> elements;        // layout groups (input calculation)
    std::vector<ILayoutController*> controllers;  // self controllers first
};

void Collect(Transform* t, std::vector<Node>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    Node node{go, {}, {}};
    std::vector<ILayoutController*> others;
    for (const auto& c : go->components()) {
        if (!c->enabled() || c->IsDestroyPending()) continue;
        auto* ctrl = dynamic_cast<ILayoutController*>(c.get());
        if (!ctrl) continue;
        if (auto* el = dynamic_cast<ILayoutElement*>(c.get())) node.elements.push_back(el);
        if (dynamic_cast<ILayoutSelfController*>(ctrl)) node.controllers.push_back(ctrl);
        else others.push_back(ctrl);
    }
    node.controllers.insert(node.controllers.end(), others.begin(), others.end());
    if (!node.controllers.empty()) out.push_back(std::move(node));
    for (Transform* child : t->children()) Collect(child, out);
}

float Combined(const RectTransform* rect, int axis, int which) {
    if (!rect) return 0;
    float best = which == 2 ? 0.0f : 0.0f;
    int bestPriority = -1000000;
    float minValue = 0;
    bool haveMin = false;
    for (const auto& c : rect->gameObject()->components()) {
        if (!c->enabled() || c->IsDestroyPending()) continue;
        auto* el = dynamic_cast<ILayoutElement*>(c.get());
        if (!el) continue;
        if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && ig->ignoreLayout()) continue;
        auto get = [&](int w) {
            if (w == 0) return axis == 0 ? el->minWidth() : el->minHeight();
            if (w == 1) return axis == 0 ? el->preferredWidth() : el->preferredHeight();
            return axis == 0 ? el->flexibleWidth() : el->flexibleHeight();
        };
        const float v = get(which);
        const int pr = el->layoutPriority();
        if (which == 1) {
            // Preferred is never below min; evaluate min alongside.
            const float m = get(0);
            if (m >= 0) {
                minValue = haveMin ? std::max(minValue, m) : m;
                haveMin = true;
            }
        }
        if (v < 0) continue;
        if (pr > bestPriority) {
            bestPriority = pr;
            best = v;
        } else if (pr == bestPriority && v > best) {
            best = v;
        }
    }
    if (which == 1 && haveMin) best = std::max(best, minValue);
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return Combined(rect, axis, 0); }
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) { return Combined(rect, axis, 1); }
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) { return Combined(rect, axis, 2); }

void LayoutRebuilder::RebuildSubtree(Transform* root) {
    if (!root) return;
    std::vector<Node> nodes;
    Collect(root, nodes);
    if (nodes.empty()) return;
    // Pre-order list: reversed, every child comes before its parent.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (ILayoutElement* e : it->elements) e->CalculateLayoutInputHorizontal();
    for (Node& n : nodes)
        for (ILayoutController* c : n.controllers) c->SetLayoutHorizontal();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (ILayoutElement* e : it->elements) e->CalculateLayoutInputVertical();
    for (Node& n : nodes)
        for (ILayoutController* c : n.controllers) c->SetLayoutVertical();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { RebuildSubtree(rect); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {}

}  // namespace engine
