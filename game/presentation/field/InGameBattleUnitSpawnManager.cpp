/*
 * Fills the battle field with pooled party heroes, wave monsters and companions, and takes them
 * back. Ids from the party or the rolled wave list become templates, slot anchors become world
 * positions, and SpawnFromPool joins the two and adds a record; lookups, bindings, home restores
 * and returns all work from those records. Wave monsters and summons get run-time objects this
 * manager owns, while their bridges are handed plain pointers to them. Anchors must be laid out
 * before they are read, which is why the Schedule methods wait for the layout before they prepare
 * or spawn.
 */
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/companion/HeroAllyCompanionRuntimeFactory.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/MonsterData.h"
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"
#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"
#include "game/data/catalogs/monster/MonsterWaveStatCatalog.h"
#include "game/data/core/ExplorationPathMapQueries.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameWaveIndexResolver.h"
#include "game/data/core/InRunState.h"
#include "game/presentation/field/BattleCompanionSpawnService.h"
#include "game/presentation/field/InGameBattleFieldPositionLayout.h"
#include "game/presentation/field/InGameBattlePresentation.h"
#include "game/presentation/field/InGameBattleUnit.h"
#include "game/presentation/field/InGameBattleUnitDepthSort.h"
#include "game/presentation/widgets/InGameBattleUnitView.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/view/BattleWorldPositionUtil.h"
#include "game/soulboard/view/InGameCameraManager.h"
#include "game/uikit/ObjectPoolManager.h"

