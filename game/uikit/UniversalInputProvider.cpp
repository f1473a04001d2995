/*
 * Samples one pointer each frame and turns it into a press session that goes from Idle to Pressed
 * and, past the drag threshold, to Dragging. Update picks a handler from that state; the handlers
 * measure distance and time from the press point, pack them with BuildData and send them through
 * Dispatch to the receiver on top of the stack. Pointer-up and cancel both finish with
 * ResetSession. Samples, the UI test and the screen size come from replaceable platform hooks.
 */
#include "game/uikit/UniversalInputProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/World.h"

namespace DRUV_Input {

using engine::Vector2;

engine::Ref<UniversalInputProvider> UniversalInputProvider::s_instance;

namespace {
// Built on first use, so the hooks can be set or read during start-up whatever order the source
// files initialise their statics in.
UniversalInputProvider::Platform& PlatformSlot() {
    static UniversalInputProvider::Platform p = UniversalInputProvider::EnginePlatform();
    return p;
}
}  // namespace

UniversalInputProvider::Platform UniversalInputProvider::EnginePlatform() {
    Platform p;
    p.samplePointer = [](PointerSample& s) {
        using engine::Input;
        if (Input::touchCount() > 0) {
            const engine::Touch t = Input::GetTouch(0);
            const bool began = t.phase == engine::TouchPhase::Began;
            const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
            s = {t.position, t.fingerId, !ended, began, ended};
            return true;
        }
        // The release frame must yield a sample too: GetMouseButton is false by then, and without
        // the GetMouseButtonUp test Update would see no pointer and cancel the press instead of
        // ending it.
        if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) {
            s = {Input::mousePosition(), k_MouseFingerId, Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
                 Input::GetMouseButtonUp(0)};
            return true;
        }
        return false;
    };
    p.isPointerOverUi = [](int) {
        engine::EventSystem* es = engine::EventSystem::current();
        return es && es->IsPointerOverGameObject();
    };
    p.screenSize = [] {
        return Vector2{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    };
    return p;
}

// Replaces all hooks at once. An empty samplePointer means no input, an empty isPointerOverUi
// means never over UI, and an empty screenToWorld leaves projection to the reference camera.
void UniversalInputProvider::SetPlatform(Platform platform) { PlatformSlot() = std::move(platform); }
UniversalInputProvider::Platform& UniversalInputProvider::CurrentPlatform() { return PlatformSlot(); }

void UniversalInputProvider::Awake() {
    // The first live instance keeps the role; a later one destroys its own object and returns
    // before registering.
    if (UniversalInputProvider* current = s_instance.get(); current && current != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    _swipeMinDistancePixels = std::clamp(_swipeMinDistancePixels, k_MinSwipeDistancePixels, k_MaxSwipeDistancePixels);
    _swipeAxisDominanceRatio = std::clamp(_swipeAxisDominanceRatio, k_MinSwipeAxisRatio, k_MaxSwipeAxisRatio);
}

void UniversalInputProvider::OnDestroy() {
    // A rejected duplicate gets here too, so only the registered instance may clear the slot.
    if (s_instance.get() == this) s_instance.reset();
}

void UniversalInputProvider::PushInputReceiver(IUniversalInputReceiver* receiver, const engine::Object* owner) {
    if (!receiver) return;
    // The cast finds the engine object behind the interface. If there is none, life stays null and
    // the entry counts as alive, so such a receiver must be popped before it is deleted.
    if (!owner) owner = dynamic_cast<const engine::Object*>(receiver);
    _receiverStack.push_back({receiver, owner ? owner->Life() : nullptr});
}

void UniversalInputProvider::PopInputReceiver() {
    if (!_receiverStack.empty()) _receiverStack.pop_back();
}

bool UniversalInputProvider::TryPopInputReceiver(const IUniversalInputReceiver* expected) {
    if (_receiverStack.empty() || _receiverStack.back().receiver != expected) return false;
    _receiverStack.pop_back();
    return true;
}

IUniversalInputReceiver* UniversalInputProvider::PeekInputReceiver() const {
    if (_receiverStack.empty()) return nullptr;
    const StackEntry& top = _receiverStack.back();
    // The shared life record outlasts the object, so it can be asked before the raw receiver
    // pointer is handed out.
    if (top.life && !top.life->alive) return nullptr;
    return top.receiver;
}

// Out-of-range values are pulled to the nearest limit: a drag threshold of 500 becomes 240, a long
// press of 0 becomes 0.05 s.
void UniversalInputProvider::ApplyUserInputThresholds(float drag, float longPress, float doubleTap) {
    _dragThresholdPixels = std::clamp(drag, k_MinDragThresholdPixels, k_MaxDragThresholdPixels);
    _longPressSeconds = std::clamp(longPress, k_MinLongPressSeconds, k_MaxLongPressSeconds);
    _doubleTapMaxIntervalSeconds = std::clamp(doubleTap, k_MinDoubleTapIntervalSeconds, k_MaxDoubleTapIntervalSeconds);
}

// Tells the receiver nothing. _lastTapUnscaledTime is kept, because a double tap spans two
// sessions and needs the first tap's time.
void UniversalInputProvider::ResetSession() {
    _sessionState = PointerSessionState::Idle;
    _longPressFired = false;
}

float UniversalInputProvider::Now() const { return static_cast<float>(engine::Time::unscaledTime()); }

bool UniversalInputProvider::TrySamplePointer(PointerSample& sample) const {
    const auto& p = CurrentPlatform();
    if (!p.samplePointer) return false;
    sample = PointerSample{};
    return p.samplePointer(sample);
}

bool UniversalInputProvider::IsOverUi(const PointerSample& s) const {
    if (!_ignoreWhenPointerOverUI) return false;
    const auto& p = CurrentPlatform();
    return p.isPointerOverUi && p.isPointerOverUi(s.FingerId);
}

// Looks up the top afresh for each call, so if OnTap pushes a receiver, that one gets the
// OnInputPointerUp of the same release.
template <class Fn>
void UniversalInputProvider::Dispatch(Fn&& fn) {
    if (IUniversalInputReceiver* top = PeekInputReceiver()) fn(*top);
}

void UniversalInputProvider::Update() {
    PointerSample s;
    if (!TrySamplePointer(s)) {
        // The pointer vanished without a release sample; cancelling at the last known position
        // gives a zero ScreenDelta.
        if (_sessionState != PointerSessionState::Idle) CancelSession(_lastScreenPosition);
        return;
    }
    if (_sessionState != PointerSessionState::Idle) {
        if (s.ReleasedThisFrame || !s.IsPressed) HandlePointerUp(s);
        else HandlePointerHeld(s);
        return;
    }
    // Only a fresh press opens a session, so a press that began over UI stays ignored after
    // sliding off it.
    if (s.PressedThisFrame) HandlePointerDown(s);
}

// Builds and dispatches before the reset, because BuildData reports zero duration and distance
// once the state is Idle.
void UniversalInputProvider::CancelSession(Vector2 position) {
    const UniversalInputData d = BuildData(UniversalInputPhase::Canceled, position, Now() - _pressStartUnscaledTime,
                                           Vector2::Distance(position, _startScreenPosition));
    Dispatch([&](IUniversalInputReceiver& r) { r.OnInputCancel(d); });
    ResetSession();
}

void UniversalInputProvider::AbortOverUi(const PointerSample& s) { CancelSession(s.Position); }

void UniversalInputProvider::HandlePointerDown(const PointerSample& s) {
    if (IsOverUi(s)) return;
    _sessionState = PointerSessionState::Pressed;
    _startScreenPosition = s.Position;
    _lastScreenPosition = s.Position;
    _pressStartUnscaledTime = Now();
    _fingerId = s.FingerId;
    _longPressFired = false;
    const UniversalInputData d = BuildData(UniversalInputPhase::Began, s.Position, 0.0f, 0.0f);
    Dispatch([&](IUniversalInputReceiver& r) { r.OnInputPointerDown(d); });
}

void UniversalInputProvider::HandlePointerHeld(const PointerSample& s) {
    if (IsOverUi(s)) {
        AbortOverUi(s);
        return;
    }
    const float d = Vector2::Distance(s.Position, _startScreenPosition);
    const float t = Now() - _pressStartUnscaledTime;
    const UniversalInputData data = BuildData(UniversalInputPhase::Moved, s.Position, t, d);
    // Strictly greater: with the default 20, a distance of 20 is still a press. The frame that
    // crosses the line sends OnDragStart only; OnDrag follows from the next frame.
    if (d > _dragThresholdPixels) {
        if (_sessionState == PointerSessionState::Pressed) {
            _sessionState = PointerSessionState::Dragging;
            Dispatch([&](IUniversalInputReceiver& r) { r.OnDragStart(data); });
        } else {
            Dispatch([&](IUniversalInputReceiver& r) { r.OnDrag(data); });
        }
    } else if (_sessionState == PointerSessionState::Dragging) {
        // Once dragging, coming back inside the threshold stays a drag and cannot become a long
        // press or a tap.
        Dispatch([&](IUniversalInputReceiver& r) { r.OnDrag(data); });
    } else if (!_longPressFired && t >= _longPressSeconds) {
        // Fires once per session and also keeps the release from counting as a tap, though a drag
        // may still start afterwards.
        _longPressFired = true;
        Dispatch([&](IUniversalInputReceiver& r) { r.OnLongPress(data); });
    }
    // Updated only after BuildData has used the old value for ScreenDelta.
    _lastScreenPosition = s.Position;
}

void UniversalInputProvider::HandlePointerUp(const PointerSample& s) {
    if (IsOverUi(s)) {
        AbortOverUi(s);
        return;
    }
    const float d = Vector2::Distance(s.Position, _startScreenPosition);
    const float t = Now() - _pressStartUnscaledTime;
    const UniversalInputData data = BuildData(UniversalInputPhase::Ended, s.Position, t, d);
    // A quick flick can be released beyond the threshold while still Pressed; it gets neither drag
    // end nor tap, but may still be a swipe.
    if (_sessionState == PointerSessionState::Dragging) {
        Dispatch([&](IUniversalInputReceiver& r) { r.OnDragEnd(data); });
    } else if (!_longPressFired && d <= _dragThresholdPixels) {
        const float now = Now();
        // 0 stands for "no earlier tap", also in the first moments after start-up.
        if (_lastTapUnscaledTime > 0.0f && now - _lastTapUnscaledTime <= _doubleTapMaxIntervalSeconds) {
            // Clearing the time keeps a third tap from pairing with the second: with the default
            // 0.3 s, taps at 5.0, 5.2 and 5.4 s give tap, double tap, tap.
            _lastTapUnscaledTime = 0.0f;
            Dispatch([&](IUniversalInputReceiver& r) { r.OnDoubleTap(data); });
        } else {
            _lastTapUnscaledTime = now;
            Dispatch([&](IUniversalInputReceiver& r) { r.OnTap(data); });
        }
    }
    TryDispatchSwipe(s, d, t);
    Dispatch([&](IUniversalInputReceiver& r) { r.OnInputPointerUp(data); });
    ResetSession();
}

void UniversalInputProvider::TryDispatchSwipe(const PointerSample& s, float distance, float duration) {
    if (distance < _swipeMinDistancePixels) return;
    const float dx = s.Position.x - _startScreenPosition.x;
    const float dy = s.Position.y - _startScreenPosition.y;
    // One axis must beat the other by this factor, and the floor above 1 keeps a diagonal from
    // matching both. With 1.5, (60, 30) is Right since 60 >= 45, while (50, 40) fails both tests
    // and gives no swipe.
    const float k = std::max(_swipeAxisDominanceRatio, k_MinSwipeAxisRatio);
    UniversalSwipeDirection dir;
    if (std::fabs(dx) >= std::fabs(dy) * k) {
        if (std::fabs(dx) < 0.001f) return;
        dir = dx >= 0.0f ? UniversalSwipeDirection::Right : UniversalSwipeDirection::Left;
    } else if (std::fabs(dy) >= std::fabs(dx) * k) {
        if (std::fabs(dy) < 0.001f) return;
        dir = dy >= 0.0f ? UniversalSwipeDirection::Up : UniversalSwipeDirection::Down;
    } else {
        return;
    }
    const UniversalInputData data = BuildData(UniversalInputPhase::Ended, s.Position, duration, distance);
    Dispatch([&](IUniversalInputReceiver& r) { r.OnSwipe(data, dir); });
}

UniversalInputData UniversalInputProvider::BuildData(UniversalInputPhase phase, Vector2 position, float duration,
                                                     float distance) const {
    UniversalInputData d;
    const bool session = _sessionState != PointerSessionState::Idle || phase == UniversalInputPhase::Began;
    d.FingerId = _fingerId;
    d.Phase = phase;
    d.StartScreenPosition = _startScreenPosition;
    d.ScreenPosition = position;
    d.ScreenDelta = position - _lastScreenPosition;
    // Stays 1 by 1 when no usable size is known, which avoids a division by zero. On a 1080 by
    // 1920 screen, (540, 480) normalizes to (0.5, 0.25).
    Vector2 screen{1.0f, 1.0f};
    if (const auto& p = CurrentPlatform(); p.screenSize) {
        const Vector2 size = p.screenSize();
        if (size.x > 0.0f && size.y > 0.0f) screen = size;
    }
    d.NormalizedStart = {d.StartScreenPosition.x / screen.x, d.StartScreenPosition.y / screen.y};
    d.NormalizedPosition = {position.x / screen.x, position.y / screen.y};
    d.NormalizedDelta = {d.ScreenDelta.x / screen.x, d.ScreenDelta.y / screen.y};
    d.Duration = session ? duration : 0.0f;
    d.DragDistanceScreen = session ? distance : 0.0f;
    if (engine::Camera* cam = _referenceCamera.get()) {
        d.EventCamera = cam;
        const engine::Vector3 screenPoint{position.x, position.y, _screenSpaceZForWorld};
        engine::Vector3 world;
        const auto& p = CurrentPlatform();
        if (p.screenToWorld) {
            d.HasWorldPosition = p.screenToWorld(screenPoint, world);
        } else {
            world = cam->ScreenToWorldPoint(screenPoint);
            d.HasWorldPosition = true;
        }
        if (d.HasWorldPosition) d.WorldPosition = world;
    }
    return d;
}

// Needs a registered provider at this moment; without one nothing is pushed until the next enable.
void UniversalInputStackReceiverBase::OnEnable() {
    if (UniversalInputProvider* p = UniversalInputProvider::Instance()) p->PushInputReceiver(this, this);
}

void UniversalInputStackReceiverBase::OnDisable() {
    if (UniversalInputProvider* p = UniversalInputProvider::Instance()) p->TryPopInputReceiver(this);
}

}  // namespace DRUV_Input
