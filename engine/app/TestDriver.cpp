/*
 * Plays the user in a test: each input is queued and a frame is stepped straight after, so the
 * game handles it before the call returns. Clicks and drags are built from the single pointer
 * calls and therefore take several frames. The virtual clock moves on after each World::Step, not
 * before it. The clock source is shared, so nested drivers must be destroyed in reverse order, as
 * each puts back the one it found.
 */
#include "engine/app/TestDriver.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr double kFrame = 1.0 / 60.0;

// The walk starts at the object itself, so equal pointers count; a null object gives false.
bool IsSelfOrBelow(const GameObject* ancestor, const GameObject* go) {
    for (; go; go = go->ParentObject())
        if (go == ancestor) return true;
    return false;
}
}  // namespace

TestDriver::TestDriver(int screenWidth, int screenHeight) {
    // Must be read before SetSource, or the destructor would put back this driver's own clock.
    previous_ = &Clock::Source();
    Clock::SetSource(&clock_);
    Screen::SetSize(screenWidth, screenHeight);
    Input::Reset();
    Canvas::InstallSystems();
}

TestDriver::~TestDriver() {
    Input::Reset();
    // Runs before the member clock_ is destroyed, so the source does not stay pointed at a dead
    // clock.
    Clock::SetSource(previous_);
}

GameObject* TestDriver::Find(std::string_view pathOrName, bool includeInactive) const {
    if (pathOrName.empty()) return nullptr;
    const auto slash = pathOrName.find('/');
    const std::string_view head = pathOrName.substr(0, slash);
    for (GameObject* go : World::AllObjects()) {
        if (!go || go->IsDestroyPending() || go->ParentObject()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (go->name != head) continue;
        if (slash == std::string_view::npos) return go;
        // For "A/B/C" the root must be named "A" and "B/C" is looked up below it. If that fails,
        // the search goes on to the next root named "A".
        if (Transform* t = go->transform()->Find(pathOrName.substr(slash + 1)))
            if (includeInactive || t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    // Only a plain name falls through to the search at any depth; a path must start at a root.
    if (slash != std::string_view::npos) return nullptr;
    for (GameObject* go : World::AllObjects()) {
        if (!go || go->IsDestroyPending()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (go->name == pathOrName) return go;
    }
    return nullptr;
}

Vector2 TestDriver::ScreenCenterOf(const GameObject* go) const {
    if (!go) return {};
    Canvas::ForceUpdateCanvases();
    const auto* rt = dynamic_cast<const RectTransform*>(go->transform());
    const Vector3 world = rt ? rt->WorldCenter() : go->transform()->position();
    // With no canvas above the object, its world x and y are taken as screen coordinates.
    if (const Canvas* c = go->GetComponentInParent<Canvas>(true)) return c->WorldToScreen(world);
    return world.xy();
}

GameObject* TestDriver::TopHitAt(Vector2 screen) const {
    Canvas::ForceUpdateCanvases();
    RaycastResult top;
    return EventSystem::RaycastTopAt(screen, top) ? top.gameObject.get() : nullptr;
}

void TestDriver::PointerDown(Vector2 s) {
    Input::QueueMouseButton(0, true, s);
    StepFrames(1);
}
void TestDriver::PointerMove(Vector2 s) {
    Input::QueueMouseMove(s);
    StepFrames(1);
}
void TestDriver::PointerUp(Vector2 s) {
    Input::QueueMouseButton(0, false, s);
    StepFrames(1);
}

// Takes three frames: the pointer arrives, presses and releases.
void TestDriver::ClickAt(Vector2 s) {
    PointerMove(s);
    PointerDown(s);
    PointerUp(s);
}

bool TestDriver::Click(GameObject* go) {
    if (!go) {
        Log::Warning("[TestDriver] click on a missing object");
        return false;
    }
    const Vector2 at = ScreenCenterOf(go);
    GameObject* top = TopHitAt(at);
    // A hit on a child, such as a label inside a button, counts as a hit on the object; a hit on
    // its parent does not.
    if (!top || !IsSelfOrBelow(go, top)) {
        Log::Warning("[TestDriver] '" + go->name + "' is not the topmost target at its centre" +
                     (top ? " ('" + top->name + "' is)" : std::string()));
        return false;
    }
    ClickAt(at);
    return true;
}

void TestDriver::DragBetween(Vector2 from, Vector2 to, int steps) {
    if (steps < 1) steps = 1;
    PointerMove(from);
    PointerDown(from);
    // With 4 steps the moves land at 1/4, 1/2, 3/4 and the full way, so the pointer is already at
    // the end when it is released.
    for (int i = 1; i <= steps; ++i) PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    PointerUp(to);
}

bool TestDriver::Drag(GameObject* from, GameObject* to, int steps) {
    if (!from || !to) {
        Log::Warning("[TestDriver] drag with a missing object");
        return false;
    }
    // Both centres are taken before any frame runs, so a target that moves during the drag is not
    // followed.
    DragBetween(ScreenCenterOf(from), ScreenCenterOf(to), steps);
    return true;
}

void TestDriver::TypeText(const std::string& utf8) {
    Input::QueueText(utf8);
    StepFrames(1);
}

void TestDriver::PressKey(KeyCode key) {
    Input::QueueKey(key);
    StepFrames(1);
}

void TestDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        World::Step(kFrame);
        clock_.AdvanceSeconds(kFrame);
    }
}

void TestDriver::StepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.1 s gives 6 frames. Zero or negative times still step one
    // frame.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    StepFrames(frames < 1 ? 1 : frames);
}

// Returns an empty string for a missing object too, so the result alone cannot tell that from an
// empty text.
std::string TestDriver::ReadText(std::string_view pathOrName) const {
    GameObject* go = Find(pathOrName);
    if (!go) return {};
    if (Text* t = go->GetComponentInChildren<Text>()) return t->text();
    return {};
}

}  // namespace engine