namespace Game::InGame::Battle {

using engine::StringUtil;
using DRUV_Field::ObjectPoolManager;

namespace {

// The root is asked before its children, so a template may carry the component on either. Callers
// pass lookup results straight in and test the returned pointer instead.
InGameBattleUnit* UnitOf(engine::GameObject* instance) {
    if (!engine::IsAlive(instance)) return nullptr;
    if (auto* unit = instance->GetComponent<InGameBattleUnit>()) return unit;
    return instance->GetComponentInChildren<InGameBattleUnit>(true);
}

InGameBattleUnitView* ViewOf(engine::GameObject* instance) {
    if (!engine::IsAlive(instance)) return nullptr;
    if (auto* view = instance->GetComponent<InGameBattleUnitView>()) return view;
    return instance->GetComponentInChildren<InGameBattleUnitView>(true);
}

// Null outside a run, so each caller tests it and falls back or does nothing.
Core::InRunState* RunState() {
    Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance();
    return root ? root->RunState() : nullptr;
}

}  // namespace

InGameBattleUnitSpawnManager::InGameBattleUnitSpawnManager() {
    // These sizes are starting capacity and no limit; companions can push the records past eight.
    _spawnedRecords.reserve(8);
    _heroTemplateCache.reserve(3);
    _monsterTemplateCache.reserve(5);
    _rolledMonsterStringIds.reserve(5);
}

InGameBattleUnitSpawnManager::~InGameBattleUnitSpawnManager() = default;

void InGameBattleUnitSpawnManager::OnDisable() {
    // The routines are stopped before the units go back, since one that resumed later would fill
    // the field again.
    _scheduledSpawnRoutine.Stop();
    _scheduledSpawnRoutine = {};
    _scheduledEditFieldPrepareRoutine.Stop();
    _scheduledEditFieldPrepareRoutine = {};
    _pendingEditFieldBindRuntime.reset();
    ReturnAllSpawnedUnits();
}

// --- Lookups ---------------------------------------------------------------------------------

engine::GameObject* InGameBattleUnitSpawnManager::GetSpawnedHeroObject(int partySlot) const {
    // Hero-side companions share this category and differ from the party by their slot numbers
    // alone, which count up from CompanionMonsterSlotBase. A record with an empty reference is
    // passed over, so a later record of the same slot can still be found.
    for (const PooledSpawnRecord& record : _spawnedRecords) {
        if (record.Category == PoolCategory::Hero && record.SlotIndex == partySlot && record.Instance) return record.Instance.get();
    }
    return nullptr;
}

engine::GameObject* InGameBattleUnitSpawnManager::GetSpawnedMonsterObject(int monsterSlot) const {
    for (const PooledSpawnRecord& record : _spawnedRecords) {
        if (record.Category == PoolCategory::Monster && record.SlotIndex == monsterSlot && record.Instance) return record.Instance.get();
    }
    return nullptr;
}

BattleUnitInstance* InGameBattleUnitSpawnManager::GetSpawnedHeroInstance(int partyIndex0To2) {
    InGameBattleUnit* unit = UnitOf(GetSpawnedHeroObject(partyIndex0To2));
    return unit ? &unit->Instance() : nullptr;
}

BattleUnitInstance* InGameBattleUnitSpawnManager::GetSpawnedMonsterInstance(int battleSlotIndex0To4) {
    InGameBattleUnit* unit = UnitOf(GetSpawnedMonsterObject(battleSlotIndex0To4));
    return unit ? &unit->Instance() : nullptr;
}

bool InGameBattleUnitSpawnManager::IsPartyHeroInstance(const BattleUnitInstance* instance) const {
    // FromInstance answers null for a record whose unit was destroyed, so an old pointer from the
    // battle ends here as "not a party hero".
    InGameBattleUnit* unit = InGameBattleUnit::FromInstance(instance);
    if (!unit) return false;
    // The newest record of the object decides, and its slot tells a party hero from a summoned
    // one.
    for (auto it = _spawnedRecords.rbegin(); it != _spawnedRecords.rend(); ++it) {
        if (it->Instance.get() == unit->gameObject()) return IsPartyHeroSlot(*it);
    }
    return false;
}

bool InGameBattleUnitSpawnManager::HasSpawnedWaveOpponents() const {
    return std::any_of(_spawnedRecords.begin(), _spawnedRecords.end(), [](const PooledSpawnRecord& r) { return IsWaveOpponent(r); });
}

bool InGameBattleUnitSpawnManager::HasPersistedMainWaveMonsters() const {
    // One monster in a main slot is enough. The callers then move the remaining monsters home
    // instead of spawning, so a wave that has already lost some is not filled up again.
    for (int slot = 0; slot < MonsterSlotCount; ++slot) {
        if (GetSpawnedMonsterObject(slot)) return true;
    }
    return false;
}

Hero::InGameHeroRuntimeBridge* InGameBattleUnitSpawnManager::TryGetHeroRuntimeBridge(engine::GameObject* instance) {
    InGameBattleUnit* unit = UnitOf(instance);
    return unit ? unit->HeroBridge() : nullptr;
}

Monster::InGameMonsterRuntimeBridge* InGameBattleUnitSpawnManager::TryGetMonsterRuntimeBridge(engine::GameObject* instance) {
    InGameBattleUnit* unit = UnitOf(instance);
    return unit ? unit->MonsterBridge() : nullptr;
}

SoulBoard::SoulBoardRuntime* InGameBattleUnitSpawnManager::ResolveSoulBoardRuntime() {
    // The scene is searched while the cache is empty; PrepareEditField replaces the cached board
    // with the one it is given.
    if (!_cachedSoulBoardRuntime) _cachedSoulBoardRuntime = engine::World::FindFirstObjectByType<SoulBoard::SoulBoardRuntime>();
    return _cachedSoulBoardRuntime.get();
}

// --- Positions -------------------------------------------------------------------------------

const engine::Camera* InGameBattleUnitSpawnManager::ResolveCamera() const {
    // The camera manager's camera comes first, and the engine's main camera stands in when there
    // is no manager or it has no camera yet.
    if (InGameCameraManager* manager = InGameCameraManager::Instance()) {
        if (engine::Camera* camera = manager->MainCamera()) return camera;
    }
    return engine::Camera::main();
}

bool InGameBattleUnitSpawnManager::TryResolveSlotWorldPosition(bool hero, int slot, engine::Vector3& worldPosition) const {
    // The slot's anchor is a UI rectangle, turned into a point on the battle plane through the
    // camera. The result is good only if the canvases are laid out by now. On false the position
    // must not be used; that happens with no layout, no anchor for the slot or a failed
    // conversion.
    InGameBattleFieldPositionLayout* layout = _fieldPositionLayout.get();
    if (!layout) return false;
    engine::RectTransform* anchor = nullptr;
    if (!(hero ? layout->TryGetHeroAnchor(slot, anchor) : layout->TryGetMonsterAnchor(slot, anchor))) return false;
    return BattleWorldPositionUtil::TryRectTransformToBattlePlane(anchor, ResolveCamera(), worldPosition);
}

void InGameBattleUnitSpawnManager::ForceFieldLayoutUpdate() { engine::Canvas::ForceUpdateCanvases(); }

void InGameBattleUnitSpawnManager::PlaceHome(engine::GameObject* instance, bool hero, int slot) {
    engine::Vector3 position;
    // Without a resolvable anchor the unit stays where it is, rotation and depth included.
    if (!TryResolveSlotWorldPosition(hero, slot, position)) return;
    if (InGameBattleUnit* unit = UnitOf(instance)) {
        // PlaceAt also moves the battle's record. Moving the transform alone would not last, as
        // the unit's LateUpdate puts it back on the record.
        unit->PlaceAt(position);
    } else {
        instance->transform()->SetPosition(position);
    }
    instance->transform()->SetRotationZ(0.0f);
    // The draw order comes from y, so a unit moved to another height needs it computed again.
    InGameBattleUnitDepthSort::ApplySpawnDepth(instance->transform(), position.y, !hero);
}

// --- Templates -------------------------------------------------------------------------------

const engine::Template* InGameBattleUnitSpawnManager::LoadHeroTemplateByStringId(const std::string& rawId) const {
    if (StringUtil::IsNullOrWhiteSpace(rawId)) return nullptr;
    const std::string id = StringUtil::Trim(rawId);
    // The path built from the id is tried first and needs no table. Only when it yields nothing is
    // the hero's data row read, and that needs an initialized data manager. Each way of failing
    // after that logs its own warning and gives null.
    if (const engine::Template* tmpl = engine::Resources::LoadTemplate(DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_Player, id)))
        return tmpl;
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->IsInitialized()) {
        engine::Log::Warning("[InGameBattleUnitSpawnManager] 영웅 프리팹을 찾지 못했습니다: " + id);
        return nullptr;
    }
    const auto row = data->GetDataByStringId<DRUV_table::Data::HeroData>(id);
    if (!row || StringUtil::IsNullOrWhiteSpace(row->PrefabPath)) {
        engine::Log::Warning("[InGameBattleUnitSpawnManager] HeroData 행 또는 프리팹 경로가 없습니다: " + id);
        return nullptr;
    }
    const std::string path = StringUtil::Trim(row->PrefabPath);
    if (const engine::Template* tmpl = engine::Resources::LoadTemplate(path)) return tmpl;
    engine::Log::Warning("[InGameBattleUnitSpawnManager] 영웅 프리팹 경로를 불러오지 못했습니다: " + path);
    return nullptr;
}

const engine::Template* InGameBattleUnitSpawnManager::LoadMonsterTemplateByStringId(const std::string& rawId) const {
    if (StringUtil::IsNullOrWhiteSpace(rawId)) return nullptr;
    const std::string id = StringUtil::Trim(rawId);
    // Same order as for heroes, with one more attempt at the end. If the row's column holds a bare
    // name such as "Wolf", loading "Wolf" itself is tried first and then the monster path
    // formatted with "Wolf".
    if (const engine::Template* tmpl = engine::Resources::LoadTemplate(DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_Monster, id)))
        return tmpl;
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->IsInitialized()) {
        engine::Log::Warning("[InGameBattleUnitSpawnManager] 몬스터 프리팹을 찾지 못했습니다: " + id);
        return nullptr;
    }
    const auto row = data->GetDataByStringId<DRUV_table::Data::MonsterData>(id);
    if (!row || StringUtil::IsNullOrWhiteSpace(row->PrefabPath)) {
        engine::Log::Warning("[InGameBattleUnitSpawnManager] MonsterData 행 또는 프리팹 경로가 없습니다: " + id);
        return nullptr;
    }
    const std::string path = StringUtil::Trim(row->PrefabPath);
    if (const engine::Template* tmpl = engine::Resources::LoadTemplate(path)) return tmpl;
    // A bare name in the column is a template of the monster folder.
    if (const engine::Template* tmpl = engine::Resources::LoadTemplate(DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_Monster, path)))
        return tmpl;
    engine::Log::Warning("[InGameBattleUnitSpawnManager] 몬스터 프리팹 경로를 불러오지 못했습니다: " + path);
    return nullptr;
}

