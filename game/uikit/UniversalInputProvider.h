#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "game/uikit/UniversalInputTypes.h"

namespace DRUV_Input {

// Turns the state of one pointer (the primary touch, else the mouse's left button) into
// gestures and hands each to the receiver on top of a stack.
class UniversalInputProvider : public engine::Component {
public:
    struct PointerSample {
        engine::Vector2 Position;
        int FingerId = -1;
        bool IsPressed = false;
        bool PressedThisFrame = false;
        bool ReleasedThisFrame = false;
    };
    enum class PointerSessionState { Idle = 0, Pressed = 1, Dragging = 2 };

    // Where samples, the over-UI test, the screen size and world projection come from:
    // the engine's input, event system and screen unless replaced (tests inject samples).
    struct Platform {
        std::function<bool(PointerSample&)> samplePointer;
        std::function<bool(int pointerId)> isPointerOverUi;
        std::function<engine::Vector2()> screenSize;
        // Screen point (x, y, depth) to world; absent = no world positions.
        std::function<bool(engine::Vector3 screenPoint, engine::Vector3& world)> screenToWorld;
    };
    static void SetPlatform(Platform platform);
    static Platform EnginePlatform();
    static Platform& CurrentPlatform();

    static constexpr float k_MinDragThresholdPixels = 1.0f;
    static constexpr float k_MaxDragThresholdPixels = 240.0f;
    static constexpr float k_MinLongPressSeconds = 0.05f;
    static constexpr float k_MaxLongPressSeconds = 3.0f;
    static constexpr float k_MinDoubleTapIntervalSeconds = 0.05f;
    static constexpr float k_MaxDoubleTapIntervalSeconds = 1.5f;
    static constexpr float k_MinSwipeDistancePixels = 10.0f;
    static constexpr float k_MaxSwipeDistancePixels = 320.0f;
    static constexpr float k_MinSwipeAxisRatio = 1.05f;
    static constexpr float k_MaxSwipeAxisRatio = 4.0f;
    static constexpr int k_MouseFingerId = -1;

    static UniversalInputProvider* Instance() { return s_instance.get(); }

    // Receivers are tracked with their liveness: a destroyed receiver is never called.
    void PushInputReceiver(IUniversalInputReceiver* receiver, const engine::Object* owner = nullptr);
    void PopInputReceiver();
    bool TryPopInputReceiver(const IUniversalInputReceiver* expected);
    IUniversalInputReceiver* PeekInputReceiver() const;
    size_t ReceiverCount() const { return _receiverStack.size(); }

    void ApplyUserInputThresholds(float dragThresholdPixels, float longPressSeconds, float doubleTapMaxIntervalSeconds);
    void ResetSession();

    float _dragThresholdPixels = 20.0f;
    float _longPressSeconds = 0.5f;
    float _doubleTapMaxIntervalSeconds = 0.3f;
    float _swipeMinDistancePixels = 40.0f;
    float _swipeAxisDominanceRatio = 1.5f;
    bool _ignoreWhenPointerOverUI = true;
    engine::Ref<engine::Camera> _referenceCamera;
    float _screenSpaceZForWorld = 10.0f;

    PointerSessionState SessionState() const { return _sessionState; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct StackEntry {
        IUniversalInputReceiver* receiver;
        std::shared_ptr<engine::ObjectLife> life;  // null for receivers that are not engine objects
    };
    bool TrySamplePointer(PointerSample& sample) const;
    bool IsOverUi(const PointerSample& sample) const;
    void HandlePointerDown(const PointerSample& s);
    void HandlePointerHeld(const PointerSample& s);
    void HandlePointerUp(const PointerSample& s);
    void CancelSession(engine::Vector2 position);
    void AbortOverUi(const PointerSample& s);
    void TryDispatchSwipe(const PointerSample& s, float distance, float duration);
    UniversalInputData BuildData(UniversalInputPhase phase, engine::Vector2 position, float duration, float distance) const;
    template <class Fn> void Dispatch(Fn&& fn);
    float Now() const;

    static engine::Ref<UniversalInputProvider> s_instance;
    std::vector<StackEntry> _receiverStack;
    PointerSessionState _sessionState = PointerSessionState::Idle;
    engine::Vector2 _startScreenPosition;
    engine::Vector2 _lastScreenPosition;
    float _pressStartUnscaledTime = 0.0f;
    int _fingerId = -1;
    bool _longPressFired = false;
    float _lastTapUnscaledTime = 0.0f;
};

// A receiver with ten empty handlers.
class UniversalInputReceiverBase : public engine::Component, public IUniversalInputReceiver {
public:
    void OnInputPointerDown(const UniversalInputData&) override {}
    void OnInputPointerUp(const UniversalInputData&) override {}
    void OnTap(const UniversalInputData&) override {}
    void OnDoubleTap(const UniversalInputData&) override {}
    void OnLongPress(const UniversalInputData&) override {}
    void OnDragStart(const UniversalInputData&) override {}
    void OnDrag(const UniversalInputData&) override {}
    void OnDragEnd(const UniversalInputData&) override {}
    void OnSwipe(const UniversalInputData&, UniversalSwipeDirection) override {}
    void OnInputCancel(const UniversalInputData&) override {}
};

// Puts itself on the provider's stack while enabled; leaves it only when on top.
class UniversalInputStackReceiverBase : public UniversalInputReceiverBase {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace DRUV_Input
