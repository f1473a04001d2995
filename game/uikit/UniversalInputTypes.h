/*
 * Defines the record that travels with each pointer gesture and the interface a receiver
 * implements to get it.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace DRUV_Input {

enum class UniversalInputPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class UniversalSwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// One gesture's data. Screen positions are pixels from the bottom-left corner.
struct UniversalInputData {
    int FingerId = -1;
    UniversalInputPhase Phase = UniversalInputPhase::Began;
    engine::Vector2 StartScreenPosition;
    engine::Vector2 ScreenPosition;
    // Pixels moved since the previous sample of this press.
    engine::Vector2 ScreenDelta;
    engine::Vector2 NormalizedStart;
    engine::Vector2 NormalizedPosition;
    engine::Vector2 NormalizedDelta;
    float Duration = 0.0f;
    // Straight-line pixels from the press point, not path length: moving 30 out and back gives 0.
    float DragDistanceScreen = 0.0f;
    // WorldPosition holds a result only when this is true, which takes a reference camera.
    bool HasWorldPosition = false;
    engine::Vector3 WorldPosition;
    engine::Camera* EventCamera = nullptr;
};

// A drag's release sends OnDragEnd, then OnSwipe if it qualifies, then OnInputPointerUp; a
// cancelled press ends with OnInputCancel instead.
class IUniversalInputReceiver {
public:
    virtual ~IUniversalInputReceiver() = default;
    virtual void OnInputPointerDown(const UniversalInputData& data) = 0;
    virtual void OnInputPointerUp(const UniversalInputData& data) = 0;
    virtual void OnTap(const UniversalInputData& data) = 0;
    virtual void OnDoubleTap(const UniversalInputData& data) = 0;
    virtual void OnLongPress(const UniversalInputData& data) = 0;
    virtual void OnDragStart(const UniversalInputData& data) = 0;
    virtual void OnDrag(const UniversalInputData& data) = 0;
    virtual void OnDragEnd(const UniversalInputData& data) = 0;
    virtual void OnSwipe(const UniversalInputData& data, UniversalSwipeDirection direction) = 0;
    virtual void OnInputCancel(const UniversalInputData& data) = 0;
};

}  // namespace DRUV_Input