const engine::Template* InGameBattleUnitSpawnManager::ResolveHeroTemplateForSlot(int slot) {
    SoulBoard::SoulBoardRuntime* board = ResolveSoulBoardRuntime();
    const std::vector<std::string>* ids = board ? board->SessionPartyHeroStringIds() : nullptr;
    // A party list shorter than the hero slots is normal: with two ids, slot 2 has no template and
    // stays empty.
    if (!ids || slot < 0 || slot >= static_cast<int>(ids->size())) return nullptr;
    if (StringUtil::IsNullOrWhiteSpace((*ids)[static_cast<size_t>(slot)])) return nullptr;
    const std::string id = StringUtil::Trim((*ids)[static_cast<size_t>(slot)]);
    // The key is the trimmed hero id and not the slot, so a hero who changes places in the party
    // still finds the template.
    if (const auto it = _heroTemplateCache.find(id); it != _heroTemplateCache.end() && it->second) return it->second;
    const engine::Template* tmpl = LoadHeroTemplateByStringId(id);
    // Only hits are stored. An id that failed to load is tried, and warned about, again on the
    // next call.
    if (tmpl) _heroTemplateCache[id] = tmpl;
    return tmpl;
}

const engine::Template* InGameBattleUnitSpawnManager::ResolveMonsterTemplateByStringId(const std::string& rawId) {
    if (StringUtil::IsNullOrWhiteSpace(rawId)) return nullptr;
    const std::string id = StringUtil::Trim(rawId);
    // Keyed by the trimmed id, so " Wolf" and "Wolf" share one entry.
    if (const auto it = _monsterTemplateCache.find(id); it != _monsterTemplateCache.end() && it->second) return it->second;
    const engine::Template* tmpl = LoadMonsterTemplateByStringId(id);
    if (tmpl) _monsterTemplateCache[id] = tmpl;
    return tmpl;
}

// --- Spawning --------------------------------------------------------------------------------

engine::GameObject* InGameBattleUnitSpawnManager::SpawnFromPool(const engine::Template* tmpl, engine::Vector3 worldPosition,
                                                                PoolCategory category, int slotIndex) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) {
        engine::Log::Warning("[InGameBattleUnitSpawnManager] ObjectPoolManager.Instance가 null입니다.");
        return nullptr;
    }
    if (!tmpl) return nullptr;
    // The side and the template name form the pool key: a monster template named "Wolf" gives
    // "Monster:Wolf". The record keeps the key because ReturnRecord must hand the instance back
    // under the same one.
    const std::string key = engine::Format("{0}:{1}", category == PoolCategory::Monster ? "Monster" : "Hero", tmpl->name);
    engine::GameObject* instance = category == PoolCategory::Monster ? pool->GetMonster(key, tmpl) : pool->GetUnit(key, tmpl);
    if (!instance) return nullptr;
    InGameBattleUnit* unit = UnitOf(instance);
    if (unit) {
        // Placing through the unit writes the battle's record too, so the first LateUpdate does
        // not drag the instance back to where its last use ended.
        unit->PlaceAt(worldPosition);
    } else {
        instance->transform()->SetPosition(worldPosition);
    }
    instance->transform()->SetRotationZ(0.0f);
    // A pooled instance can still carry its last life. The binding, the dead flag and the death
    // timer are reset before anyone looks the unit up, so a reused unit does not start as a dead
    // one. Callers must bind it after this call, as a binding made earlier would be lost.
    if (unit) {
        if (Hero::InGameHeroRuntimeBridge* bridge = unit->HeroBridge()) bridge->ResetBinding();
        if (Monster::InGameMonsterRuntimeBridge* bridge = unit->MonsterBridge()) bridge->ResetBinding();
        unit->Instance().ViewShowsDead = false;
        unit->Instance().DieAnimationRemaining = -1.0f;
    }
    if (InGameBattleUnitView* view = ViewOf(instance)) {
        // The reset has to come before PlaySpawn, otherwise it would act on the spawn animation
        // just started.
        view->ResetPresentation();
        view->PlaySpawn();
    }
    InGameBattleUnitDepthSort::ApplySpawnDepth(instance->transform(), worldPosition.y, category == PoolCategory::Monster);
    // The record is added last, so a spawn that failed above leaves nothing to look up or return.
    // Every unit handed out from here on is on record until one of the return methods removes it.
    _spawnedRecords.push_back(PooledSpawnRecord{key, instance, category, slotIndex});
    return instance;
}

void InGameBattleUnitSpawnManager::SyncHeroSlotLayoutForCurrentParty() {
    InGameBattleFieldPositionLayout* layout = _fieldPositionLayout.get();
    SoulBoard::SoulBoardRuntime* board = ResolveSoulBoardRuntime();
    if (layout && board) layout->RefreshHeroParentObjects(board->SessionPartyHeroStringIds());
}

void InGameBattleUnitSpawnManager::SyncPlannedMonsterSlotLayout() {
    InGameBattleFieldPositionLayout* layout = _fieldPositionLayout.get();
    if (!layout) return;
    // Building the list now is no wasted roll: it is cached, so the later spawn uses the same ids
    // these slots are laid out for. If no list can be built, the planned count is 0.
    const int planned = EnsureWaveMonsterSpawnListBuilt() ? static_cast<int>(_rolledMonsterStringIds.size()) : 0;
    layout->RefreshMonsterParentObjects(std::min(MonsterSlotCount, planned));
}

void InGameBattleUnitSpawnManager::EnsurePartyHeroesSpawned() {
    for (int slot = 0; slot < HeroSlotCount; ++slot) {
        // An occupied slot keeps its unit and is just moved home, whichever hero the party now
        // lists there. To show another hero in the slot, the old unit must be returned first.
        if (engine::GameObject* existing = GetSpawnedHeroObject(slot)) {
            PlaceHome(existing, true, slot);
            continue;
        }
        const engine::Template* tmpl = ResolveHeroTemplateForSlot(slot);
        engine::Vector3 position;
        // A slot without a template or position is skipped and the others keep their numbers.
        if (!tmpl || !TryResolveSlotWorldPosition(true, slot, position)) continue;
        SpawnFromPool(tmpl, position, PoolCategory::Hero, slot);
    }
}

