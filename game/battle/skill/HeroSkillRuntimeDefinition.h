#pragma once
#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/StringUtil.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectDefinition.h"
#include "game/data/catalogs/hero/skill/HeroSkillTarget.h"

namespace Game::InGame::Hero::Skill {

using Catalogs::Hero::Skill::HeroSkillEffectDefinition;
using Catalogs::Hero::Skill::HeroSkillTarget;

// One hero skill as a battle uses it: its table row, its rule and the cooldown after the
// caster's reductions. A value record: copied into and out of a loadout, never shared.
class HeroSkillRuntimeDefinition {
public:
    HeroSkillRuntimeDefinition() = default;
    // The slot is clamped into 1..3; the state seconds, the add value and the cooldown are
    // raised to at least 0.
    HeroSkillRuntimeDefinition(std::string skillStringId, int skillSlotIndex1To3, HeroSkillTarget target, bool dealsDamage, float addValue,
                               float effectiveCooldownSeconds, bool appliesState, int stateDurationSeconds, std::string resourcePathKey,
                               std::string templatePath, HeroSkillEffectDefinition effect)
        : _skillStringId(std::move(skillStringId)),
          _skillSlotIndex1To3(std::clamp(skillSlotIndex1To3, 1, 3)),
          _target(target),
          _dealsDamage(dealsDamage),
          _addValue(addValue > 0.0f ? addValue : 0.0f),
          _effectiveCooldownSeconds(effectiveCooldownSeconds > 0.0f ? effectiveCooldownSeconds : 0.0f),
          _appliesState(appliesState),
          _stateDurationSeconds(std::max(stateDurationSeconds, 0)),
          _resourcePathKey(std::move(resourcePathKey)),
          _templatePath(std::move(templatePath)),
          _effect(std::move(effect)) {}

    const std::string& SkillStringId() const { return _skillStringId; }
    int SkillSlotIndex1To3() const { return _skillSlotIndex1To3; }
    HeroSkillTarget Target() const { return _target; }
    bool DealsDamage() const { return _dealsDamage; }
    float AddValue() const { return _addValue; }
    float EffectiveCooldownSeconds() const { return _effectiveCooldownSeconds; }
    bool AppliesState() const { return _appliesState; }
    int StateDurationSeconds() const { return _stateDurationSeconds; }
    const std::string& ResourcePathKey() const { return _resourcePathKey; }
    const std::string& TemplatePath() const { return _templatePath; }
    const HeroSkillEffectDefinition& Effect() const { return _effect; }
    bool IsDefined() const { return !engine::StringUtil::IsNullOrWhiteSpace(_skillStringId); }

private:
    std::string _skillStringId;
    int _skillSlotIndex1To3 = 1;
    HeroSkillTarget _target = HeroSkillTarget::None;
    bool _dealsDamage = false;
    float _addValue = 0.0f;
    float _effectiveCooldownSeconds = 0.0f;
    bool _appliesState = false;
    int _stateDurationSeconds = 0;
    std::string _resourcePathKey;
    std::string _templatePath;
    HeroSkillEffectDefinition _effect;
};

}  // namespace Game::InGame::Hero::Skill
