#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/field/IBattleUnitSpawner.h"
#include "game/data/catalogs/battle/BattleCompanionDefinition.h"

namespace engine {
class Camera;
class GameObject;
struct Template;
}
namespace Game::InGame::Hero {
class InGameHeroRuntimeBridge;
}
namespace Game::InGame::Monster {
class InGameMonsterRuntimeBridge;
class RuntimeMonster;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Battle {

class InGameBattleFieldPositionLayout;
class InGameBattlePresentation;
class InGameBattleUnit;

// Owns every unit instance on the battle field: decides the coming wave's monsters, loads unit
// templates, takes instances from the object pool, places them at the HUD's slot anchors,
// binds them to their run-time units, sorts them by depth and gives them back.
class InGameBattleUnitSpawnManager : public engine::Component, public IBattleUnitSpawner {
public:
    static constexpr int HeroSlotCount = 3;
    static constexpr int PartyHeroSlotCount = 3;
    static constexpr int MonsterSlotCount = 5;
    static constexpr int CompanionMonsterSlotBase = 100;

    enum class PoolCategory : int { Hero = 0, Monster = 1 };

    struct PooledSpawnRecord {
        std::string Key;
        engine::Ref<engine::GameObject> Instance;
        PoolCategory Category = PoolCategory::Hero;
        int SlotIndex = 0;
    };
    static bool IsPartyHeroSlot(const PooledSpawnRecord& record) {
        return record.Category == PoolCategory::Hero && record.SlotIndex < PartyHeroSlotCount;
    }
    static bool IsBattleCompanionSlot(const PooledSpawnRecord& record) { return record.SlotIndex >= CompanionMonsterSlotBase; }
    static bool IsWaveMonster(const PooledSpawnRecord& record) {
        return record.Category == PoolCategory::Monster && record.SlotIndex >= 0 && record.SlotIndex < MonsterSlotCount;
    }
    static bool IsWaveOpponent(const PooledSpawnRecord& record) {
        return record.Category == PoolCategory::Monster || record.SlotIndex >= PartyHeroSlotCount;
    }

    // Scene references.
    engine::Ref<InGameBattleFieldPositionLayout> _fieldPositionLayout;
    // Where the spawned units report their animations (and the bridges their alive state).
    engine::Ref<InGameBattlePresentation> _presentation;

    InGameBattleUnitSpawnManager();
    ~InGameBattleUnitSpawnManager() override;
    InGameBattleFieldPositionLayout* FieldPositionLayout() const { return _fieldPositionLayout.get(); }

    void OnDisable() override;

    // IBattleUnitSource.
    BattleUnitInstance* GetSpawnedHeroInstance(int partyIndex0To2) override;
    BattleUnitInstance* GetSpawnedMonsterInstance(int battleSlotIndex0To4) override;
    bool ReturnSpawnedUnit(BattleUnitInstance* instance) override;
    bool IsPartyHeroInstance(const BattleUnitInstance* instance) const override;

    // IBattleUnitSpawner.
    void ForceFieldLayoutUpdate() override;
    void SpawnConfiguredUnits() override;
    void BindPartyHeroRuntimeViews(SoulBoard::SoulBoardRuntime* board) override;
    void SchedulePrepareEditFieldAfterLayout(SoulBoard::SoulBoardRuntime* board) override;
    bool HasSpawnedWaveOpponents() const override;
    void RestoreAllPartyHeroHomePositions() override;
    void RestoreAllMainWaveMonsterHomePositions() override;
    void RefreshPersistedMainWaveMonsterWorldPositions() { RestoreAllMainWaveMonsterHomePositions(); }
    void ClearAllPersistedStatusEffectPanels() override;
    void ReturnAllSpawnedUnits() override;
    void ReturnSpawnedWaveOpponents() override;
    void ReturnSpawnedBattleCompanions() override;
    engine::Event<>& EditFieldPrepared() override { return OnEditFieldPrepared; }

    void PrepareEditField(SoulBoard::SoulBoardRuntime* board);
    void ScheduleSpawnConfiguredUnits();
    void SpawnConfiguredHeroes();
    void SyncHeroSlotLayoutForCurrentParty();
    void SyncPlannedMonsterSlotLayout();
    void ReturnSpawnedPartyHeroes();
    bool ReturnSpawnedUnit(engine::GameObject* instance);

    engine::GameObject* GetSpawnedHeroObject(int partySlot) const;
    engine::GameObject* GetSpawnedMonsterObject(int monsterSlot) const;
    bool HasPersistedMainWaveMonsters() const;
    static Hero::InGameHeroRuntimeBridge* TryGetHeroRuntimeBridge(engine::GameObject* instance);
    static Monster::InGameMonsterRuntimeBridge* TryGetMonsterRuntimeBridge(engine::GameObject* instance);