void InGameBattleUnitSpawnManager::SpawnConfiguredHeroes() {
    // Unlike EnsurePartyHeroesSpawned, this does not look for units already in the slots. The
    // party must have been returned before, or a slot gets a second record that the lookups, which
    // stop at the first match, do not reach.
    for (int slot = 0; slot < HeroSlotCount; ++slot) {
        const engine::Template* tmpl = ResolveHeroTemplateForSlot(slot);
        engine::Vector3 position;
        if (!tmpl || !TryResolveSlotWorldPosition(true, slot, position)) continue;
        SpawnFromPool(tmpl, position, PoolCategory::Hero, slot);
    }
}

void InGameBattleUnitSpawnManager::BindPartyHeroRuntimeViews(SoulBoard::SoulBoardRuntime* board) {
    if (!board) return;
    for (int slot = 0; slot < HeroSlotCount; ++slot) {
        Hero::RuntimeHero* hero = board->GetPartyRuntimeHero(slot);
        engine::GameObject* instance = GetSpawnedHeroObject(slot);
        // Slots are bound one by one, so an empty party place or a hero that was not spawned does
        // not hinder the rest.
        if (!hero || !hero->HasId() || !instance) continue;
        InGameBattleUnit* unit = UnitOf(instance);
        Hero::InGameHeroRuntimeBridge* bridge = unit ? unit->HeroBridge() : nullptr;
        if (!bridge) {
            engine::Log::Warning("[InGameBattleUnitSpawnManager] 영웅 프리팹에 InGameHeroRuntimeBridge가 없습니다: " + instance->name);
            continue;
        }
        // The unit's record and the presentation are set before Bind, here as for summoned heroes;
        // keep that order.
        bridge->SetUnitPresentation(&unit->Instance(), _presentation.get());
        bridge->Bind(hero, nullptr);
    }
}

Monster::RuntimeMonster* InGameBattleUnitSpawnManager::CreateRuntimeMonster() {
    // The manager owns the monster and the bridge is given the bare pointer. Since each one is
    // allocated by itself, growth of the list does not move it and pointers given out earlier stay
    // valid.
    _runtimeMonsters.push_back(std::make_unique<Monster::RuntimeMonster>());
    return _runtimeMonsters.back().get();
}

void InGameBattleUnitSpawnManager::ReleaseUnboundRuntimeMonsters() {
    // Works in two passes: first gather the run-time objects that recorded units still hold, then
    // delete the rest. Anyone else who kept a pointer to a deleted one would be left with a
    // dangling pointer, so this must not run while a battle may still use fallen monsters.
    std::vector<const Monster::RuntimeMonster*> bound;
    for (const PooledSpawnRecord& record : _spawnedRecords) {
        if (Monster::InGameMonsterRuntimeBridge* bridge = TryGetMonsterRuntimeBridge(record.Instance.get())) {
            if (bridge->GetRuntimeMonster()) bound.push_back(bridge->GetRuntimeMonster());
        }
    }
    std::erase_if(_runtimeMonsters, [&bound](const std::unique_ptr<Monster::RuntimeMonster>& monster) {
        return std::find(bound.begin(), bound.end(), monster.get()) == bound.end();
    });
    // Party heroes turn up in this list as well, which does no harm: the sweep below goes through
    // the summons alone, and party heroes belong to the board.
    std::vector<const Hero::RuntimeHero*> boundHeroes;
    for (const PooledSpawnRecord& record : _spawnedRecords) {
        if (Hero::InGameHeroRuntimeBridge* bridge = TryGetHeroRuntimeBridge(record.Instance.get())) {
            if (bridge->GetRuntimeHero()) boundHeroes.push_back(bridge->GetRuntimeHero());
        }
    }
    std::erase_if(_runtimeSummons, [&boundHeroes](const std::unique_ptr<Hero::RuntimeHero>& hero) {
        return std::find(boundHeroes.begin(), boundHeroes.end(), hero.get()) == boundHeroes.end();
    });
}

// A given id wins. Otherwise the object's name serves, less one "(Clone)" at its end: "Wolf
// (Clone)" becomes "Wolf", with the blank before the bracket trimmed too. Without either, the
// result is empty and callers leave the unit unbound.
std::string InGameBattleUnitSpawnManager::ResolveIdFromInstanceName(const std::string& given, const engine::GameObject* instance) {
    if (!StringUtil::IsNullOrWhiteSpace(given)) return StringUtil::Trim(given);
    if (!instance) return {};
    std::string name = StringUtil::Trim(instance->name);
    constexpr std::string_view clone = "(Clone)";
    // The length is tested first because the subtraction is unsigned and would wrap around for a
    // name shorter than the suffix.
    if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0) {
        name.erase(name.size() - clone.size());
    }
    return StringUtil::TrimEnd(name);
}

void InGameBattleUnitSpawnManager::BindWaveMonster(engine::GameObject* instance, const std::string& givenId, int slot) {
    InGameBattleUnit* unit = instance ? instance->GetComponent<InGameBattleUnit>() : nullptr;
    Monster::InGameMonsterRuntimeBridge* bridge = unit ? unit->MonsterBridge() : nullptr;
    if (!bridge) return;
    const std::string id = ResolveIdFromInstanceName(givenId, instance);
    if (id.empty()) {
        bridge->ResetBinding();
        return;
    }
    const Monster::MonsterCombatStats base = Monster::MonsterCombatStatFactory::CreateBaseStats(id);
    Monster::MonsterCombatStats final;
    // The base stats are scaled for the current wave. When the catalog has no scaled stats to
    // give, the monster fights with its base values.
    if (!Catalogs::Monster::MonsterWaveStatCatalog::TryGetScaledStats(id, Core::InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based(),
                                                                     base, final)) {
        final = base;
    }
    // Each binding gets a new run-time monster. The one of an earlier binding stays in the list,
    // still valid, until ReleaseUnboundRuntimeMonsters finds that no unit holds it.
    Monster::RuntimeMonster* monster = CreateRuntimeMonster();
    monster->ConfigureIdentity(id, slot);
    // Both sets are handed over, the unscaled and the scaled one.
    monster->ApplyCombatData(base, final);
    bridge->Bind(monster, nullptr);
}

