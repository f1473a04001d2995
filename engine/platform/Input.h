#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Escape, Return, Backspace, Delete, Left, Right, Home, End, Tab, Other };

// Raw input as sampled at the start of a frame. Drivers (window, test) queue events between
// frames; the frame's Input step latches them, so "this frame" means the frame that follows.
class Input {
public:
    // Mouse (button 0 = left). Positions in screen pixels, origin bottom-left.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static float mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);

    // The primary pointer: the first touch when one is on the screen, else the left mouse button.
    static bool PrimaryPressed();
    static bool PrimaryPressedThisFrame();
    static bool PrimaryReleasedThisFrame();
    static Vector2 PrimaryPosition();

    static bool anyKeyDown();
    static bool GetKeyDown(KeyCode key);
    // Text typed this frame (UTF-8), for focused input fields.
    static const std::string& inputString();
    static const std::vector<KeyCode>& keysDownThisFrame();

    // Driver side.
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(int button, bool down, Vector2 position);
    static void QueueScroll(float delta);
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void QueueKey(KeyCode key);
    static void QueueText(const std::string& utf8);

    // Applies the queued events; called once per frame (installed as the frame's Input step).
    static void BeginFrame();
    static void Install();
    static void Reset();
};

}  // namespace engine
