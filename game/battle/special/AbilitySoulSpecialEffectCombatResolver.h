#pragma once
#include <span>
#include <string_view>

#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityDefinition.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulSpecialEffectType.h"
#include "game/data/catalogs/special/SpecialEffectDefinition.h"
#include "game/soulboard/model/hero/HeroCombatTypes.h"

namespace engine {
class Random;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}
namespace Game::InGame::Monster {
class RuntimeMonster;
}

namespace Game::InGame::Battle {

// What the ability souls that reached a hero over the board add up to. Stateless: every query
// is a walk of SpecialEffectCombatResolver over the souls only (each source looked up in the
// soul ability catalog again); a soul that requires a magic hero counts only for one. m is the
// entry's transfer multiplier (0 or less counts as 1).
class AbilitySoulSpecialEffectCombatResolver {
public:
    static constexpr std::string_view BleedStatusSkillId = "AbilitySoul.Bleed.Dot";
    static constexpr std::string_view BleedStatusResourcePathKey = "D_Poison";
    static constexpr std::string_view InvincibleShieldStatusSkillId = "AbilitySoul.Fortress.InvincibleShield";
    static constexpr std::string_view InvincibleShieldStatusResourcePathKey = "B_Shield";

    using Definition = Catalogs::Special::SpecialEffectDefinition;
    using Type = Catalogs::AbilitySoul::AbilitySoulSpecialEffectType;
    // Receives each matching definition with its m.
    using EffectVisitor = void (*)(const Definition& definition, float multiplier, void* state);

    static void AccumulateEffect(const Hero::RuntimeHero* hero, Type type, EffectVisitor visitor, void* state);
    // Sum of P x m over the entries with P > 0.
    static float SumPrimaryValue(const Hero::RuntimeHero* hero, Type type);
    static bool TryResolveAbilitySoulDefinition(const Hero::RuntimeHeroAppliedEffect& applied,
                                                Catalogs::AbilitySoul::AbilitySoulAbilityDefinition& definition);
    // The hero row's Class contains "Magic" (ordinal, any case).
    static bool IsMagicHero(std::string_view heroStringId);

    static float GetHealMaxHpRatioOnBasicAttack(const Hero::RuntimeHero* hero);
    static float GetLifestealRatioOnHit(const Hero::RuntimeHero* hero);
    static float GetBonusCoinPercentPoints(const Hero::RuntimeHero* hero);
    static float SumPartyBonusCoinPercentPoints(std::span<const Hero::RuntimeHero* const> party);
    static float GetReflectDamageRatio(const Hero::RuntimeHero* hero);
    // Sum of ProcChance01 x m, capped at 1.
    static float GetNoCooldownProcChance01(const Hero::RuntimeHero* hero);
    // Largest P x m, capped at 1.
    static float GetReviveHpRatio01(const Hero::RuntimeHero* hero);
    static float GetOutgoingDamageMultiplier(const Hero::RuntimeHero* attacker, const Monster::RuntimeMonster* target,
                                             int foresightMarkedMonsterBattleSlot);
    // 1, or the doubled or halved scale; draws one number only when a chance is above 0.
    static float RollSkillScaleMultiplier(const Hero::RuntimeHero* caster, engine::Random* random);
    static bool TryGetSplashOnKillRatio(const Hero::RuntimeHero* killer, float& splashRatio);
    static bool TryGetExtraChainDamageRatio(const Hero::RuntimeHero* caster, float& chainRatio);
    static bool TryGetBleedOnHitConfig(const Hero::RuntimeHero* attacker, float& attackRatio, float& durationSeconds);
    static bool TryGetInvincibleShieldBelowHealthConfig(const Hero::RuntimeHero* hero, float& thresholdRatio01, float& durationSeconds);
    static float GetFirstSkillPartyAttackCooldownReductionRatio01(const Hero::RuntimeHero* caster);
    static bool TryGetPartyForesightConfig(std::span<const Hero::RuntimeHero* const> party, float& damageBonusPercentPoints);
};

}  // namespace Game::InGame::Battle