void InGameBattleUnitSpawnManager::SpawnMonster(int index, const engine::Template* tmpl, const std::string& id) {
    engine::Vector3 position;
    // A monster without a template or an anchor leaves its slot empty; the following ones do not
    // move up.
    if (!tmpl || !TryResolveSlotWorldPosition(false, index, position)) return;
    engine::GameObject* instance = SpawnFromPool(tmpl, position, PoolCategory::Monster, index);
    if (instance) BindWaveMonster(instance, id, index);
}

void InGameBattleUnitSpawnManager::SpawnConfiguredMonsters() {
    InGameBattleFieldPositionLayout* layout = _fieldPositionLayout.get();
    if (!EnsureWaveMonsterSpawnListBuilt()) {
        // With nothing to spawn the monster slots are refreshed to zero, so none stays laid out
        // from an earlier wave.
        if (layout) layout->RefreshMonsterParentObjects(0);
        engine::Log::Warning("[InGameBattleUnitSpawnManager] 몬스터 스폰 목록을 구성하지 못했습니다. 웨이브·DevTester 설정을 확인하세요.");
        return;
    }
    // Ids beyond the available slots are dropped from the end of the list.
    const int count = std::min(MonsterSlotCount, static_cast<int>(_rolledMonsterStringIds.size()));
    if (layout) layout->RefreshMonsterParentObjects(count);
    // The slot anchors of containers just switched on are laid out before they are read.
    engine::Canvas::ForceUpdateCanvases();
    // The loop works on a copy, so it does not depend on the member list, which the next rebuild
    // clears.
    const std::vector<std::string> ids(_rolledMonsterStringIds.begin(), _rolledMonsterStringIds.begin() + count);
    for (int index = 0; index < count; ++index) {
        SpawnMonster(index, ResolveMonsterTemplateByStringId(ids[static_cast<size_t>(index)]), ids[static_cast<size_t>(index)]);
    }
}

void InGameBattleUnitSpawnManager::EnsureWaveMonstersSpawnedForEdit() {
    if (HasPersistedMainWaveMonsters()) {
        RestoreAllMainWaveMonsterHomePositions();
        return;
    }
    // No main slot is filled at this point, but opponents in other slots may be left over. They go
    // back first, so the new wave starts on a field without them.
    ReturnSpawnedWaveOpponents();
    SpawnConfiguredMonsters();
}

void InGameBattleUnitSpawnManager::ClearPendingWaveResume() {
    if (Core::InRunState* state = RunState()) state->PendingWaveResumeAfterRevive = false;
}

void InGameBattleUnitSpawnManager::PrepareEditField(SoulBoard::SoulBoardRuntime* board) {
    // Done first, because the hero templates below are resolved through the cached board.
    if (board) _cachedSoulBoardRuntime = board;
    if (InGameBattleFieldPositionLayout* layout = _fieldPositionLayout.get(); layout && board) {
        layout->RefreshHeroParentObjects(board->SessionPartyHeroStringIds());
    }
    // No battle runs in Edit: run-time monsters no instance holds any more can go.
    ReleaseUnboundRuntimeMonsters();
    // Heroes are spawned before they are bound, since binding looks up each slot's instance and
    // spawning clears the bridge. Heroes already standing are bound again as well.
    EnsurePartyHeroesSpawned();
    if (board) BindPartyHeroRuntimeViews(board);
    EnsureWaveMonstersSpawnedForEdit();
    // Listeners are told last, when heroes and monsters stand in their places and are bound.
    OnEditFieldPrepared.Invoke();
}

void InGameBattleUnitSpawnManager::SchedulePrepareEditFieldAfterLayout(SoulBoard::SoulBoardRuntime* board) {
    // A routine needs an active, enabled component to run on, so a request made while inactive is
    // dropped and not kept for later.
    if (!isActiveAndEnabled() || !gameObject()->activeInHierarchy() || !board) return;
    // A second request before the first has run replaces its board and starts the wait anew, so
    // several requests in a row end in one preparation with the latest board.
    _pendingEditFieldBindRuntime = board;
    _scheduledEditFieldPrepareRoutine.Stop();
    _scheduledEditFieldPrepareRoutine = StartCoroutine(PrepareEditFieldAfterLayoutRoutine());
}

engine::Routine InGameBattleUnitSpawnManager::PrepareEditFieldAfterLayoutRoutine() {
    // The first wait gives pending changes a frame to settle. Then the slot containers are
    // switched for the party and the planned wave, and the second wait together with the forced
    // canvas update lays them out before PrepareEditField reads any anchor.
    co_await engine::NextFrame();
    SoulBoard::SoulBoardRuntime* board = _pendingEditFieldBindRuntime.get();
    if (InGameBattleFieldPositionLayout* layout = _fieldPositionLayout.get(); layout && board) {
        layout->RefreshHeroParentObjects(board->SessionPartyHeroStringIds());
    }
    SyncPlannedMonsterSlotLayout();
    co_await engine::EndOfFrame();
    engine::Canvas::ForceUpdateCanvases();
    // The handle is cleared before the work. PrepareEditField ends by calling listeners, and if
    // one of them schedules again, clearing afterwards would wipe out the new routine's handle.
    _scheduledEditFieldPrepareRoutine = {};
    // The board is fetched again, as it may have gone during the wait. PrepareEditField accepts
    // null and then binds no heroes.
    board = _pendingEditFieldBindRuntime.get();
    _pendingEditFieldBindRuntime.reset();
    PrepareEditField(board);
}

