#pragma once
#include <string>
#include <utility>

#include "game/data/catalogs/CatalogText.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectKind.h"
#include "game/data/catalogs/monster/skill/MonsterSkillEffectKind.h"

namespace Game::Catalogs::Monster::Skill {

// What a monster skill does, the status it leaves on heroes, and its numbers. All zero when
// not found.
struct MonsterSkillEffectDefinition {
    std::string SkillStringId;
    MonsterSkillEffectKind EffectKind = MonsterSkillEffectKind::None;
    Hero::Skill::HeroSkillEffectKind StatusEffectKind = Hero::Skill::HeroSkillEffectKind::None;
    float PrimaryValue = 0.0f;
    float SecondaryValue = 0.0f;
    int IntValue = 0;

    MonsterSkillEffectDefinition() = default;
    // A negative int value is stored as 0.
    MonsterSkillEffectDefinition(std::string skillStringId, MonsterSkillEffectKind effectKind,
                                 Hero::Skill::HeroSkillEffectKind statusEffectKind, float primaryValue,
                                 float secondaryValue, int intValue)
        : SkillStringId(std::move(skillStringId)),
          EffectKind(effectKind),
          StatusEffectKind(statusEffectKind),
          PrimaryValue(primaryValue),
          SecondaryValue(secondaryValue),
          IntValue(intValue < 0 ? 0 : intValue) {}

    bool IsDefined() const { return !CatalogText::IsBlank(SkillStringId); }
};

}  // namespace Game::Catalogs::Monster::Skill
