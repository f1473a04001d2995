#pragma once
#include <string_view>

#include "game/data/catalogs/hero/HeroClassAbilityDefinition.h"
#include "game/data/catalogs/hero/HeroClassSpecialEffectType.h"
#include "game/soulboard/model/hero/HeroCombatTypes.h"

namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Battle {

// What the hero class specials that reached a hero over the board add up to. Stateless: every
// query walks the hero's applied effects (special channel only) and looks each source up in the
// class ability catalog again; m is the entry's transfer multiplier (0 or less counts as 1).
class HeroClassSpecialEffectCombatResolver {
public:
    static constexpr std::string_view CurseOnSkillHitStatusSkillId = "Curse.Debuff";
    static constexpr std::string_view CurseOnSkillHitStatusResourcePathKey = "D_Curse";
    static constexpr int DefaultCurseDurationSeconds = 4;

    // Sum of P x m over the matching entries with P > 0; never below 0.
    static float SumSpecialEffectPrimaryValue(const Hero::RuntimeHero* hero, Catalogs::Hero::HeroClassSpecialEffectType type);
    static float GetHealMaxHpRatioOnSkillCast(const Hero::RuntimeHero* hero);
    static float GetLifestealRatioOnHit(const Hero::RuntimeHero* hero);
    static float GetBonusCoinPercentPoints(const Hero::RuntimeHero* hero);
    // Stacks per hit = sum of round(P x m) (ties to even, only roundings above 0); duration = the
    // largest DurationSeconds among the entries that added stacks (0 or less counts as 4).
    static bool TryGetCurseOnSkillHitConfig(const Hero::RuntimeHero* hero, int& stacksPerHit, float& durationSeconds);
    // Spawn count = sum of round(P x m); max alive = the largest round(S) (3 when S <= 0).
    static bool TryGetSummonOnSkillUseConfig(const Hero::RuntimeHero* hero, int& spawnCount, int& maxAlive);
    static bool TryResolveHeroClassAbility(const Hero::RuntimeHeroAppliedEffect& applied, Catalogs::Hero::HeroClassAbilityDefinition& definition);
};

}  // namespace Game::InGame::Battle