void InGameBattleUnitSpawnManager::SpawnConfiguredUnits() {
    // Each battle numbers its companions' identities afresh.
    _nextHeroSummonIdentitySlot = CompanionMonsterSlotBase;
    // The record slot counter _nextCompanionMonsterSlot is left running here, so companions still
    // on record and new ones do not share a slot. It restarts when the companions are returned.
    _nextMonsterCompanionIdentitySlot = MonsterSlotCount;
    SyncHeroSlotLayoutForCurrentParty();
    // Monsters already in the main slots, for instance those prepared in Edit, are kept with their
    // bindings and moved home. Otherwise leftovers are returned and the wave is spawned. Both ways
    // clear the pending resume mark.
    if (HasPersistedMainWaveMonsters()) {
        RestoreAllMainWaveMonsterHomePositions();
        ClearPendingWaveResume();
    } else {
        ClearPendingWaveResume();
        ReturnSpawnedWaveOpponents();
        SpawnConfiguredMonsters();
    }
    // This places the heroes and does not bind them. A newly spawned hero has an empty bridge
    // until BindPartyHeroRuntimeViews is called.
    EnsurePartyHeroesSpawned();
}

void InGameBattleUnitSpawnManager::ScheduleSpawnConfiguredUnits() {
    if (!isActiveAndEnabled() || !gameObject()->activeInHierarchy()) return;
    // Stopping the earlier routine keeps two requests close together from spawning twice.
    _scheduledSpawnRoutine.Stop();
    _scheduledSpawnRoutine = StartCoroutine(SpawnConfiguredUnitsAfterLayoutRoutine());
}

engine::Routine InGameBattleUnitSpawnManager::SpawnConfiguredUnitsAfterLayoutRoutine() {
    co_await engine::NextFrame();
    // The monster slots are switched here, a layout pass ahead of the spawn that reads their
    // anchors.
    SyncPlannedMonsterSlotLayout();
    co_await engine::EndOfFrame();
    engine::Canvas::ForceUpdateCanvases();
    // Cleared before spawning, so a new request made during the spawn keeps its own handle.
    _scheduledSpawnRoutine = {};
    SpawnConfiguredUnits();
}

// --- The coming wave's monsters --------------------------------------------------------------

int InGameBattleUnitSpawnManager::ResolveRunSeed() {
    // A seed of 0 counts as not set. The run's seed comes first, then the session record's, then
    // 1: a run with 0 and a record with 42 give 42.
    if (Core::InRunState* state = RunState(); state && state->RunSeed != 0) return state->RunSeed;
    SoulBoard::SoulBoardRuntime* board = ResolveSoulBoardRuntime();
    if (const auto record = board ? board->SessionBootstrap() : nullptr; record && record->RunSeed != 0) return record->RunSeed;
    return 1;
}

int InGameBattleUnitSpawnManager::ResolveMaxWaveCount() const {
    const Core::InRunState* state = RunState();
    // A path map without a positive wave count is treated like no map at all, and 10 is used.
    if (state && state->PathMap && state->PathMap->MaxWaveCount > 0) return state->PathMap->MaxWaveCount;
    return 10;
}

std::string InGameBattleUnitSpawnManager::ResolveMonsterStageKey() {
    std::shared_ptr<Core::InGameSessionBootstrap> record;
    if (Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance()) record = root->SessionBootstrap();
    if (!record) {
        // The session record normally comes from the run root; the board in the scene is the
        // second source, for when there is no root or it has no record.
        if (SoulBoard::SoulBoardRuntime* board = engine::World::FindFirstObjectByType<SoulBoard::SoulBoardRuntime>()) record = board->SessionBootstrap();
    }
    // A missing or blank stage id becomes "Stage_01", the number 1 padded to two digits. The
    // catalog then turns the stage id into the key used for monsters.
    std::string stage = record && !StringUtil::IsNullOrWhiteSpace(record->StageStringId) ? record->StageStringId : engine::Format("Stage_{0:D2}", 1);
    return Catalogs::InGame::InGameStageBackgroundCatalog::ResolveMonsterStageKeyFromStringId(stage);
}

bool InGameBattleUnitSpawnManager::EnsureWaveMonsterSpawnListBuilt() {
    const int wave = Core::InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based();
    int slot = -1;
    int fixedCount = 0;
    if (!Core::InGameWaveIndexResolver::TryResolveCurrentBattleSlot(slot, fixedCount)) {
        // The boolean is not used: the slot and count come back as found.
    }
    const int seed = ResolveRunSeed();
    const int maxWaves = ResolveMaxWaveCount();
    const std::string stage = ResolveMonsterStageKey();
    // The list is reused while wave, slot, seed, wave count and stage all stay the same. That is
    // what lets the layout step and the spawn step ask separately and still agree on the monsters.
    if (_hasCachedMonsterSpawnList && wave == _cachedMonsterSpawnWaveIndex && slot == _cachedMonsterSpawnSlotIndex &&
        seed == _cachedMonsterSpawnRunSeed && maxWaves == _cachedMonsterSpawnMaxWaveCount && stage == _cachedMonsterStageKey) {
        return !_rolledMonsterStringIds.empty();
    }
    _rolledMonsterStringIds.clear();
    _cachedMonsterSpawnWaveIndex = wave;
    _cachedMonsterSpawnSlotIndex = slot;
    _cachedMonsterSpawnRunSeed = seed;
    _cachedMonsterSpawnMaxWaveCount = maxWaves;
    _cachedMonsterStageKey = stage;
    // The mark is taken back before building. If the build fails, the new key values are already
    // stored, and without this the next call would take the failed list for a valid one.
    _hasCachedMonsterSpawnList = false;
    if (!TryBuildWaveMonsterSpawnList(_rolledMonsterStringIds, wave, slot, fixedCount)) return false;
    _hasCachedMonsterSpawnList = true;
    return !_rolledMonsterStringIds.empty();
}

bool InGameBattleUnitSpawnManager::TryBuildWaveMonsterSpawnList(std::vector<std::string>& list, int wave, int slot, int fixedMonsterCount) {
    // Three sources in falling priority: the list set for development, the list stored for this
    // battle in the run's path map, and last the catalog's list for the wave, slot, seed and
    // stage.
    if (Core::InGameDevBattleMonsterSpawnRelay::TryCopyTo(&list)) return true;
    if (Core::InRunState* state = RunState()) {
        if (Core::ExplorationPathMapQueries::TryCopyBattleMonsterSpawnList(state->PathMap.get(), wave, slot, &list)) return true;
    }
    // An earlier source may have left entries behind, and the catalog list must not be mixed with
    // them.
    list.clear();
    Catalogs::Monster::MonsterWaveSpawnCatalog::BuildSpawnList(wave, slot, ResolveRunSeed(), &list, ResolveMaxWaveCount(), ResolveMonsterStageKey(),
                                                              fixedMonsterCount);
    return !list.empty();
}

