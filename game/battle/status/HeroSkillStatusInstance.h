#pragma once
#include <string>
#include <utility>

#include "game/data/catalogs/hero/skill/HeroSkillEffectKind.h"

namespace Game::InGame::Hero::Skill {

using Catalogs::Hero::Skill::HeroSkillEffectKind;

// One timed status on a unit. The constructor keeps the record sound: stacks at least 1, times
// at least 0 and the total never below the time left.
struct HeroSkillStatusInstance {
    static constexpr float MinActiveSeconds = 0.001f;

    std::string SkillStringId;
    std::string ResourcePathKey;
    float RemainingSeconds = 0.0f;
    float TotalSeconds = 0.0f;
    HeroSkillEffectKind EffectKind = HeroSkillEffectKind::None;
    int StackCount = 1;

    HeroSkillStatusInstance() = default;
    HeroSkillStatusInstance(std::string skillStringId, std::string resourcePathKey, float remainingSeconds, float totalSeconds,
                            HeroSkillEffectKind effectKind, int stackCount)
        : SkillStringId(std::move(skillStringId)),
          ResourcePathKey(std::move(resourcePathKey)),
          RemainingSeconds(remainingSeconds < 0.0f ? 0.0f : remainingSeconds),
          TotalSeconds(totalSeconds < 0.0f ? 0.0f : totalSeconds),
          EffectKind(effectKind),
          StackCount(stackCount < 2 ? 1 : stackCount) {
        if (TotalSeconds < RemainingSeconds) TotalSeconds = RemainingSeconds;
    }

    // Active: an id that is not blank and more than 0.001 s left.
    bool IsDefined() const;
    HeroSkillStatusInstance WithRemainingSeconds(float seconds) const {
        return {SkillStringId, ResourcePathKey, seconds, TotalSeconds, EffectKind, StackCount};
    }
    HeroSkillStatusInstance WithStackCount(int stacks) const {
        return {SkillStringId, ResourcePathKey, RemainingSeconds, TotalSeconds, EffectKind, stacks};
    }
};

}  // namespace Game::InGame::Hero::Skill
