/*
 * Applies state poses to UI objects once per frame, just before rendering. Enabled motions enter
 * themselves in a shared list, and a single frame hook walks a copy of it and calls Apply on each.
 * Apply reads the player's current state, finds the pose of that name and passes it the progress.
 * OnEnable also applies at once, so an object does not wait for the next hook to take its pose.
 */
#include "game/uikit/UiStateMotion.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/World.h"

namespace DRUV_UI {

namespace {

std::vector<engine::Ref<UiStateMotion>>& Active() {
    static std::vector<engine::Ref<UiStateMotion>> list;
    return list;
}

void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    // The flag is never cleared, so the two hooks are added once; the reset hook empties the list
    // but leaves the flag set.
    hooked = true;
    engine::World::AddFrameHook(engine::FramePhase::PreRender, [] {
        // Snapshot: a pose may enable or disable motions. One buffer per nesting depth, kept
        // between frames so a frame does not allocate.
        static std::deque<std::vector<engine::Ref<UiStateMotion>>> buffers;  // growing keeps outer buffers in place
        static size_t depth = 0;
        if (buffers.size() <= depth) buffers.resize(depth + 1);
        std::vector<engine::Ref<UiStateMotion>>& snapshot = buffers[depth];
        snapshot.assign(Active().begin(), Active().end());
        ++depth;
        // The destructor restores the depth and empties the buffer even when a pose throws; clear
        // keeps the vector's capacity for the next frame.
        struct Leave {
            std::vector<engine::Ref<UiStateMotion>>& s;
            ~Leave() {
                s.clear();
                --depth;
            }
        } leave{snapshot};
        // Checked at the moment of use, because an earlier pose in this pass may have destroyed or
        // disabled a later motion.
        for (const auto& ref : snapshot)
            if (const UiStateMotion* m = ref.get(); m && m->isActiveAndEnabled()) m->Apply();
    });
    engine::World::AddResetHook([] { Active().clear(); });
}

}  // namespace

void UiStateMotion::Apply() const {
    const engine::AnimationPlayer* p = player.get();
    if (!p) return;
    const engine::AnimationState* state = p->currentState();
    const std::string_view name = state ? std::string_view(state->name) : std::string_view();
    // SetPose empties lastState_ to force a new search. An empty name would equal that marker, so
    // it is looked up each time.
    if (name.empty() || name != lastState_) {
        const auto it = poses_.find(name);
        lastState_ = name;
        lastPose_ = it == poses_.end() ? nullptr : &it->second;
    }
    if (!lastPose_ || !*lastPose_) return;
    const float normalizedTime = p->currentNormalizedTime();
    // A looping state keeps the fraction, so 2.25 loops give 0.25; others hold their end, so 1.4
    // gives 1.
    const float progress = state && state->loop ? normalizedTime - static_cast<float>(static_cast<int>(normalizedTime))
                                                : std::clamp(normalizedTime, 0.0f, 1.0f);
    (*lastPose_)(progress);
}

void UiStateMotion::OnEnable() {
    EnsureHooked();
    auto& list = Active();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
    Apply();
}

void UiStateMotion::OnDisable() {
    // Dead references are swept out in the same pass.
    std::erase_if(Active(), [this](const engine::Ref<UiStateMotion>& m) { return !m || m.get() == this; });
}

}  // namespace DRUV_UI
