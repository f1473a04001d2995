#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/field/IBattleUnitSource.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/core/ISpawnedMonsterRoster.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::Core {
class ISoulBoardRunHost;
}

namespace Game::InGame::Battle {

// The field of a battle without a window: the party's and the wave's unit instances at their
// layout positions, each with its bridge (and no widgets), and the wave's run-time monsters.
// While spawned it is the registered roster of the wave's monsters.
class HeadlessBattleField final : public IBattleUnitSource, public Core::ISpawnedMonsterRoster {
public:
    static constexpr int MaxHeroes = 3;
    static constexpr int MaxMonsters = 5;

    HeadlessBattleField() = default;
    HeadlessBattleField(const HeadlessBattleField&) = delete;
    HeadlessBattleField& operator=(const HeadlessBattleField&) = delete;
    ~HeadlessBattleField() override;

    // Places the board's party heroes and up to five monsters of the given ids (stats scaled for
    // the wave) at the layout's home positions.
    void Spawn(Core::ISoulBoardRunHost* board, const std::vector<std::string>& monsterStringIds, int waveIndex1Based,
               const BattleFieldLayout& layout);
    void Clear();

    BattleUnitInstance* GetSpawnedHeroInstance(int partyIndex0To2) override;
    BattleUnitInstance* GetSpawnedMonsterInstance(int battleSlotIndex0To4) override;
    bool ReturnSpawnedUnit(BattleUnitInstance* instance) override;
    bool IsPartyHeroInstance(const BattleUnitInstance* instance) const override;
    std::string_view SpawnedMonsterStringId(int battleSlotIndex0To4) const override;
    // Summons from companion slot 100 up and splits from battle slot 5 up, each on its orbit
    // slot around the origin; their units are kept (and reused) until the field is cleared.
    BattleUnitInstance* SpawnHeroAllyCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition, engine::Vector3 origin,
                                               int orbitIndex, float summonerMaxHp, float summonerAttack) override;
    BattleUnitInstance* SpawnMonsterCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition, engine::Vector3 origin,
                                              int orbitIndex, float deadMaxHp, float deadAttack) override;
    static constexpr int FirstCompanionBattleSlot = 100;
    static constexpr int FirstMonsterCompanionBattleSlot = MaxMonsters;
    int SpawnedHeroCompanionCount() const { return _heroCompanionsSpawned; }

    Monster::RuntimeMonster& MonsterRuntime(int slot) { return _monsters[static_cast<size_t>(slot)].Runtime; }
    int ReturnedUnitCount() const { return _returnedUnitCount; }

private:
    struct HeroUnit {
        bool Spawned = false;
        BattleUnitInstance Instance;
        Hero::InGameHeroRuntimeBridge Bridge;
    };
    struct MonsterUnit {
        bool Spawned = false;
        BattleUnitInstance Instance;
        Monster::InGameMonsterRuntimeBridge Bridge;
        Monster::RuntimeMonster Runtime;
    };
    struct CompanionUnit {
        bool Spawned = false;
        BattleUnitInstance Instance;
        Hero::InGameHeroRuntimeBridge Bridge;
        std::unique_ptr<Hero::RuntimeHero> Runtime;
    };
    static engine::Vector3 OrbitPosition(engine::Vector3 origin, int orbitIndex);
    std::array<HeroUnit, MaxHeroes> _heroes;
    std::array<MonsterUnit, MaxMonsters> _monsters;
    std::vector<std::unique_ptr<CompanionUnit>> _heroCompanions;
    std::vector<std::unique_ptr<MonsterUnit>> _monsterCompanions;
    int _heroCompanionsSpawned = 0;
    int _nextCompanionBattleSlot = FirstCompanionBattleSlot;
    int _nextMonsterCompanionBattleSlot = FirstMonsterCompanionBattleSlot;
    float _dieAnimationSeconds = 0.5f;
    int _returnedUnitCount = 0;
};

}  // namespace Game::InGame::Battle
