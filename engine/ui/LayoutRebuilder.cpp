#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {
namespace {

// A registered controller with its layout interfaces, found once at registration.
struct Entry {
    Ref<Component> ref;
    ILayoutController* controller = nullptr;
    ILayoutElement* element = nullptr;
    bool self = false;
};

struct Node {
    GameObject* go;
    std::vector<ILayoutElement*> elements;        // layout groups (input calculation)
    std::vector<ILayoutController*> controllers;  // self controllers first
};

struct RebuilderState {
    std::vector<Entry> controllers;  // registration order
    // The same entries by object, each list in registration order: a pass looks up only the
    // objects of its subtree that carry a controller.
    std::unordered_map<const GameObject*, std::vector<Entry>> byObject;
    std::vector<Ref<Transform>> marked;
    uint64_t passes = 0;
    // Controllers may read the screen's shape (grids that change their column count): a change
    // of it counts as a change under every root.
    int screenWidth = -1, screenHeight = -1;
    Rect safeArea;
    uint64_t screenEpoch = 0;
};

RebuilderState& R() {
    static RebuilderState s;
    return s;
}

bool Live(const Component* c) { return c && c->enabled() && !c->IsDestroyPending() && c->gameObject()->activeInHierarchy(); }

// Nodes of the subtree in pre-order (a parent before its children, siblings in order). Only
// branches with a controller registered below them are entered.
void Collect(Transform* root, std::vector<Node>& out) {
    auto& byObject = R().byObject;
    if (byObject.empty() || root->layoutControllersBelow() <= 0) return;
    static std::vector<Transform*> stack;  // the pass does not nest (controllers set rectangles only)
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (t->layoutControllers() > 0) {
            if (auto it = byObject.find(go); it != byObject.end()) {
                Node node{go, {}, {}};
                for (const Entry& e : it->second) {
                    const Component* c = e.ref.get();
                    if (!e.controller || !Live(c)) continue;
                    if (e.element) node.elements.push_back(e.element);
                    if (e.self) node.controllers.insert(node.controllers.begin(), e.controller);
                    else node.controllers.push_back(e.controller);
                }
                if (!node.elements.empty() || !node.controllers.empty()) out.push_back(std::move(node));
            }
        }
        const auto& children = t->children();
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            if ((*c)->layoutControllersBelow() > 0) stack.push_back(*c);
    }
}

}  // namespace

void LayoutRebuilder::RegisterController(Component* controller) {
    if (!controller) return;
    for (const auto& e : R().controllers)
        if (e.ref.get() == controller) return;
    controller->transform()->AddLayoutController(1);
    Entry e;
    e.ref = Ref<Component>(controller);
    e.controller = dynamic_cast<ILayoutController*>(controller);
    e.element = dynamic_cast<ILayoutElement*>(controller);
    e.self = dynamic_cast<ILayoutSelfController*>(controller) != nullptr;
    auto& mine = R().byObject[controller->gameObject()];
    // A list left by a freed object whose address this one now has holds only dead handles.
    std::erase_if(mine, [](const Entry& x) { return !x.ref; });
    mine.push_back(e);
    R().controllers.push_back(std::move(e));
}

void LayoutRebuilder::UnregisterController(Component* controller) {
    if (!controller) return;
    auto& byObject = R().byObject;
    if (auto it = byObject.find(controller->gameObject()); it != byObject.end()) {
        std::erase_if(it->second, [controller](const Entry& e) { return !e.ref || e.ref.get() == controller; });
        if (it->second.empty()) byObject.erase(it);
    }
    std::erase_if(R().controllers, [controller](const Entry& e) {
        if (e.ref.get() == controller) {
            controller->transform()->AddLayoutController(-1);
            return true;
        }
        return !e.ref;
    });
}

namespace {

bool Usable(const Component* c) { return c->enabled() && !c->IsDestroyPending() && c->IsAlive(); }

// Min, preferred and flexible sizes at once, as Combined gives each (one look-up of the
// object's elements instead of three).
void CombinedAll(const RectTransform* rect, int axis, float out[3]) {
    out[0] = out[1] = out[2] = 0.0f;
    if (!rect) return;
    const UiComponents& cache = UiComponentsOf(rect->gameObject());
    int bestPriority[3] = {-1000000, -1000000, -1000000};
    float minValue = 0;
    bool haveMin = false;
    for (const auto& [c, el] : cache.layoutElements) {
        if (!Usable(c)) continue;
        bool ignored = false;
        for (const auto& [ic, ig] : cache.layoutIgnorers)
            if (ic == c && ig->ignoreLayout()) ignored = true;
        if (ignored) continue;
        const float v[3] = {axis == 0 ? el->minWidth() : el->minHeight(), axis == 0 ? el->preferredWidth() : el->preferredHeight(),
                            axis == 0 ? el->flexibleWidth() : el->flexibleHeight()};
        const int pr = el->layoutPriority();
        if (v[0] >= 0) {
            minValue = haveMin ? std::max(minValue, v[0]) : v[0];
            haveMin = true;
        }
        for (int which = 0; which < 3; ++which) {
            if (v[which] < 0) continue;
            if (pr > bestPriority[which]) {
                bestPriority[which] = pr;
                out[which] = v[which];
            } else if (pr == bestPriority[which] && v[which] > out[which]) {
                out[which] = v[which];
            }
        }
    }
    if (haveMin) out[1] = std::max(out[1], minValue);
}

float Combined(const RectTransform* rect, int axis, int which) {
    float sizes[3];
    CombinedAll(rect, axis, sizes);
    return sizes[which];
}

}  // namespace