// --- Returns and home restores ---------------------------------------------------------------

void InGameBattleUnitSpawnManager::ReturnRecord(const PooledSpawnRecord& record) {
    engine::GameObject* instance = record.Instance.get();
    if (!instance) return;
    // The bridges let go before the instance enters the pool. ReleaseUnboundRuntimeMonsters looks
    // at recorded units alone, so an idle instance that was still bound would soon point to a
    // deleted monster.
    if (InGameBattleUnit* unit = UnitOf(instance)) {
        if (Hero::InGameHeroRuntimeBridge* bridge = unit->HeroBridge()) bridge->ResetBinding();
        if (Monster::InGameMonsterRuntimeBridge* bridge = unit->MonsterBridge()) bridge->ResetBinding();
    }
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // Without a pool, as may happen while a scene closes, the instance is at least switched off.
    if (!pool) {
        instance->SetActive(false);
    } else if (record.Category == PoolCategory::Monster) {
        pool->ReturnMonster(record.Key, instance);
    } else {
        pool->ReturnUnit(record.Key, instance);
    }
}

template <class Pred>
void InGameBattleUnitSpawnManager::ReturnWhere(Pred pred) {
    // Walking from the end keeps the indexes still to come valid when a record is erased: removing
    // index 2 of four moves the old index 3, which has been visited already.
    for (size_t i = _spawnedRecords.size(); i-- > 0;) {
        // The size is tested again because returning a unit can run other code, and that code may
        // have shortened the list.
        if (i >= _spawnedRecords.size() || !pred(_spawnedRecords[i])) continue;
        // The record is copied and erased before the unit is returned. The copy stays valid after
        // the erase, and lookups made during the return no longer find the unit.
        const PooledSpawnRecord record = _spawnedRecords[i];
        _spawnedRecords.erase(_spawnedRecords.begin() + static_cast<std::ptrdiff_t>(i));
        ReturnRecord(record);
    }
}

void InGameBattleUnitSpawnManager::ReturnAllSpawnedUnits() {
    ReturnWhere([](const PooledSpawnRecord&) { return true; });
    _spawnedRecords.clear();
    // With no unit left on record, slot and identity numbers can start over without meeting one in
    // use.
    _nextCompanionMonsterSlot = CompanionMonsterSlotBase;
    _nextHeroSummonIdentitySlot = CompanionMonsterSlotBase;
    _nextMonsterCompanionIdentitySlot = MonsterSlotCount;
}

void InGameBattleUnitSpawnManager::ReturnSpawnedWaveOpponents() { ReturnWhere(IsWaveOpponent); }

void InGameBattleUnitSpawnManager::ReturnSpawnedBattleCompanions() {
    ReturnWhere(IsBattleCompanionSlot);
    // All companions are gone, so their numbers may be handed out again; heroes and wave monsters
    // are numbered apart from them.
    _nextCompanionMonsterSlot = CompanionMonsterSlotBase;
    _nextHeroSummonIdentitySlot = CompanionMonsterSlotBase;
    _nextMonsterCompanionIdentitySlot = MonsterSlotCount;
}

void InGameBattleUnitSpawnManager::ReturnSpawnedPartyHeroes() { ReturnWhere(IsPartyHeroSlot); }

bool InGameBattleUnitSpawnManager::ReturnSpawnedUnit(engine::GameObject* instance) {
    if (!instance) return false;
    // An object that is not on record is left alone and gives false, so returning the same unit
    // twice does nothing the second time.
    for (size_t i = _spawnedRecords.size(); i-- > 0;) {
        if (_spawnedRecords[i].Instance.get() != instance) continue;
        const PooledSpawnRecord record = _spawnedRecords[i];
        _spawnedRecords.erase(_spawnedRecords.begin() + static_cast<std::ptrdiff_t>(i));
        ReturnRecord(record);
        return true;
    }
    return false;
}

bool InGameBattleUnitSpawnManager::ReturnSpawnedUnit(BattleUnitInstance* instance) {
    // The battle may still hold the record of a destroyed unit; FromInstance turns that into null
    // and the call into false.
    InGameBattleUnit* unit = InGameBattleUnit::FromInstance(instance);
    return unit && ReturnSpawnedUnit(unit->gameObject());
}

void InGameBattleUnitSpawnManager::RestoreAllPartyHeroHomePositions() {
    for (int slot = 0; slot < HeroSlotCount; ++slot) {
        engine::GameObject* instance = GetSpawnedHeroObject(slot);
        if (!instance) continue;
        PlaceHome(instance, true, slot);
        // A dead hero is moved home as well but keeps its pose, as playing idle would make it look
        // alive.
        if (InGameBattleUnitView* view = ViewOf(instance); view && !view->IsDead()) view->PlayIdle();
    }
}

void InGameBattleUnitSpawnManager::RestoreAllMainWaveMonsterHomePositions() {
    // Covers the main slots only, so companions stay where they stand.
    for (int slot = 0; slot < MonsterSlotCount; ++slot) {
        engine::GameObject* instance = GetSpawnedMonsterObject(slot);
        if (!instance) continue;
        PlaceHome(instance, false, slot);
        if (InGameBattleUnitView* view = ViewOf(instance); view && !view->IsDead()) view->PlayIdle();
    }
}

void InGameBattleUnitSpawnManager::ClearAllPersistedStatusEffectPanels() {
    for (const PooledSpawnRecord& record : _spawnedRecords) {
        InGameBattleUnit* unit = UnitOf(record.Instance.get());
        if (!unit) continue;
        if (Hero::InGameHeroRuntimeBridge* bridge = unit->HeroBridge()) {
            bridge->ClearStatusEffectPresentation();
            bridge->ClearCombatCooldownPresentation();
        } else if (Monster::InGameMonsterRuntimeBridge* bridge = unit->MonsterBridge()) {
            bridge->ClearStatusEffectPresentation();
        }
    }
}

