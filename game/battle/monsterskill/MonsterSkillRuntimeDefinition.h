/*
 * Holds the values of one monster skill after they have been read from the tables, so that casting
 * code does not go back to the row. The constructor clamps the numbers, but the fields are public
 * and a later write is not checked.
 */
#pragma once
#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/StringUtil.h"
#include "game/data/catalogs/monster/skill/MonsterSkillEffectDefinition.h"
#include "game/data/catalogs/monster/skill/MonsterSkillTarget.h"

namespace Game::InGame::Monster::Skill {

// One monster skill as the battle casts it (a value record).
struct MonsterSkillRuntimeDefinition {
    // Also decides whether the record exists: a blank id means undefined, whatever the other
    // fields hold.
    std::string SkillStringId;
    Catalogs::Monster::Skill::MonsterSkillTarget Target = Catalogs::Monster::Skill::MonsterSkillTarget::None;
    float Value = 0.0f;
    float SkillCooldownSeconds = 0.0f;
    bool AppliesState = false;
    // Whole seconds, read together with AppliesState. At 0 the code that reads it falls back to
    // its default of 2 s.
    int StateDurationSeconds = 0;
    std::string ResourcePathKey;
    std::string TemplatePath;
    Catalogs::Monster::Skill::MonsterSkillEffectDefinition Effect;

    // Gives the undefined record used for empty slots and failed lookups.
    MonsterSkillRuntimeDefinition() = default;
    // Value, cooldown and duration are kept >= 0.
    MonsterSkillRuntimeDefinition(std::string skillStringId, Catalogs::Monster::Skill::MonsterSkillTarget target, float value,
                                  float cooldownSeconds, bool appliesState, int stateDurationSeconds, std::string resourcePathKey,
                                  std::string templatePath, Catalogs::Monster::Skill::MonsterSkillEffectDefinition effect)
        : SkillStringId(std::move(skillStringId)),
          Target(target),
          Value(std::max(value, 0.0f)),
          SkillCooldownSeconds(std::max(cooldownSeconds, 0.0f)),
          AppliesState(appliesState),
          StateDurationSeconds(std::max(stateDurationSeconds, 0)),
          ResourcePathKey(std::move(resourcePathKey)),
          TemplatePath(std::move(templatePath)),
          Effect(std::move(effect)) {}

    bool IsDefined() const { return !engine::StringUtil::IsNullOrWhiteSpace(SkillStringId); }
    // Looks at the target alone; the effect kind is not consulted, nor is whether the record is
    // defined.
    bool IsSoulBoardOnly() const { return Target == Catalogs::Monster::Skill::MonsterSkillTarget::Ui; }
};

}  // namespace Game::InGame::Monster::Skill
