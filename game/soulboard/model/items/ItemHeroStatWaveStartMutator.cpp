/*
 * Turns equipped item ids into changes of a hero's final combat stats. One path walks the run
 * host's id list and mutates the hero once per id; the per-kind switch is also called directly by
 * the wave-start observer in ItemLifeObservers.cpp, for a single kind. Both build on whatever the
 * stats already hold, so applying the same item twice without a rebuild in between stacks its
 * bonus.
 */
#include "game/soulboard/model/items/ItemHeroStatWaveStartMutator.h"

#include <string>

#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/catalogs/monster/MonsterCombatMetaCatalog.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/data/core/ISpawnedMonsterRoster.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Items {

using Catalogs::Item::InGameItemEffectKind;
using Catalogs::Item::ItemRuntimeCatalog;

void ItemHeroStatWaveStartMutator::ApplyEquippedWaveStartStatBonuses(Hero::RuntimeHero* hero, Core::ISoulBoardRunHost* runHost) {
    if (!hero || !runHost) return;
    for (const std::string& id : runHost->EquippedItemStringIds()) {
        const InGameItemEffectKind kind = ItemRuntimeCatalog::ResolveEffectKind(id);
        if (kind == InGameItemEffectKind::Unknown) continue;
        // The kind is captured by value. Known kinds without a stat effect still pass through
        // here, but the switch leaves the stats as they are.
        hero->MutateFinalCombatStats([kind](Hero::HeroCombatStats& stats) { ApplyWaveStartStatBonus(stats, kind); });
    }
}

void ItemHeroStatWaveStartMutator::ApplyWaveStartStatBonus(Hero::HeroCombatStats& stats, InGameItemEffectKind kind) {
    switch (kind) {
        case InGameItemEffectKind::SwiftAmulet:
            // A cooldown of zero or below is left alone. Together with TranscendenceStone the
            // factors multiply: 1.0 becomes 1.0 * 0.9 * 0.7 = 0.63.
            if (stats.AttackCooldown > 0.0f) stats.AttackCooldown *= 0.9f;
            break;
        case InGameItemEffectKind::TrainingTome:
            stats.Attack *= 1.15f;
            break;
        case InGameItemEffectKind::NimbleStone:
            stats.CooldownReductionPercentPoints += static_cast<float>(ItemRuntimeCatalog::NimbleStoneSkillCooldownReductionPercent);
            break;
        case InGameItemEffectKind::RagePotion:
            // The boss check runs at the moment of application, so a boss that joins the roster
            // later does not bring the bonus. With TrainingTome as well, 100 attack becomes 100 *
            // 1.15 * 1.3 = 149.5.
            if (IsBossBattleActive()) stats.Attack *= 1.3f;
            break;
        case InGameItemEffectKind::SteelSkin:
            stats.MaxHp *= 1.5f;
            break;
        case InGameItemEffectKind::ElementGem:
            // Added, not scaled: a chance of 0.05 becomes 0.15.
            stats.CritChance += 0.1f;
            break;
        case InGameItemEffectKind::AmplificationOrb:
            stats.CritDamageMultiplier *= 1.4f;
            break;
        case InGameItemEffectKind::TranscendenceStone:
            stats.CooldownReductionPercentPoints += static_cast<float>(ItemRuntimeCatalog::TranscendenceStoneCooldownReductionPercent);
            if (stats.AttackCooldown > 0.0f) stats.AttackCooldown *= 0.7f;
            break;
        default:
            break;
    }
}

bool ItemHeroStatWaveStartMutator::IsBossBattleActive() {
    const Core::ISpawnedMonsterRoster* roster = Core::ISpawnedMonsterRoster::Current();
    if (!roster) return false;
    for (int slot = 0; slot < Core::ISpawnedMonsterRoster::MaxBattleSlots; ++slot) {
        const std::string_view id = roster->SpawnedMonsterStringId(slot);
        if (id.empty()) continue;
        // Declared inside the loop so that one monster's boss flag cannot carry over to the next
        // slot.
        Catalogs::Monster::MonsterCombatMeta meta;
        Catalogs::Monster::MonsterCombatMetaCatalog::TryGetDefinition(id, meta);
        if (meta.IsBoss) return true;
    }
    return false;
}

}  // namespace Game::InGame::Items