    // A summoned companion at a world position (its stats from the summoner's): a hero-side
    // summon bound to a fresh run-time summon, or a monster companion to a fresh run-time monster.
    engine::GameObject* SpawnBattleCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition, engine::Vector3 worldPosition,
                                             float summonerMaxHp, float summonerAttack);
    // The battle's summons and splits, on their orbit slot around the origin.
    BattleUnitInstance* SpawnHeroAllyCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition, engine::Vector3 origin,
                                               int orbitIndex, float summonerMaxHp, float summonerAttack) override;
    BattleUnitInstance* SpawnMonsterCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition, engine::Vector3 origin,
                                              int orbitIndex, float deadMaxHp, float deadAttack) override;
    // origin + 0.5 x (cos a, sin a) for the orbit angle of the order index.
    static engine::Vector3 PickOrderedOrbitPosition(engine::Vector3 origin, int slotOrderIndex);

    // The coming wave's monster ids (built once per wave, slot, seed, wave count and stage).
    bool EnsureWaveMonsterSpawnListBuilt();
    const std::vector<std::string>& RolledMonsterStringIds() const { return _rolledMonsterStringIds; }
    const std::vector<PooledSpawnRecord>& SpawnedRecords() const { return _spawnedRecords; }
    int NextCompanionMonsterSlot() const { return _nextCompanionMonsterSlot; }

    const engine::Template* LoadHeroTemplateByStringId(const std::string& id) const;
    const engine::Template* LoadMonsterTemplateByStringId(const std::string& id) const;

    engine::Event<> OnEditFieldPrepared;

private:
    const engine::Template* ResolveHeroTemplateForSlot(int slot);
    const engine::Template* ResolveMonsterTemplateByStringId(const std::string& id);
    bool TryResolveSlotWorldPosition(bool hero, int slot, engine::Vector3& worldPosition) const;
    const engine::Camera* ResolveCamera() const;
    SoulBoard::SoulBoardRuntime* ResolveSoulBoardRuntime();
    engine::GameObject* SpawnFromPool(const engine::Template* tmpl, engine::Vector3 worldPosition, PoolCategory category, int slotIndex);
    void EnsurePartyHeroesSpawned();
    void EnsureWaveMonstersSpawnedForEdit();
    void SpawnConfiguredMonsters();
    void SpawnMonster(int index, const engine::Template* tmpl, const std::string& id);
    void BindWaveMonster(engine::GameObject* instance, const std::string& id, int slot);
    void PlaceHome(engine::GameObject* instance, bool hero, int slot);
    void ReturnRecord(const PooledSpawnRecord& record);
    template <class Pred>
    void ReturnWhere(Pred pred);
    Monster::RuntimeMonster* CreateRuntimeMonster();
    void ReleaseUnboundRuntimeMonsters();
    void ClearPendingWaveResume();
    engine::Routine PrepareEditFieldAfterLayoutRoutine();
    engine::Routine SpawnConfiguredUnitsAfterLayoutRoutine();
    static std::string ResolveIdFromInstanceName(const std::string& given, const engine::GameObject* instance);
    int ResolveRunSeed();
    int ResolveMaxWaveCount() const;
    std::string ResolveMonsterStageKey();
    bool TryBuildWaveMonsterSpawnList(std::vector<std::string>& list, int wave, int slot, int fixedMonsterCount);

    std::vector<PooledSpawnRecord> _spawnedRecords;
    std::unordered_map<std::string, const engine::Template*> _heroTemplateCache;
    std::unordered_map<std::string, const engine::Template*> _monsterTemplateCache;
    std::vector<std::string> _rolledMonsterStringIds;
    int _cachedMonsterSpawnWaveIndex = -1;
    int _cachedMonsterSpawnSlotIndex = -1;
    int _cachedMonsterSpawnRunSeed = 0;
    int _cachedMonsterSpawnMaxWaveCount = 0;
    std::string _cachedMonsterStageKey;
    bool _hasCachedMonsterSpawnList = false;
    int _nextCompanionMonsterSlot = CompanionMonsterSlotBase;
    engine::Coroutine _scheduledSpawnRoutine;
    engine::Coroutine _scheduledEditFieldPrepareRoutine;
    engine::Ref<SoulBoard::SoulBoardRuntime> _pendingEditFieldBindRuntime;
    engine::Ref<SoulBoard::SoulBoardRuntime> _cachedSoulBoardRuntime;
    // The run-time monsters bound to instances; one no instance is bound to any more is freed
    // only when no battle can still hold it (at the next edit-field preparation).
    std::vector<std::unique_ptr<Monster::RuntimeMonster>> _runtimeMonsters;
    std::vector<std::unique_ptr<Hero::RuntimeHero>> _runtimeSummons;
    // Battle identities of this wave's companions: summons from 100 up, splits after the wave's
    // five monster slots, as the headless field numbers them.
    int _nextHeroSummonIdentitySlot = 100;
    int _nextMonsterCompanionIdentitySlot = MonsterSlotCount;
};

}  // namespace Game::InGame::Battle