// --- Companions ------------------------------------------------------------------------------

engine::Vector3 InGameBattleUnitSpawnManager::PickOrderedOrbitPosition(engine::Vector3 origin, int slotOrderIndex) {
    return BattleCompanionSpawnPosition::PickOrderedOrbitPosition(origin, slotOrderIndex,
                                                                 Catalogs::Battle::BattleCompanionRuntimeCatalog::SpawnOrbitRadius);
}

engine::GameObject* InGameBattleUnitSpawnManager::SpawnBattleCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition,
                                                                       engine::Vector3 worldPosition, float summonerMaxHp, float summonerAttack) {
    if (StringUtil::IsNullOrWhiteSpace(definition.TemplateStringId)) return nullptr;
    // The role decides everything that follows: template folder, pool, bridge and kind of run-time
    // object. Each role other than MonsterEnemy is spawned on the hero side.
    const bool monsterSide = definition.Role == Catalogs::Battle::BattleCompanionRole::MonsterEnemy;
    // Companion templates are loaded directly and do not enter the caches of the party and the
    // waves.
    const engine::Template* tmpl =
        monsterSide ? LoadMonsterTemplateByStringId(definition.TemplateStringId) : LoadHeroTemplateByStringId(definition.TemplateStringId);
    if (!tmpl) return nullptr;
    // The number is used up even if the spawn then fails. Gaps do not matter, as the slots just
    // have to differ from each other.
    const int slot = _nextCompanionMonsterSlot++;
    engine::GameObject* instance = SpawnFromPool(tmpl, worldPosition, monsterSide ? PoolCategory::Monster : PoolCategory::Hero, slot);
    if (!instance) return nullptr;
    InGameBattleUnit* unit = UnitOf(instance);
    if (!monsterSide) {
        Hero::InGameHeroRuntimeBridge* bridge = unit ? unit->HeroBridge() : nullptr;
        if (!bridge) {
            engine::Log::Warning("[InGameBattleUnitSpawnManager] Hero_08 소환수 프리팹에 InGameHeroRuntimeBridge가 없습니다.");
            return instance;
        }
        // The summon's run-time hero is stored first, so that it has an owner, and then bound by
        // pointer. It lives until no recorded unit holds it and the next cleanup runs.
        _runtimeSummons.push_back(HeroAllyCompanionRuntimeFactory::Create(definition, _nextHeroSummonIdentitySlot++, summonerMaxHp, summonerAttack));
        bridge->SetUnitPresentation(&unit->Instance(), _presentation.get());
        bridge->Bind(_runtimeSummons.back().get(), nullptr);
        return instance;
    }
    Monster::InGameMonsterRuntimeBridge* bridge = unit ? unit->MonsterBridge() : nullptr;
    if (!bridge) {
        engine::Log::Warning("[InGameBattleUnitSpawnManager] 동료 몬스터 프리팹에 InGameMonsterRuntimeBridge가 없습니다.");
        return instance;
    }
    // The identity comes from RuntimeStringId, while the look came from TemplateStringId, so a
    // companion can wear one monster's template and fight under another id.
    const std::string id = ResolveIdFromInstanceName(definition.RuntimeStringId, instance);
    if (id.empty()) {
        bridge->ResetBinding();
        return instance;
    }
    Monster::MonsterCombatStats stats;
    // Health and attack derive from the summoner's values and the role, not from the companion's
    // own data row or the wave.
    Catalogs::Battle::BattleCompanionRuntimeCatalog::ResolveCombatStatsFromSummoner(summonerMaxHp, summonerAttack, definition.Role, stats.MaxHp,
                                                                                   stats.Attack);
    // A cooldown of 1.5 in the definition is kept; 0 or a negative one becomes 3.
    stats.AttackCooldown = definition.AttackCooldown > 0.0f ? definition.AttackCooldown : 3.0f;
    stats.DamageReductionRatio = 0.0f;
    // Clamping comes after the last field is filled in, so it covers the derived values as well as
    // the fixed ones.
    Monster::MonsterCombatStatFactory::ClampStats(stats);
    Monster::RuntimeMonster* monster = CreateRuntimeMonster();
    // Companion identities begin at MonsterSlotCount, right after the wave's 0 to MonsterSlotCount
    // - 1, so a companion does not pass for a wave monster.
    monster->ConfigureIdentity(id, _nextMonsterCompanionIdentitySlot++);
    // The same stats serve as base and final values, since no wave scaling applies here.
    monster->ApplyCombatData(stats, stats);
    bridge->Bind(monster, nullptr);
    return instance;
}

BattleUnitInstance* InGameBattleUnitSpawnManager::SpawnHeroAllyCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition,
                                                                         engine::Vector3 origin, int orbitIndex, float summonerMaxHp,
                                                                         float summonerAttack) {
    InGameBattleUnit* unit = UnitOf(SpawnBattleCompanion(definition, PickOrderedOrbitPosition(origin, orbitIndex), summonerMaxHp, summonerAttack));
    // SpawnBattleCompanion also returns instances it could not bind. The binding is checked here,
    // so the battle receives only summons that have a run-time hero behind them.
    return unit && unit->HeroBridge() && unit->HeroBridge()->HasBinding() ? &unit->Instance() : nullptr;
}

BattleUnitInstance* InGameBattleUnitSpawnManager::SpawnMonsterCompanion(const Catalogs::Battle::BattleCompanionDefinition& definition,
                                                                        engine::Vector3 origin, int orbitIndex, float deadMaxHp, float deadAttack) {
    InGameBattleUnit* unit = UnitOf(SpawnBattleCompanion(definition, PickOrderedOrbitPosition(origin, orbitIndex), deadMaxHp, deadAttack));
    // The same check for the monster side: a unit whose bridge is missing or whose id came out
    // empty is reported as null and does not join the battle through this call.
    return unit && unit->MonsterBridge() && unit->MonsterBridge()->HasBinding() ? &unit->Instance() : nullptr;
}

}  // namespace Game::InGame::Battle
