/*
 * Builds the table of states and trigger transitions that players read, and looks states up in it.
 * State names and triggers are hashed once, when added, so a player can match integers instead of
 * strings. A transition keeps its states as text, resolved only when a player applies it, so it
 * may be added before those states exist.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"

namespace engine {

AnimationState& AnimationState::AddEvent(AnimationEvent event) {
    // upper_bound lands after events of equal time: adding 0.5 to 0.2, 0.5, 0.9 inserts at index
    // 2. AnimationPlayer::FireWindow stops at the first event past its window, so an unsorted list
    // would lose events.
    const auto at = std::upper_bound(events.begin(), events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
    return *this;
}

AnimationState& AnimationState::AddEvent(float time, std::string function, int intParameter) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    e.intParameter = intParameter;
    return AddEvent(std::move(e));
}

AnimationState& AnimationController::AddState(std::string name, float length, bool loop) {
    AnimationState s;
    s.nameHash = AnimationPlayer::StringToHash(name);
    s.name = std::move(name);
    // A negative or NaN length fails the comparison and becomes 0.
    s.length = length > 0.0f ? length : 0.0f;
    s.loop = loop;
    states_.push_back(std::move(s));
    return states_.back();
}

AnimationController& AnimationController::AddTransition(std::string trigger, std::string to, std::string from) {
    AnimationTransition t;
    t.triggerHash = AnimationPlayer::StringToHash(trigger);
    t.trigger = std::move(trigger);
    t.to = std::move(to);
    t.from = std::move(from);
    transitions_.push_back(std::move(t));
    return *this;
}

const AnimationState* AnimationController::FindState(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* AnimationController::FindState(int nameHash) const {
    for (const AnimationState& s : states_)
        if (s.nameHash == nameHash) return &s;
    return nullptr;
}

const AnimationState* AnimationController::DefaultState() const {
    // A default name that matches no state falls through to the first state added; null means
    // there are no states.
    if (!defaultState_.empty())
        if (const AnimationState* s = FindState(defaultState_)) return s;
    return states_.empty() ? nullptr : &states_.front();
}

}  // namespace engine
