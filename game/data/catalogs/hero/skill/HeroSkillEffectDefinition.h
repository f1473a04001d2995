#pragma once
#include <string>
#include <utility>

#include "game/data/catalogs/CatalogText.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectKind.h"

namespace Game::Catalogs::Hero::Skill {

// What is special about a hero skill, and its numbers. All zero when not found.
struct HeroSkillEffectDefinition {
    std::string SkillStringId;
    HeroSkillEffectKind EffectKind = HeroSkillEffectKind::None;
    bool IgnoreTargetDefense = false;
    int HitCount = 0;
    float PrimaryValue = 0.0f;
    float SecondaryValue = 0.0f;
    int IntValue = 0;

    HeroSkillEffectDefinition() = default;
    // A negative hit count is stored as 0.
    HeroSkillEffectDefinition(std::string skillStringId, HeroSkillEffectKind effectKind, bool ignoreTargetDefense,
                              int hitCount, float primaryValue, float secondaryValue, int intValue)
        : SkillStringId(std::move(skillStringId)),
          EffectKind(effectKind),
          IgnoreTargetDefense(ignoreTargetDefense),
          HitCount(hitCount < 0 ? 0 : hitCount),
          PrimaryValue(primaryValue),
          SecondaryValue(secondaryValue),
          IntValue(intValue) {}

    bool IsDefined() const { return !CatalogText::IsBlank(SkillStringId); }
};

}  // namespace Game::Catalogs::Hero::Skill
