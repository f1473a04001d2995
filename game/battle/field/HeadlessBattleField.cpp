/*
 * Sets up a wave's units without a window and answers the battle's questions about them. Spawn
 * clears the field, then fills fixed hero and monster slots from the board's party and the list of
 * monster ids. Heroes are borrowed from the board, whereas each monster's run-time state lives in
 * its slot, so the instance pointers handed out point into this object and keep their address from
 * wave to wave. A slot's Spawned flag decides whether its instance can be found.
 */
#include "game/battle/field/HeadlessBattleField.h"

#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"
#include "game/data/catalogs/monster/MonsterWaveStatCatalog.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

void HeadlessBattleField::Spawn(Core::ISoulBoardRunHost* board, const std::vector<std::string>& monsterStringIds, int waveIndex1Based,
                                const BattleFieldLayout& layout) {
    Clear();
    for (int index = 0; index < MaxHeroes; ++index) {
        // Without a board no heroes spawn, but the monsters still do.
        Hero::RuntimeHero* hero = board ? board->GetPartyRuntimeHero(index) : nullptr;
        // A skipped hero leaves a gap rather than moving the others up: if only index 1 is
        // missing, the hero at index 2 still takes home position 2.
        if (!hero || !hero->HasId()) continue;
        HeroUnit& unit = _heroes[static_cast<size_t>(index)];
        unit.Spawned = true;
        // A fresh instance drops what the last wave left behind, such as the inactive flag, the
        // dead view and a running die clock.
        unit.Instance = BattleUnitInstance{};
        unit.Instance.Position = layout.HeroHomePositions[static_cast<size_t>(index)];
        unit.Instance.DieAnimationSeconds = layout.DieAnimationSeconds;
        unit.Instance.HeroBridge = &unit.Bridge;
        // A hero may enter the wave already dead, so the view starts out matching it.
        unit.Instance.ViewShowsDead = !hero->IsAlive();
        unit.Bridge.SetUnitPresentation(&unit.Instance, nullptr);
        unit.Bridge.Bind(hero, nullptr);
    }
    // Ids beyond MaxMonsters are ignored, and a shorter list leaves the remaining slots empty.
    for (int slot = 0; slot < MaxMonsters && slot < static_cast<int>(monsterStringIds.size()); ++slot) {
        MonsterUnit& unit = _monsters[static_cast<size_t>(slot)];
        unit.Runtime.ConfigureIdentity(monsterStringIds[static_cast<size_t>(slot)], slot);
        if (!unit.Runtime.HasId()) continue;
        const Monster::MonsterCombatStats base = Monster::MonsterCombatStatFactory::CreateBaseStats(unit.Runtime.MonsterStringId());
        Monster::MonsterCombatStats final;
        // When the catalog has no scaled stats for this wave, the base stats serve as the final
        // ones, replacing anything the failed call may have written.
        if (!Catalogs::Monster::MonsterWaveStatCatalog::TryGetScaledStats(unit.Runtime.MonsterStringId(), waveIndex1Based, base, final)) {
            final = base;
        }
        unit.Runtime.ApplyCombatData(base, final);
        unit.Spawned = true;
        unit.Instance = BattleUnitInstance{};
        unit.Instance.Position = layout.MonsterHomePositions[static_cast<size_t>(slot)];
        unit.Instance.DieAnimationSeconds = layout.DieAnimationSeconds;
        unit.Instance.MonsterBridge = &unit.Bridge;
        unit.Bridge.Bind(&unit.Runtime, nullptr);
    }
}

void HeadlessBattleField::Clear() {
    for (HeroUnit& unit : _heroes) {
        unit.Spawned = false;
        unit.Bridge.ResetBinding();
    }
    for (MonsterUnit& unit : _monsters) {
        unit.Spawned = false;
        // The bridge lets go before the monster it is bound to loses its identity.
        unit.Bridge.ResetBinding();
        unit.Runtime.ClearIdentity();
    }
    _returnedUnitCount = 0;
}

BattleUnitInstance* HeadlessBattleField::GetSpawnedHeroInstance(int index) {
    if (index < 0 || index >= MaxHeroes || !_heroes[static_cast<size_t>(index)].Spawned) return nullptr;
    return &_heroes[static_cast<size_t>(index)].Instance;
}

// A returned monster is still found here, because returning it clears IsActive but not Spawned.
BattleUnitInstance* HeadlessBattleField::GetSpawnedMonsterInstance(int slot) {
    if (slot < 0 || slot >= MaxMonsters || !_monsters[static_cast<size_t>(slot)].Spawned) return nullptr;
    return &_monsters[static_cast<size_t>(slot)].Instance;
}

// The match is by address and covers monsters only: a hero's instance, a foreign pointer or null
// gives false and changes nothing.
bool HeadlessBattleField::ReturnSpawnedUnit(BattleUnitInstance* instance) {
    for (MonsterUnit& unit : _monsters) {
        if (unit.Spawned && &unit.Instance == instance) {
            // The run-time monster stays as it is until the next spawn: a late hit still finds it.
            unit.Instance.IsActive = false;
            ++_returnedUnitCount;
            return true;
        }
    }
    return false;
}

bool HeadlessBattleField::IsPartyHeroInstance(const BattleUnitInstance* instance) const {
    for (const HeroUnit& unit : _heroes) {
        if (unit.Spawned && &unit.Instance == instance) return true;
    }
    return false;
}

}  // namespace Game::InGame::Battle
