/*
 * Fills one milestone row with its level, growth text and reached mark, and plays its show
 * animation on request. The container binds a slot first and later finds it again by the level
 * stored here.
 */
#include "game/outgame/OutGameHeroEnhanceSlotView.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "game/data/BaseTextFont.h"

namespace Game::OutGame {

void OutGameHeroEnhanceSlotView::Bind(int milestoneLevel, const std::string& growthDescKey, int growthPercent, int currentSoulLevel) {
    _milestoneLevel = milestoneLevel;
    if (auto* text = _milestoneLevelText.get()) text->SetDisplayText(engine::Format("Lv.{0}", milestoneLevel));
    // A blank key empties the text, a percent of zero or less shows the key's text alone, and a
    // positive one such as 15 is passed along as its argument.
    if (auto* text = _growthIncreaseText.get()) {
        if (engine::StringUtil::IsNullOrWhiteSpace(growthDescKey)) text->SetDisplayText("");
        else if (growthPercent <= 0) text->SetText(growthDescKey);
        else text->SetDynamicText(growthDescKey, growthPercent);
    }
    // The level itself counts as reached: milestone 5 is marked at soul 5 but not at 4.
    if (auto* root = _levelUpStateRoot.get()) root->SetActive(currentSoulLevel >= milestoneLevel);
}

// Keeps an animator that is already assigned.
void OutGameHeroEnhanceSlotView::ResolveAnimator() {
    if (!_animator) _animator = GetComponent<engine::AnimationPlayer>();
}

void OutGameHeroEnhanceSlotView::PlayShow() {
    ResolveAnimator();
    engine::AnimationPlayer* animator = _animator.get();
    if (!animator || engine::StringUtil::IsNullOrWhiteSpace(_showStateName)) return;
    if (!isActiveAndEnabled() || !gameObject()->activeInHierarchy() || !animator->isActiveAndEnabled()) return;
    animator->Play(_showStateName, 0, 0.0f);
}

}  // namespace Game::OutGame
