#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
class GameObject;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::OutGame {

// One growth milestone of the hero detail popup: "Lv.{0}", what that soul level grants, and a
// mark when the hero has reached it.
class OutGameHeroEnhanceSlotView : public engine::Component {
public:
    engine::Ref<DRUV_table::Localization::BaseTextFont> _milestoneLevelText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _growthIncreaseText;
    engine::Ref<engine::GameObject> _levelUpStateRoot;
    engine::Ref<engine::AnimationPlayer> _animator;  // the slot's own when unset
    std::string _showStateName = "Show";

    int MilestoneLevel() const { return _milestoneLevel; }

    void Bind(int milestoneLevel, const std::string& growthDescKey, int growthPercent, int currentSoulLevel);
    // Plays the show state from its start, only while the slot and its animator are live.
    void PlayShow();
    void ResolveAnimator();

private:
    int _milestoneLevel = 0;
};

}  // namespace Game::OutGame