// Everything a pass over `root` reads: each live controller, its rectangle, its object's layout
// elements and its own inputs (a group's settings and children).
uint64_t LayoutRebuilder::InputsHash(Transform* root) {
    auto& list = R().controllers;
    std::erase_if(list, [](const Entry& e) { return !e.ref; });
    LayoutHash h;
    for (const Entry& e : list) {
        Component* c = e.ref.get();
        if (!e.controller || !Live(c) || !c->transform()->IsChildOf(root)) continue;
        h.Add(static_cast<const void*>(c));
        LayoutUtility::AddRectInputs(h, c->transform());
        LayoutUtility::AddElementInputs(h, c->gameObject());
        e.controller->AddControllerInputs(h);
    }
    return h.value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return Combined(rect, axis, 0); }
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) { return Combined(rect, axis, 1); }
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) { return Combined(rect, axis, 2); }
void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    float sizes[3];
    CombinedAll(rect, axis, sizes);
    min = sizes[0];
    preferred = sizes[1];
    flexible = sizes[2];
}

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
    for (const auto& [c, ig] : UiComponentsOf(go).layoutIgnorers)
        if (Usable(c) && ig->ignoreLayout()) return true;
    return false;
}

void LayoutUtility::AddRectInputs(LayoutHash& h, const Transform* t) {
    h.Add(static_cast<const void*>(t));
    h.Add(t->gameObject()->activeInHierarchy());
    h.Add(t->localPosition());
    h.Add(t->localScale());
    if (const RectTransform* rt = RectTransform::Of(t)) {
        h.Add(rt->sizeDelta());
        h.Add(rt->anchorMin());
        h.Add(rt->anchorMax());
        h.Add(rt->pivot());
        h.Add(rt->size());
    }
}

void LayoutUtility::AddElementInputs(LayoutHash& h, const GameObject* go) {
    const UiComponents& cache = UiComponentsOf(go);
    for (const auto& [c, el] : cache.layoutElements) {
        const bool usable = Usable(c);
        h.Add(usable);
        if (usable) el->AddElementInputs(h);
    }
    for (const auto& [c, ig] : cache.layoutIgnorers) h.Add(Usable(c) && ig->ignoreLayout());
}

void LayoutRebuilder::RebuildSubtree(Transform* root) {
    if (!root) return;
    ++R().passes;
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

namespace {
// The screen's shape counts as a change under every root when it differs from the last seen.
uint64_t ScreenShapeEpoch(bool update) {
    auto& s = R();
    const Rect safe = Screen::safeArea();
    if (Screen::width() != s.screenWidth || Screen::height() != s.screenHeight || !(safe == s.safeArea)) {
        if (!update) return s.screenEpoch + 1;
        s.screenWidth = Screen::width();
        s.screenHeight = Screen::height();
        s.safeArea = safe;
        ++s.screenEpoch;
    }
    return s.screenEpoch;
}
}  // namespace

bool LayoutRebuilder::IsMarked(const Transform* root) {
    if (!root) return false;
    for (const auto& m : R().marked)
        if (m && m->IsChildOf(root)) return true;
    return root->layoutEpoch() + ScreenShapeEpoch(false) != root->layoutEpochSeen();
}

uint64_t LayoutRebuilder::ScreenEpoch() { return ScreenShapeEpoch(true); }

bool LayoutRebuilder::RebuildIfChanged(Transform* root, uint64_t screen) {
    if (!root) return false;
    auto& s = R();
    bool marked = false;
    if (!s.marked.empty()) {
        std::erase_if(s.marked, [&](const Ref<Transform>& m) {
            if (!m) return true;
            if (!m->IsChildOf(root)) return false;
            marked = true;
            return true;
        });
    }
    // Changes made during the pass leave the root marked: like a layout run every frame, a pass
    // that changed what it reads (sizes feeding sizes) runs once more next frame, until a pass
    // changes nothing.
    const uint64_t seen = root->layoutEpoch() + screen;
    if (!marked && seen == root->layoutEpochSeen()) return false;
    const Ref<Transform> keep(root);
    RebuildSubtree(root);
    if (keep) keep->SetLayoutEpochSeen(seen);
    return true;
}

uint64_t LayoutRebuilder::passCount() { return R().passes; }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { RebuildSubtree(rect); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    for (const auto& m : R().marked)
        if (m.get() == rect) return;
    R().marked.emplace_back(static_cast<Transform*>(rect));
}

}  // namespace engine
