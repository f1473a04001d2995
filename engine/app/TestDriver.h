#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace engine {

// Drives the running game for end-to-end tests: finds objects, presses them through a real
// raycast, drags, types and steps frames on a virtual clock.
class TestDriver {
public:
    // Installs a virtual clock (restored on destruction) and the input and UI frame steps.
    explicit TestDriver(int screenWidth = 1080, int screenHeight = 1920);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // "Root/Child/Leaf" from a scene root, or else the first active object of that name anywhere.
    GameObject* Find(std::string_view pathOrName, bool includeInactive = false) const;
    template <class T>
    T* FindComponent(std::string_view pathOrName) const {
        GameObject* go = Find(pathOrName);
        return go ? detail::FindComponentInChildren<T>(go, false) : nullptr;
    }

    // Screen position of an object's rectangle centre (its canvas's screen space).
    Vector2 ScreenCenterOf(const GameObject* go) const;
    // The object under a screen point (topmost raycast hit), or nullptr.
    GameObject* TopHitAt(Vector2 screen) const;

    // Presses and releases at the object's centre (two frames). False, with a log line, when
    // the object is missing or something else is on top of it there.
    bool Click(GameObject* go);
    bool Click(std::string_view pathOrName) { return Click(Find(pathOrName)); }
    void ClickAt(Vector2 screen);
    // Press at `from`'s centre, move in `steps` frames to `to`'s centre, release there.
    bool Drag(GameObject* from, GameObject* to, int steps = 8);
    void DragBetween(Vector2 from, Vector2 to, int steps = 8);
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);

    // Text for the focused input field (one frame).
    void TypeText(const std::string& utf8);
    void PressKey(KeyCode key);

    void StepFrames(int frames);
    void StepSeconds(double seconds);

    // The text of the first Text component at or below the object ("" when none).
    std::string ReadText(std::string_view pathOrName) const;

    VirtualClock& clock() { return clock_; }

private:
    VirtualClock clock_;
    ClockSource* previous_ = nullptr;
};

}  // namespace engine
