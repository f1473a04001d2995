/*
 * Builds and hands out the units of a battle that has no window. Spawn clears the field, binds
 * hero units to the board's run-time heroes and monster units to run-time monsters the field owns,
 * then registers the field as the monster roster; companions join during the battle from two
 * pools. A unit's Spawned flag decides whether its instance can be found, while IsActive in the
 * instance is cleared when it is returned. Callers hold raw pointers to the instances, so the
 * units stay at fixed addresses, in arrays or behind unique pointers.
 */
#include "game/battle/headless/HeadlessBattleField.h"

#include <cmath>

#include "game/battle/companion/HeroAllyCompanionRuntimeFactory.h"
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"

#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"
#include "game/data/catalogs/monster/MonsterWaveStatCatalog.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

void HeadlessBattleField::Spawn(Core::ISoulBoardRunHost* board, const std::vector<std::string>& monsterStringIds, int waveIndex1Based,
                                const BattleFieldLayout& layout) {
    // Clearing first releases the bridges of the last battle and restarts the companion numbering,
    // so Spawn can be called again on a used field.
    Clear();
    _dieAnimationSeconds = layout.DieAnimationSeconds;
    for (int index = 0; index < MaxHeroes; ++index) {
        Hero::RuntimeHero* hero = board ? board->GetPartyRuntimeHero(index) : nullptr;
        // An empty party place is skipped without closing the gap: with heroes at 0 and 2, index 1
        // stays null.
        if (!hero || !hero->HasId()) continue;
        HeroUnit& unit = _heroes[static_cast<size_t>(index)];
        unit.Spawned = true;
        unit.Instance = BattleUnitInstance{};
        unit.Instance.Position = layout.HeroHomePositions[static_cast<size_t>(index)];
        unit.Instance.DieAnimationSeconds = layout.DieAnimationSeconds;
        unit.Instance.HeroBridge = &unit.Bridge;
        unit.Instance.ViewShowsDead = !hero->IsAlive();
        unit.Bridge.SetUnitPresentation(&unit.Instance, nullptr);
        unit.Bridge.Bind(hero, nullptr);
    }
    // The position in the id list is the battle slot; of seven ids the last two are dropped.
    for (int slot = 0; slot < MaxMonsters && slot < static_cast<int>(monsterStringIds.size()); ++slot) {
        MonsterUnit& unit = _monsters[static_cast<size_t>(slot)];
        unit.Runtime.ConfigureIdentity(monsterStringIds[static_cast<size_t>(slot)], slot);
        if (!unit.Runtime.HasId()) continue;
        const Monster::MonsterCombatStats base = Monster::MonsterCombatStatFactory::CreateBaseStats(unit.Runtime.MonsterStringId());
        Monster::MonsterCombatStats final;
        // When the catalog has no scaled stats for this monster and wave, the base stats are used
        // unscaled.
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
    // Registered last, so a reader of the roster finds the finished slots.
    Core::ISpawnedMonsterRoster::Register(this);
}

// The roster must not keep pointing at a field that is gone.
HeadlessBattleField::~HeadlessBattleField() { Core::ISpawnedMonsterRoster::Withdraw(this); }

std::string_view HeadlessBattleField::SpawnedMonsterStringId(int battleSlotIndex0To4) const {
    if (battleSlotIndex0To4 < 0 || battleSlotIndex0To4 >= MaxMonsters) return {};
    const MonsterUnit& unit = _monsters[static_cast<size_t>(battleSlotIndex0To4)];
    return unit.Spawned ? std::string_view(unit.Runtime.MonsterStringId()) : std::string_view();
}

// Bridges are released before the run-time monsters lose their ids. Companion units go back to
// their pools rather than being deleted, so the next battle reuses them.
void HeadlessBattleField::Clear() {
    Core::ISpawnedMonsterRoster::Withdraw(this);
    for (HeroUnit& unit : _heroes) {
        unit.Spawned = false;
        unit.Bridge.ResetBinding();
    }
    for (MonsterUnit& unit : _monsters) {
        unit.Spawned = false;
        unit.Bridge.ResetBinding();
        unit.Runtime.ClearIdentity();
    }
    for (auto& unit : _heroCompanions) {
        unit->Spawned = false;
        unit->Bridge.ResetBinding();
    }
    for (auto& unit : _monsterCompanions) {
        unit->Spawned = false;
        unit->Bridge.ResetBinding();
        unit->Runtime.ClearIdentity();
    }
    _heroCompanionsSpawned = 0;
    _nextCompanionBattleSlot = FirstCompanionBattleSlot;
    _nextMonsterCompanionBattleSlot = FirstMonsterCompanionBattleSlot;
    _returnedUnitCount = 0;
}

BattleUnitInstance* HeadlessBattleField::GetSpawnedHeroInstance(int index) {
    if (index < 0 || index >= MaxHeroes || !_heroes[static_cast<size_t>(index)].Spawned) return nullptr;
    return &_heroes[static_cast<size_t>(index)].Instance;
}

BattleUnitInstance* HeadlessBattleField::GetSpawnedMonsterInstance(int slot) {
    if (slot < 0 || slot >= MaxMonsters || !_monsters[static_cast<size_t>(slot)].Spawned) return nullptr;
    return &_monsters[static_cast<size_t>(slot)].Instance;
}

// Looks the instance up by address. Wave monsters and monster companions keep Spawned set, so they
// stay bound and are not reused before Clear; a hero summon is unbound and free at once. Party
// heroes are not searched, so returning one gives false.
bool HeadlessBattleField::ReturnSpawnedUnit(BattleUnitInstance* instance) {
    for (MonsterUnit& unit : _monsters) {
        if (unit.Spawned && &unit.Instance == instance) {
            // The run-time monster stays as it is until the next spawn: a late hit still finds it.
            unit.Instance.IsActive = false;
            ++_returnedUnitCount;
            return true;
        }
    }
    for (auto& unit : _monsterCompanions) {
        if (unit->Spawned && &unit->Instance == instance) {
            unit->Instance.IsActive = false;
            ++_returnedUnitCount;
            return true;
        }
    }
    for (auto& unit : _heroCompanions) {
        if (unit->Spawned && &unit->Instance == instance) {
            // Back in the pool: the unit may be handed out again.
            unit->Spawned = false;
            unit->Instance.IsActive = false;
            unit->Bridge.ResetBinding();
            ++_returnedUnitCount;
            return true;
        }
    }
    return false;
}

// Turns the orbit slot's angle into a point in the x-y plane: 0 degrees lies at origin.x + r, 90
// degrees at origin.y + r, and z is kept.
engine::Vector3 HeadlessBattleField::OrbitPosition(engine::Vector3 origin, int orbitIndex) {
    const float degrees = Catalogs::Battle::BattleCompanionRuntimeCatalog::GetSpawnOrbitDegrees(orbitIndex);
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float r = Catalogs::Battle::BattleCompanionRuntimeCatalog::SpawnOrbitRadius;
    return engine::Vector3(origin.x + r * std::cos(radians), origin.y + r * std::sin(radians), origin.z);
}

BattleUnitInstance* HeadlessBattleField::SpawnHeroAllyCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition,
                                                                engine::Vector3 origin, int orbitIndex, float summonerMaxHp,
                                                                float summonerAttack) {
    CompanionUnit* unit = nullptr;
    for (auto& candidate : _heroCompanions) {
        if (!candidate->Spawned) {
            unit = candidate.get();
            break;
        }
    }
    if (!unit) {
        // The vector may move its pointers when it grows, but the units they own stay put, so
        // pointers to instances and bridges remain valid.
        _heroCompanions.push_back(std::make_unique<CompanionUnit>());
        unit = _heroCompanions.back().get();
        unit->Runtime = std::make_unique<Hero::RuntimeHero>();
    }
    // The number goes up even when a unit is reused: a summon in slot 100 that was returned can
    // come back as 101.
    HeroAllyCompanionRuntimeFactory::Configure(*unit->Runtime, definition, _nextCompanionBattleSlot++, summonerMaxHp, summonerAttack);
    unit->Spawned = true;
    unit->Instance = BattleUnitInstance{};
    unit->Instance.Position = OrbitPosition(origin, orbitIndex);
    unit->Instance.DieAnimationSeconds = _dieAnimationSeconds;
    unit->Instance.HeroBridge = &unit->Bridge;
    unit->Bridge.SetUnitPresentation(&unit->Instance, nullptr);
    unit->Bridge.Bind(unit->Runtime.get(), nullptr);
    ++_heroCompanionsSpawned;
    return &unit->Instance;
}

