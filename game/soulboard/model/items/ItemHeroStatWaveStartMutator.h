#pragma once
#include "game/data/catalogs/item/InGameItemEffectKind.h"
#include "game/soulboard/model/hero/HeroCombatTypes.h"

namespace Game::Core {
class ISoulBoardRunHost;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Items {

// The stat bonuses of the equipped stat items, applied to freshly rebuilt hero stats.
class ItemHeroStatWaveStartMutator {
public:
    // One mutation per equipped id of a known kind, in equip order.
    static void ApplyEquippedWaveStartStatBonuses(Hero::RuntimeHero* hero, Core::ISoulBoardRunHost* runHost);
    // The stat effect of the eight stat kinds; every other kind leaves the stats unchanged.
    static void ApplyWaveStartStatBonus(Hero::HeroCombatStats& stats, Catalogs::Item::InGameItemEffectKind kind);
    // A boss stands among the wave's spawned monsters (battle slots 0..4).
    static bool IsBossBattleActive();
};

}  // namespace Game::InGame::Items
