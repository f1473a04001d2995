/*
 * Builds the run-time hero that stands for a summon on the hero side. Create allocates the hero
 * and passes it to Configure, which derives the stats, sets the identity and then applies the
 * stats; the caller owns the returned hero. Health and attack come from the summoner, the cooldown
 * from the definition, and the rest are fixed neutral values.
 */
#include "game/battle/companion/HeroAllyCompanionRuntimeFactory.h"

#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using Catalogs::Battle::BattleCompanionDefinition;

Hero::HeroCombatStats HeroAllyCompanionRuntimeFactory::CreateCombatStats(const BattleCompanionDefinition& definition, float summonerMaxHp,
                                                                         float summonerAttack) {
    Hero::HeroCombatStats stats;
    // The catalog writes health and attack straight into stats through its last two arguments; the
    // definition has no say in them.
    Catalogs::Battle::BattleCompanionRuntimeCatalog::ResolveCombatStatsFromSummoner(summonerMaxHp, summonerAttack,
                                                                                    Catalogs::Battle::BattleCompanionRole::HeroAlly, stats.MaxHp,
                                                                                    stats.Attack);
    // A zero or negative cooldown in the definition falls back to 3 seconds, so the summon always
    // gets a positive attack interval.
    stats.AttackCooldown = definition.AttackCooldown > 0.0f ? definition.AttackCooldown : 3.0f;
    stats.CritChance = 0.0f;
    // Multipliers are neutral at 1, not 0: a factor of 0 would cancel whatever it scales.
    stats.CritDamageMultiplier = 1.0f;
    stats.DamageReductionRatio = 0.0f;
    stats.HealingReceivedMultiplier = 1.0f;
    stats.SkillCooldownReductionSeconds = 0.0f;
    stats.CooldownReductionPercentPoints = 0.0f;
    return stats;
}

void HeroAllyCompanionRuntimeFactory::Configure(Hero::RuntimeHero& hero, const BattleCompanionDefinition& definition,
                                                int companionBattleSlotIndex, float summonerMaxHp, float summonerAttack) {
    const Hero::HeroCombatStats stats = CreateCombatStats(definition, summonerMaxHp, summonerAttack);
    hero.ConfigureCompanionIdentity(definition.RuntimeStringId, companionBattleSlotIndex);
    // The same stats serve as base and final values, so the summon starts with no difference
    // between the two.
    hero.ApplyCombatData(stats, stats, nullptr);
}

std::unique_ptr<Hero::RuntimeHero> HeroAllyCompanionRuntimeFactory::Create(const BattleCompanionDefinition& definition,
                                                                          int companionBattleSlotIndex, float summonerMaxHp, float summonerAttack) {
    auto hero = std::make_unique<Hero::RuntimeHero>();
    Configure(*hero, definition, companionBattleSlotIndex, summonerMaxHp, summonerAttack);
    return hero;
}

}  // namespace Game::InGame::Battle