BattleUnitInstance* HeadlessBattleField::SpawnMonsterCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition,
                                                               engine::Vector3 origin, int orbitIndex, float deadMaxHp, float deadAttack) {
    MonsterUnit* free = nullptr;
    for (auto& candidate : _monsterCompanions) {
        if (!candidate->Spawned) {
            free = candidate.get();
            break;
        }
    }
    if (!free) {
        _monsterCompanions.push_back(std::make_unique<MonsterUnit>());
        free = _monsterCompanions.back().get();
    }
    MonsterUnit& unit = *free;
    unit.Runtime.ConfigureIdentity(definition.RuntimeStringId, _nextMonsterCompanionBattleSlot++);
    // A definition without a usable id gives null; the unit stays free for the next request, but
    // the slot number is spent.
    if (!unit.Runtime.HasId()) return nullptr;
    Monster::MonsterCombatStats stats;
    // Health and attack are derived from the dead monster and written through the last two
    // arguments; apart from the cooldown set below, the other stats keep their defaults.
    Catalogs::Battle::BattleCompanionRuntimeCatalog::ResolveCombatStatsFromSummoner(deadMaxHp, deadAttack,
                                                                                    Catalogs::Battle::BattleCompanionRole::MonsterEnemy,
                                                                                    stats.MaxHp, stats.Attack);
    // A cooldown of zero or less becomes 3; 1.5 stays 1.5.
    stats.AttackCooldown = definition.AttackCooldown > 0.0f ? definition.AttackCooldown : 3.0f;
    // The same stats serve as base and final, so no wave scaling is added here.
    unit.Runtime.ApplyCombatData(stats, stats);
    unit.Spawned = true;
    unit.Instance = BattleUnitInstance{};
    unit.Instance.Position = OrbitPosition(origin, orbitIndex);
    unit.Instance.DieAnimationSeconds = _dieAnimationSeconds;
    unit.Instance.MonsterBridge = &unit.Bridge;
    unit.Bridge.Bind(&unit.Runtime, nullptr);
    return &unit.Instance;
}

// Hero summons also have a hero bridge but live in another list, so they give false.
bool HeadlessBattleField::IsPartyHeroInstance(const BattleUnitInstance* instance) const {
    for (const HeroUnit& unit : _heroes) {
        if (unit.Spawned && &unit.Instance == instance) return true;
    }
    return false;
}

}  // namespace Game::InGame::Battle
