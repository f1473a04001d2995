#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
}

namespace DRUV_UI {

// The visible motion of a UI object's animation states: per state, a pose of the state's
// progress (0 at its start, 1 at its end), applied just before each frame is drawn.
class UiStateMotion : public engine::Component {
public:
    using Pose = std::function<void(float progress)>;

    engine::Ref<engine::AnimationPlayer> player;

    void SetPose(const std::string& state, Pose pose) {
        poses_[state] = std::move(pose);
        lastState_.clear();
        lastPose_ = nullptr;
    }
    // Poses the object for the player's current state now.
    void Apply() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, Pose, std::less<>> poses_;
    // The state looked up last and its pose (null: none), so a frame in the same state finds it
    // without a search. Poses are never removed, so the pointer stays valid.
    mutable std::string lastState_;
    mutable const Pose* lastPose_ = nullptr;
};

}  // namespace DRUV_UI
