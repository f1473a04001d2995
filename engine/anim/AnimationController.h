#pragma once
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace engine {

// One state of an animation player: a length in seconds, whether it loops, its events in time
// order, and the state that follows when a non-looping one ends (none: it holds its end).
struct AnimationState {
    std::string name;
    int nameHash = 0;
    float length = 0.0f;
    bool loop = false;
    std::string next;
    std::vector<AnimationEvent> events;

    // Adds an event, keeping the list in time order (events of equal time keep insertion order).
    AnimationState& AddEvent(AnimationEvent event);
    AnimationState& AddEvent(float time, std::string function, int intParameter = 0);
};

// Firing `trigger` moves to `to` from `from` (empty: from any state).
struct AnimationTransition {
    std::string trigger;
    int triggerHash = 0;
    std::string from;
    std::string to;
};

// The states and trigger transitions shared by every player built from one template.
class AnimationController {
public:
    AnimationState& AddState(std::string name, float length, bool loop = false);
    AnimationController& AddTransition(std::string trigger, std::string to, std::string from = {});
    // The state a player starts in and returns to on Rebind; the first state when unset.
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    const AnimationState* FindState(std::string_view name) const;
    const AnimationState* FindState(int nameHash) const;
    const AnimationState* DefaultState() const;
    const std::deque<AnimationState>& states() const { return states_; }
    const std::vector<AnimationTransition>& transitions() const { return transitions_; }

private:
    std::deque<AnimationState> states_;  // stable references for AddState callers
    std::vector<AnimationTransition> transitions_;
    std::string defaultState_;
};

}  // namespace engine
