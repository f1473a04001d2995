#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

// One hit of a UI raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingOrder = 0;
    int depth = 0;
    int index = 0;
    bool isValid() const { return gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

// The state of the pointer that a UI event is about.
class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // -1 mouse, 0.. touches
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;       // object that took the press (or will get the click)
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;    // what was hit at the press, handler or not
    Ref<GameObject> pointerDrag;        // object receiving the drag events
    Ref<GameObject> pointerClick;
    std::vector<Ref<GameObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    GameObject* enterEventCamera() const { return nullptr; }

private:
    bool used_ = false;
};

}  // namespace engine
