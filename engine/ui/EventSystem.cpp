/*
 * Finds what lies under the primary pointer and turns changes in its position and buttons into
 * events for UI objects. Process drives a frame: it refreshes layout, raycasts through the canvas
 * walk, then passes the hit object to the hover, press, release, drag and scroll steps. Those
 * steps share one pointer record and the pressed flag, so their order decides what handlers see.
 * Objects are held there through handles, because a handler may destroy them between two events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The list is created on first use, so it does not depend on the order in which static objects are
// initialised.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// Counts the object itself as its own ancestor; a null `go` gives false.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (; go; go = go->ParentObject())
        if (go == ancestor) return true;
    return false;
}

}  // namespace

// Picks by order of enabling. A system that is disabled and enabled again goes to the end of the
// list, so another enabled one then takes its place.
EventSystem* EventSystem::current() {
    auto& list = Systems();
    std::erase_if(list, [](const Ref<EventSystem>& e) { return !e; });
    for (const auto& e : list)
        if (e->isActiveAndEnabled()) return e.get();
    return nullptr;
}

void EventSystem::Awake() { Canvas::InstallSystems(); }
void EventSystem::OnEnable() { Systems().emplace_back(this); }
void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& e) { return !e || e.get() == this; });
}

namespace {

// The hits on one canvas, front first (later drawn = in front).
void CanvasHits(Canvas* canvas, Vector2 screen, std::vector<RaycastResult>& hits) {
    hits.clear();
    const Vector3 world = canvas->ScreenToWorld(screen);
    CanvasWalker::Walk(canvas, [&](const CanvasWalkItem& item) {
        Graphic* g = item.graphic;
        // Blocking is checked first as it is cheapest; the transform and shape tests run only for
        // graphics that could be hit.
        if (!g->raycastTarget || !item.blocksRaycasts) return;
        if (item.clip && !(screen.x >= item.clip->xMin() && screen.x <= item.clip->xMax() &&
                           screen.y >= item.clip->yMin() && screen.y <= item.clip->yMax()))
            return;
        const RectTransform* rt = g->rectTransform();
        if (!rt) return;
        // The point is taken into the graphic's own space, so rotated and scaled graphics are
        // tested against their true shape, while the clip above is tested in screen space.
        const Vector3 local = rt->InverseTransformPoint(world);
        if (!g->RaycastLocal(local.xy())) return;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.canvas = canvas;
        r.screenPosition = screen;
        r.worldPosition = world;
        r.sortingOrder = canvas->EffectiveSortingOrder();
        r.depth = item.depth;
        hits.push_back(r);
    });
    // The walk reports back to front, so depths 0, 1, 2 become 2, 1, 0.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

}  // namespace

void EventSystem::RaycastAllAt(Vector2 screen, std::vector<RaycastResult>& results) {
    results.clear();
    const std::vector<Canvas*> order = Canvas::DrawOrder();
    std::vector<RaycastResult> hits;
    int index = 0;
    // Draw order runs back to front, so it is read in reverse. The index goes on counting across
    // canvases: two hits on the front canvas get 0 and 1, and the next canvas starts at 2.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        CanvasHits(*it, screen, hits);
        for (auto& h : hits) {
            h.index = index++;
            results.push_back(h);
        }
    }
}

bool EventSystem::RaycastTopAt(Vector2 screen, RaycastResult& top) {
    // Canvases front to back: the first one hit holds the front hit, the ones behind need no walk.
    const std::vector<Canvas*> order = Canvas::DrawOrder();
    std::vector<RaycastResult> hits;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        CanvasHits(*it, screen, hits);
        if (hits.empty()) continue;
        top = hits.front();
        top.index = 0;
        return true;
    }
    // Cleared so that a caller reusing its result does not keep an earlier hit.
    top = RaycastResult{};
    return false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    RaycastAllAt(data.position, results);
}

bool EventSystem::IsPointerOverGameObject() const {
    RaycastResult top;
    return RaycastTopAt(Input::PrimaryPosition(), top);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Selecting the same object again sends no events.
    if (selected_.get() == go) return;
    // Handlers get a copy, so what they write to the event data does not reach the live pointer
    // state.
    PointerEventData data = pointer_;
    if (GameObject* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    // Changed between the two events: OnDeselect still sees the old object as selected, OnSelect
    // already sees the new one.
    selected_ = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, data, &ISelectHandler::OnSelect);
}

void EventSystem::Process() {
    const bool pressedNow = Input::PrimaryPressedThisFrame();
    const bool releasedNow = Input::PrimaryReleasedThisFrame();
    const Vector2 pos = Input::PrimaryPosition();
    const bool moved = !(pos == pointer_.position);
    const bool touch = Input::touchCount() > 0;
    // An idle frame ends here, before the costly layout and raycast. A held press keeps going even
    // without movement.
    if (!pressedNow && !releasedNow && !moved && !pressed_ && Input::mouseScrollDelta() == 0.0f) return;

    // Layout must be current for hit tests.
    Canvas::ForceUpdateCanvases();
    pointer_.Reset();
    // Must come before the next line, which overwrites the previous position the delta is measured
    // from.
    pointer_.delta = pos - pointer_.position;
    pointer_.position = pos;
    pointer_.pointerId = touch ? Input::GetTouch(0).fingerId : -1;
    RaycastTopAt(pointer_.position, pointer_.pointerCurrentRaycast);
    GameObject* hit = pointer_.pointerCurrentRaycast.gameObject.get();

    if (pressedNow) {
        // Hover goes first so that an object gets its enter before its down.
        ProcessHover(hit);
        ProcessPress(hit);
    }
    // A release without a press seen by this system is ignored. Press and release may both fall in
    // one frame, and then both steps run in that order.
    if (releasedNow && pressed_) {
        ProcessRelease(hit);
        // A lifted finger no longer points at anything, unlike a mouse, so everything hovered gets
        // its exit.
        if (touch) ExitAll();
    }
    if (!releasedNow) ProcessHover(hit);
    // Runs after the press step, so a drag that needs no threshold can begin in the frame of the
    // press.
    if (!releasedNow) ProcessDrag();
    ProcessScroll(hit);
}

void EventSystem::ProcessPress(GameObject* hit) {
    PointerEventData& p = pointer_;
    pressed_ = true;
    p.eligibleForClick = true;
    // With the delta zeroed, no OnDrag goes out in the frame of the press, even if the drag begins
    // there.
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // Selection follows presses (input fields take focus this way).
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    // Pressing where nothing is selectable gives null here and clears the selection.
    if (selectable != selected_.get()) SetSelectedGameObject(selectable);

    GameObject* pressHandler = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, p, &IPointerDownHandler::OnPointerDown);
    // An object that handles only clicks still becomes the pressed object, otherwise the release
    // could not match it.
    if (!pressHandler) pressHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = static_cast<float>(Time::unscaledTime());
    // Time runs from press to press on the same object. Presses at 1.0, 1.2 and 1.6 seconds count
    // 1, 2 and 1, because the last gap of 0.4 is not below 0.3.
    if (pressHandler && pressHandler == p.lastPress.get() && now - p.clickTime < 0.3f) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressHandler;
    p.rawPointerPress = hit;
    p.pointerClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Sent at the press, before any movement; a handler can clear useDragThreshold here to begin
    // the drag at once.
    if (GameObject* drag = p.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(GameObject* hit) {
    PointerEventData& p = pointer_;
    pressed_ = false;
    if (GameObject* press = p.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Read again through the handle, since OnPointerUp may have destroyed the object. A click
    // needs the nearest click handler under the release to be the pressed object itself.
    GameObject* press = p.pointerPress.get();
    if (press && press == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, p, &IPointerClickHandler::OnPointerClick);
    // The drop reaches the object under the pointer before the drag ends.
    if (p.dragging && p.pointerDrag.get() && hit)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, p, &IDropHandler::OnDrop);
    if (p.dragging && p.pointerDrag.get())
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), p, &IEndDragHandler::OnEndDrag);
    p.eligibleForClick = false;
    // Saved before pointerPress is cleared, as the next press compares against it to count clicks.
    // If a drag took the press away, this stores null and the count starts over.
    p.lastPress = p.pointerPress;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerClick = nullptr;
    p.dragging = false;
    p.pointerDrag = nullptr;
    // A release over something else re-evaluates what the pointer is over.
    if (p.pointerEnter.get() != hit) ProcessHover(hit);
}

void EventSystem::ExitAll() {
    PointerEventData& p = pointer_;
    // Works on a copy, because exit handlers could lead to changes in the list. Exits go out in
    // the reverse of the order the objects were entered.
    const std::vector<Ref<GameObject>> hovered = p.hovered;
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
        if (GameObject* go = it->get()) ExecuteEvents::Execute<IPointerExitHandler>(go, p, &IPointerExitHandler::OnPointerExit);
    p.hovered.clear();
    p.pointerEnter = nullptr;
}

void EventSystem::ProcessHover(GameObject* hit) {
    PointerEventData& p = pointer_;
    GameObject* current = p.pointerEnter.get();
    // No hit and no current object can still leave work to do: if the entered object was destroyed
    // its handle reads null, while its ancestors remain in the list and are owed an exit.
    if (current == hit && (hit || p.hovered.empty())) return;
    if (!hit) {
        ExitAll();
        return;
    }
    // Common ancestor of the old and the new object: objects above it stay hovered.
    GameObject* common = nullptr;
    // With A and B both under a panel, moving from A to B finds the panel: A exits, B enters, and
    // the panel gets neither event.
    for (GameObject* a = current; a && !common; a = a->ParentObject())
        if (IsAncestorOrSelf(a, hit)) common = a;
    // Exit from the old object up to (not including) the common ancestor.
    for (GameObject* a = current; a && a != common; a = a->ParentObject()) {
        ExecuteEvents::Execute<IPointerExitHandler>(a, p, &IPointerExitHandler::OnPointerExit);
        std::erase_if(p.hovered, [a](const Ref<GameObject>& h) { return !h || h.get() == a; });
    }
    std::erase_if(p.hovered, [](const Ref<GameObject>& h) { return !h; });
    p.pointerEnter = hit;
    std::vector<GameObject*> chain;
    // The chain is gathered before any enter is sent, so a handler that moves objects in the tree
    // does not change who is told. Order is from the hit object upwards.
    for (GameObject* a = hit; a && a != common; a = a->ParentObject()) chain.push_back(a);
    for (GameObject* a : chain) {
        if (!engine::IsAlive(a)) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(a, p, &IPointerEnterHandler::OnPointerEnter);
        p.hovered.emplace_back(a);
    }
}

void EventSystem::ProcessDrag() {
    PointerEventData& p = pointer_;
    if (!pressed_) return;
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a root. At a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
        // and just begins the drag. The distance is from the press position, so slow movement adds
        // up over frames.
        const bool beyond = (p.position - p.pressPosition).SqrMagnitude() >= threshold * threshold;
        if (!beyond && p.useDragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
        // A drag takes the press away from a different pressed object: it gets its release, no click.
        if (GameObject* press = p.pointerPress.get(); press && press != p.pointerDrag.get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
    }
    if (p.dragging && p.delta.SqrMagnitude() > 0.0f) {
        // Looked up again because OnBeginDrag may have destroyed the object. A pointer held still
        // sends no OnDrag.
        if (GameObject* d = p.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(d, p, &IDragHandler::OnDrag);
    }
}

void EventSystem::ProcessScroll(GameObject* hit) {
    const float scroll = Input::mouseScrollDelta();
    if (scroll == 0.0f || !hit) return;
    // Only the vertical part is filled. The event goes to the nearest scroll handler at or above
    // the hit, so a list scrolls while the pointer is over its children.
    pointer_.scrollDelta = {0.0f, scroll};
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, pointer_, &IScrollHandler::OnScroll);
}

}  // namespace engine
