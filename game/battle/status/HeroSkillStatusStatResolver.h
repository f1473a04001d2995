#pragma once
#include <span>
#include <string_view>

#include "game/battle/status/HeroSkillStatusCombatFlags.h"
#include "game/battle/status/HeroSkillStatusInstance.h"
#include "game/battle/status/HeroSkillStatusUnitKey.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectDefinition.h"
#include "game/data/catalogs/monster/MonsterCombatTypes.h"
#include "game/soulboard/model/hero/HeroCombatTypes.h"

namespace Game::InGame::Hero {
class RuntimeHero;
}
namespace Game::InGame::Monster {
class RuntimeMonster;
}

namespace Game::InGame::Hero::Skill {

class HeroSkillStatusEffectTracker;
using Catalogs::Hero::Skill::HeroSkillEffectDefinition;

// Folds a unit's active statuses into its final stats and combat flags. Every flush starts from
// the unit's status baseline, so statuses never compound across frames.
class HeroSkillStatusStatResolver {
public:
    static constexpr float CurseDotDamagePerStack = 2.0f;
    static constexpr float CurseExecuteBossHpRatio = 0.5f;

    static HeroSkillStatusCombatFlags FlushHero(RuntimeHero* hero, const HeroSkillStatusEffectTracker* tracker,
                                                HeroSkillStatusUnitKey key, std::span<HeroSkillStatusInstance> buffer);
    static HeroSkillStatusCombatFlags FlushMonster(Monster::RuntimeMonster* monster, const HeroSkillStatusEffectTracker* tracker,
                                                   HeroSkillStatusUnitKey key, std::span<HeroSkillStatusInstance> buffer,
                                                   int permanentAttackBonusPercentPoints);

    // The hero skill catalog's definition of the status id; else, for a monster skill, one from
    // its row and effect (the row's value first, the status's own kind first); else one with the
    // status's own kind and all values 0.
    static HeroSkillEffectDefinition ResolveStatusEffectDefinition(const HeroSkillStatusInstance& status);
    static void ApplyHeroStatus(HeroCombatStats& stats, HeroSkillStatusCombatFlags& flags, const HeroSkillStatusInstance& status,
                                const HeroSkillEffectDefinition& effect);
    static void ApplyMonsterStatus(Monster::MonsterCombatStats& stats, HeroSkillStatusCombatFlags& flags,
                                   const HeroSkillStatusInstance& status, const HeroSkillEffectDefinition& effect);

    static float CombineEvasionChance(float current, float percentPoints);
    static void ApplyCooldownSlow(HeroSkillStatusCombatFlags& flags, float percentPoints);
    static void ApplyCooldownHaste(HeroSkillStatusCombatFlags& flags, float percentPoints);
    static void ApplySkillCooldownSlow(HeroSkillStatusCombatFlags& flags, float percentPoints);
    static void ApplySkillCooldownHaste(HeroSkillStatusCombatFlags& flags, float percentPoints);
    static void ApplyPoisonDot(HeroSkillStatusCombatFlags& flags, int stackCountOverride);

    static float GetCurseDotDamage(const HeroSkillStatusCombatFlags& flags);
    static float GetPoisonDotDamage(const HeroSkillStatusCombatFlags& flags);
    static float GetFocusDotDamagePerSecond(const HeroSkillStatusCombatFlags& flags);
    static float GetCurseExecuteDamage(float maxHp, bool isBoss, const HeroSkillStatusCombatFlags& flags, int stackThreshold,
                                       float bossHpRatio);

    // The status was left by a hero skill (the hero skill catalog knows its id).
    static bool IsPartySkillStatus(std::string_view id);

private:
    static void ApplyNoneHeroStatus(HeroCombatStats& stats, HeroSkillStatusCombatFlags& flags, std::string_view id, float p);
    static void ApplyNoneMonsterStatus(Monster::MonsterCombatStats& stats, HeroSkillStatusCombatFlags& flags, std::string_view id,
                                       float p, float s);
};

}  // namespace Game::InGame::Hero::Skill
