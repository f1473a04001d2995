#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Node {
    GameObject* go;
    std::vector<int> order;                       // sibling indices from the root: pre-order key
    std::vector<ILayoutElement*> elements;        // layout groups (input calculation)
    std::vector<ILayoutController*> controllers;  // self controllers first
};

std::vector<Ref<Component>>& Controllers() {
    static std::vector<Ref<Component>> list;
    return list;
}

void Collect(Transform* root, std::vector<Node>& out) {
    auto& list = Controllers();
    std::erase_if(list, [](const Ref<Component>& c) { return !c; });
    for (const auto& ref : list) {
        Component* c = ref.get();
        if (!c->enabled() || c->IsDestroyPending()) continue;
        GameObject* go = c->gameObject();
        if (!go->activeInHierarchy() || !go->transform()->IsChildOf(root)) continue;
        auto it = std::find_if(out.begin(), out.end(), [go](const Node& n) { return n.go == go; });
        if (it == out.end()) {
            Node node{go, {}, {}, {}};
            for (Transform* t = go->transform(); t && t != root; t = t->parent()) node.order.push_back(t->GetSiblingIndex());
            std::reverse(node.order.begin(), node.order.end());
            out.push_back(std::move(node));
            it = out.end() - 1;
        }
        auto* ctrl = dynamic_cast<ILayoutController*>(c);
        if (!ctrl) continue;
        if (auto* el = dynamic_cast<ILayoutElement*>(c)) it->elements.push_back(el);
        if (dynamic_cast<ILayoutSelfController*>(ctrl)) it->controllers.insert(it->controllers.begin(), ctrl);
        else it->controllers.push_back(ctrl);
    }
    std::sort(out.begin(), out.end(), [](const Node& a, const Node& b) { return a.order < b.order; });
}

}  // namespace

void LayoutRebuilder::RegisterController(Component* controller) {
    if (!controller) return;
    for (const auto& r : Controllers())
        if (r.get() == controller) return;
    Controllers().emplace_back(controller);
}

void LayoutRebuilder::UnregisterController(Component* controller) {
    std::erase_if(Controllers(), [controller](const Ref<Component>& r) { return !r || r.get() == controller; });
}

namespace {

// The layout interfaces of an object's components, found once and reused while the object's
// component list stays the same (the casts are the costly part of a layout pass).
struct ElementCache {
    Ref<GameObject> owner;
    std::vector<const Component*> components;
    std::vector<std::pair<const Component*, const ILayoutElement*>> elements;
    std::vector<std::pair<const Component*, const ILayoutIgnorer*>> ignorers;
};

std::unordered_map<const GameObject*, ElementCache>& Caches() {
    static std::unordered_map<const GameObject*, ElementCache> caches;
    return caches;
}

const ElementCache& CacheFor(const GameObject* go) {
    ElementCache& e = Caches()[go];
    const auto& comps = go->components();
    bool valid = e.owner.get() == go && e.components.size() == comps.size();
    for (size_t i = 0; valid && i < comps.size(); ++i) valid = e.components[i] == comps[i].get();
    if (valid) return e;
    e = ElementCache{};
    e.owner = const_cast<GameObject*>(go);
    for (const auto& c : comps) {
        e.components.push_back(c.get());
        if (auto* el = dynamic_cast<const ILayoutElement*>(c.get())) e.elements.emplace_back(c.get(), el);
        if (auto* ig = dynamic_cast<const ILayoutIgnorer*>(c.get())) e.ignorers.emplace_back(c.get(), ig);
    }
    return e;
}

bool Usable(const Component* c) { return c->enabled() && !c->IsDestroyPending() && c->IsAlive(); }

float Combined(const RectTransform* rect, int axis, int which) {
    if (!rect) return 0;
    const ElementCache& cache = CacheFor(rect->gameObject());
    float best = 0.0f;
    int bestPriority = -1000000;
    float minValue = 0;
    bool haveMin = false;
    for (const auto& [c, el] : cache.elements) {
        if (!Usable(c)) continue;
        bool ignored = false;
        for (const auto& [ic, ig] : cache.ignorers)
            if (ic == c && ig->ignoreLayout()) ignored = true;
        if (ignored) continue;
        auto get = [&, el = el](int w) {
            if (w == 0) return axis == 0 ? el->minWidth() : el->minHeight();
            if (w == 1) return axis == 0 ? el->preferredWidth() : el->preferredHeight();
            return axis == 0 ? el->flexibleWidth() : el->flexibleHeight();
        };
        const float v = get(which);
        const int pr = el->layoutPriority();
        if (which == 1) {
            // Preferred is never below min.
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

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
    for (const auto& [c, ig] : CacheFor(go).ignorers)
        if (Usable(c) && ig->ignoreLayout()) return true;
    return false;
}

void LayoutRebuilder::RebuildSubtree(Transform* root) {
    if (!root) return;
    std::erase_if(Caches(), [](const auto& kv) { return !kv.second.owner; });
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
