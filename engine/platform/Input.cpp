/*
 * Turns driver events into per-frame input state. The Queue methods only append to one ordered
 * queue; BeginFrame clears last frame's edges, replays the queue in order and then derives the
 * primary pointer, and the getters read the result until the next frame. Install registers
 * BeginFrame as a frame hook, and without it or a direct call queued events have no effect. The
 * shared state has no lock, so queueing, latching and reading must happen on one thread.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <variant>

#include "engine/core/World.h"

namespace engine {
namespace {

struct MouseMove { Vector2 pos; };
struct MouseButton { int button; bool down; Vector2 pos; };
struct Scroll { float delta; };
struct TouchEv { int id; TouchPhase phase; Vector2 pos; };
struct KeyEv { KeyCode key; };
struct TextEv { std::string text; };
using Queued = std::variant<MouseMove, MouseButton, Scroll, TouchEv, KeyEv, TextEv>;

constexpr int kButtons = 3;

// held lasts across frames, while down and up are edges that live for one frame. The touch list
// keeps the order in which touches began, and its front is the primary pointer.
struct InputState {
    std::vector<Queued> queue;
    bool held[kButtons] = {};
    bool down[kButtons] = {};
    bool up[kButtons] = {};
    Vector2 mouse;
    float scroll = 0.0f;
    std::vector<Touch> touches;
    std::vector<KeyCode> keys;
    std::string text;
    bool primaryDown = false;
    bool primaryUp = false;
    bool installed = false;
};
InputState& InputData() {
    static InputState s;
    return s;
}
// Guards the fixed-size button arrays; the getters answer false for a number outside 0 to 2.
bool ValidButton(int b) { return b >= 0 && b < kButtons; }

}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && InputData().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && InputData().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && InputData().up[b]; }
Vector2 Input::mousePosition() { return InputData().mouse; }
float Input::mouseScrollDelta() { return InputData().scroll; }
int Input::touchCount() { return static_cast<int>(InputData().touches.size()); }
Touch Input::GetTouch(int index) {
    // An index out of range yields a default Touch, whose phase is Began, so check touchCount()
    // first.
    if (index < 0 || index >= touchCount()) return {};
    return InputData().touches[static_cast<size_t>(index)];
}

// An ended touch stays in the list for one more frame, so its phase has to be checked as well as
// its presence.
bool Input::PrimaryPressed() {
    if (!InputData().touches.empty()) {
        const TouchPhase p = InputData().touches.front().phase;
        return p != TouchPhase::Ended && p != TouchPhase::Canceled;
    }
    return InputData().held[0];
}
bool Input::PrimaryPressedThisFrame() { return InputData().primaryDown; }
bool Input::PrimaryReleasedThisFrame() { return InputData().primaryUp; }
Vector2 Input::PrimaryPosition() {
    if (!InputData().touches.empty()) return InputData().touches.front().position;
    return InputData().mouse;
}

// Lists the buttons by hand, so it must grow together with kButtons.
bool Input::anyKeyDown() { return !InputData().keys.empty() || InputData().down[0] || InputData().down[1] || InputData().down[2]; }
bool Input::GetKeyDown(KeyCode key) { return std::find(InputData().keys.begin(), InputData().keys.end(), key) != InputData().keys.end(); }
// The reference points at the live buffer, which BeginFrame clears; copy the text to keep it
// longer than the frame.
const std::string& Input::inputString() { return InputData().text; }
const std::vector<KeyCode>& Input::keysDownThisFrame() { return InputData().keys; }

void Input::QueueMouseMove(Vector2 p) { InputData().queue.emplace_back(MouseMove{p}); }
void Input::QueueMouseButton(int b, bool down, Vector2 p) { InputData().queue.emplace_back(MouseButton{b, down, p}); }
void Input::QueueScroll(float d) { InputData().queue.emplace_back(Scroll{d}); }
void Input::QueueTouch(int id, TouchPhase phase, Vector2 p) { InputData().queue.emplace_back(TouchEv{id, phase, p}); }
void Input::QueueKey(KeyCode key) { InputData().queue.emplace_back(KeyEv{key}); }
void Input::QueueText(const std::string& utf8) { InputData().queue.emplace_back(TextEv{utf8}); }

void Input::BeginFrame() {
    InputState& s = InputData();
    // Edges are cleared before the replay, so they describe only the events applied below.
    for (int b = 0; b < kButtons; ++b) s.down[b] = s.up[b] = false;
    s.scroll = 0.0f;
    s.keys.clear();
    s.text.clear();
    s.primaryDown = s.primaryUp = false;
    // Touches that ended last frame leave; the rest become stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // A touch with no event this frame keeps its position but must report no movement.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<Queued> queue;
    // Swapping empties the shared queue, so no event is applied twice.
    queue.swap(s.queue);
    for (const Queued& q : queue) {
        if (auto* m = std::get_if<MouseMove>(&q)) {
            s.mouse = m->pos;
        } else if (auto* b = std::get_if<MouseButton>(&q)) {
            // The position is taken even when the button number is not a tracked one.
            s.mouse = b->pos;
            if (!ValidButton(b->button)) continue;
            // Edges fire only on a change of held, so a repeated down is ignored. A press and
            // release queued in the same frame set both down and up and leave held false.
            if (b->down && !s.held[b->button]) s.down[b->button] = true;
            if (!b->down && s.held[b->button]) s.up[b->button] = true;
            s.held[b->button] = b->down;
        } else if (auto* sc = std::get_if<Scroll>(&q)) {
            s.scroll += sc->delta;
        } else if (auto* t = std::get_if<TouchEv>(&q)) {
            auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& x) { return x.fingerId == t->id; });
            if (it == s.touches.end()) {
                // Events for an unknown finger are dropped unless they begin a touch, so a late
                // move cannot create one.
                if (t->phase != TouchPhase::Began) continue;
                s.touches.push_back({t->id, t->pos, {}, TouchPhase::Began});
            } else {
                // Deltas add up over the frame: moves from x 10 to 15 and then 18 give 5 + 3 = 8.
                // The delta must be taken before the position is overwritten.
                it->deltaPosition += t->pos - it->position;
                it->position = t->pos;
                // A touch that began this frame stays Began through later moves, so readers still
                // see the start; only an end or a cancel replaces it.
                if (it->phase != TouchPhase::Began || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                    it->phase = t->phase;
            }
        } else if (auto* k = std::get_if<KeyEv>(&q)) {
            s.keys.push_back(k->key);
        } else if (auto* tx = std::get_if<TextEv>(&q)) {
            s.text += tx->text;
        }
    }
    // While a touch is listed the left mouse button does not drive the primary edges. This runs
    // after the replay because it needs the final phases.
    if (!s.touches.empty()) {
        s.primaryDown = s.touches.front().phase == TouchPhase::Began;
        s.primaryUp = s.touches.front().phase == TouchPhase::Ended || s.touches.front().phase == TouchPhase::Canceled;
    } else {
        s.primaryDown = s.down[0];
        s.primaryUp = s.up[0];
    }
}

void Input::Install() {
    if (InputData().installed) return;
    InputData().installed = true;
    World::AddFrameHook(FramePhase::Input, [] { Input::BeginFrame(); });
}

void Input::Reset() {
    const bool installed = InputData().installed;
    InputData() = InputState{};
    // The frame hook is still registered after a reset. Losing this flag would let Install add a
    // second hook, whose run would wipe the edges the first had just latched.
    InputData().installed = installed;
}

}  // namespace engine
