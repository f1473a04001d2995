#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"

namespace engine {

// What a player shows now: the state, its length and the time played as a fraction of the length
// (past 1 once a non-looping state has ended; counting on across loops for a looping one).
struct AnimationStateInfo {
    std::string name;
    int nameHash = 0;
    float length = 0.0f;
    float normalizedTime = 0.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

// Plays the named states of an AnimationController on its object, one layer. Advanced once a frame
// after Update (scaled time unless told otherwise); the events of the state call the handlers that
// components register by event name. A handler may play another state, deactivate or destroy the
// object: the dispatch stops there.
class AnimationPlayer : public Component {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    // The controller's states are not changed while a player holds it: a player with nothing to
    // fire goes on counting its time without looking at them again.
    void SetController(std::shared_ptr<const AnimationController> controller);
    const AnimationController* controller() const { return controller_.get(); }

    // Plays `state` from `normalizedTime` (0: its start) at the next evaluation. Only layer 0 exists.
    // A missing state is logged and ignored (false).
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    bool Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);
    // Triggers stay set until a transition takes them.
    void SetTrigger(std::string_view trigger);
    void SetTrigger(int triggerHash);
    void ResetTrigger(std::string_view trigger);
    void ResetTrigger(int triggerHash);
    // Back to the default state at its start, triggers cleared.
    void Rebind();
    // Advances by `deltaSeconds` now (0 evaluates the current time: events at the start of a state
    // just played fire).
    using Component::Update;
    void Update(float deltaSeconds);

    AnimationStateInfo GetCurrentStateInfo(int layer = 0) const;
    // The state of layer 0 (null: none) and its normalized time as GetCurrentStateInfo gives it,
    // without copying the state's name.
    const AnimationState* currentState() const { return current_; }
    float currentNormalizedTime() const;
    // The current state is `state` and has not ended (a looping state never ends).
    bool IsPlaying(std::string_view state) const;
    bool HasState(std::string_view state) const;

    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Handlers of `owner` are called while the owner exists, in registration order.
    int AddEventHandler(std::string function, Component* owner, Handler handler);
    void RemoveEventHandler(int id);
    void RemoveEventHandlers(const Component* owner);

    static int StringToHash(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Steps every enabled player (the frame step calls this after Update).
    static void UpdateAll(float scaledDelta, float unscaledDelta);

private:
    struct HandlerEntry {
        int id = 0;  // rising in list order
        std::string function;
        Ref<Component> owner;
        std::shared_ptr<const Handler> handler;  // shared: a call keeps it while the list changes
        uint64_t removedAt = 0;                  // 0: in the list; else the clock when it left during a dispatch
    };
    bool StartState(const AnimationState* state, float normalizedTime);
    void ApplyTriggers();
    // Fires the events of the current state with times in the window; false once the dispatch must stop.
    bool FireWindow(float from, float to, bool includeFrom, uint64_t generation);
    bool Dispatch(const AnimationEvent& event, uint64_t generation);
    // Removes the handlers `pred` picks, or marks them as left while a dispatch walks the list.
    template <class Pred>
    void RemoveHandlersIf(Pred pred);
    bool CanContinue(uint64_t generation) const;
    bool HasTrigger(int triggerHash) const;
    void EraseTrigger(int triggerHash);
    // False when a handler stopped the step (the player may be gone).
    bool Advance(float delta, int depth);
    bool OnlyTimeCountsOn() const;
    // The step of a state with nothing to fire: its time counts on.
    void CountTimeOn(float deltaSeconds);
    // Works out rest_ after a step that ran to its end.
    void NoteRest();

    // What the next step does while nothing changes: Busy, work to do (or not known);
    // Ticking, only the time counts on; Inert, nothing.
    enum class Rest : uint8_t { Busy, Ticking, Inert };

    std::shared_ptr<const AnimationController> controller_;
    const AnimationState* current_ = nullptr;
    Rest rest_ = Rest::Busy;
    float time_ = 0.0f;    // seconds since the current state started
    bool fresh_ = false;   // not evaluated since it started: events at its start time are still due
    uint64_t generation_ = 0;
    bool playedSinceDisable_ = false;
    bool unscaledTime_ = false;
    std::vector<int> triggers_;  // the set triggers, each once (kept in a vector: setting one does not allocate)
    std::vector<HandlerEntry> handlers_;
    uint64_t dispatchClock_ = 0;  // counts dispatch starts and removals during dispatches
    int dispatching_ = 0;
    bool compactHandlers_ = false;  // some handlers left during a dispatch
    std::set<std::string> warnedFunctions_;
    int nextHandlerId_ = 0;
};

}  // namespace engine
