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
InputState& S() {
    static InputState s;
    return s;
}
bool ValidButton(int b) { return b >= 0 && b < kButtons; }

}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
Vector2 Input::mousePosition() { return S().mouse; }
float Input::mouseScrollDelta() { return S().scroll; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[static_cast<size_t>(index)];
}

bool Input::PrimaryPressed() {
    if (!S().touches.empty()) {
        const TouchPhase p = S().touches.front().phase;
        return p != TouchPhase::Ended && p != TouchPhase::Canceled;
    }
    return S().held[0];
}
bool Input::PrimaryPressedThisFrame() { return S().primaryDown; }
bool Input::PrimaryReleasedThisFrame() { return S().primaryUp; }
Vector2 Input::PrimaryPosition() {
    if (!S().touches.empty()) return S().touches.front().position;
    return S().mouse;
}

bool Input::anyKeyDown() { return !S().keys.empty() || S().down[0] || S().down[1] || S().down[2]; }
bool Input::GetKeyDown(KeyCode key) { return std::find(S().keys.begin(), S().keys.end(), key) != S().keys.end(); }
const std::string& Input::inputString() { return S().text; }
const std::vector<KeyCode>& Input::keysDownThisFrame() { return S().keys; }

void Input::QueueMouseMove(Vector2 p) { S().queue.emplace_back(MouseMove{p}); }
void Input::QueueMouseButton(int b, bool down, Vector2 p) { S().queue.emplace_back(MouseButton{b, down, p}); }
void Input::QueueScroll(float d) { S().queue.emplace_back(Scroll{d}); }
void Input::QueueTouch(int id, TouchPhase phase, Vector2 p) { S().queue.emplace_back(TouchEv{id, phase, p}); }
void Input::QueueKey(KeyCode key) { S().queue.emplace_back(KeyEv{key}); }
void Input::QueueText(const std::string& utf8) { S().queue.emplace_back(TextEv{utf8}); }

void Input::BeginFrame() {
    InputState& s = S();
    for (int b = 0; b < kButtons; ++b) s.down[b] = s.up[b] = false;
    s.scroll = 0.0f;
    s.keys.clear();
    s.text.clear();
    s.primaryDown = s.primaryUp = false;
    // Touches that ended last frame leave; the rest become stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<Queued> queue;
    queue.swap(s.queue);
    for (const Queued& q : queue) {
        if (auto* m = std::get_if<MouseMove>(&q)) {
            s.mouse = m->pos;
        } else if (auto* b = std::get_if<MouseButton>(&q)) {
            s.mouse = b->pos;
            if (!ValidButton(b->button)) continue;
            if (b->down && !s.held[b->button]) s.down[b->button] = true;
            if (!b->down && s.held[b->button]) s.up[b->button] = true;
            s.held[b->button] = b->down;
        } else if (auto* sc = std::get_if<Scroll>(&q)) {
            s.scroll += sc->delta;
        } else if (auto* t = std::get_if<TouchEv>(&q)) {
            auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& x) { return x.fingerId == t->id; });
            if (it == s.touches.end()) {
                if (t->phase != TouchPhase::Began) continue;
                s.touches.push_back({t->id, t->pos, {}, TouchPhase::Began});
            } else {
                it->deltaPosition += t->pos - it->position;
                it->position = t->pos;
                if (it->phase != TouchPhase::Began || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                    it->phase = t->phase;
            }
        } else if (auto* k = std::get_if<KeyEv>(&q)) {
            s.keys.push_back(k->key);
        } else if (auto* tx = std::get_if<TextEv>(&q)) {
            s.text += tx->text;
        }
    }
    if (!s.touches.empty()) {
        s.primaryDown = s.touches.front().phase == TouchPhase::Began;
        s.primaryUp = s.touches.front().phase == TouchPhase::Ended || s.touches.front().phase == TouchPhase::Canceled;
    } else {
        s.primaryDown = s.down[0];
        s.primaryUp = s.up[0];
    }
}

void Input::Install() {
    if (S().installed) return;
    S().installed = true;
    World::AddFrameHook(FramePhase::Input, [] { Input::BeginFrame(); });
}

void Input::Reset() {
    const bool installed = S().installed;
    S() = InputState{};
    S().installed = installed;
}

}  // namespace engine
