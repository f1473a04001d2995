/*
 * Keeps a pooled unit's battle record and its scene object together. Awake registers the record in
 * a set of live records, links it back to the component and builds the bridge of the unit's side;
 * OnDestroy takes it out of the set. In between the record's position rules: LateUpdate moves the
 * transform to it whenever the two differ.
 */
#include "game/presentation/field/InGameBattleUnit.h"

#include <array>
#include <bit>
#include <cstdint>
#include <unordered_set>

#include "engine/core/Transform.h"

namespace Game::InGame::Battle {

namespace {
std::unordered_set<const BattleUnitInstance*>& LiveUnits() {
    static std::unordered_set<const BattleUnitInstance*> live;
    return live;
}
}  // namespace

InGameBattleUnit* InGameBattleUnit::FromInstance(const BattleUnitInstance* instance) {
    // The set is asked before the pointer is followed, so the record of a destroyed unit gives
    // null without being read.
    if (!instance || !LiveUnits().count(instance)) return nullptr;
    return static_cast<InGameBattleUnit*>(instance->PresentationTag);
}

void InGameBattleUnit::EnsureBridges() {
    if (UnitSide == Side::Hero && !_heroBridge) {
        _heroBridge = std::make_unique<Hero::InGameHeroRuntimeBridge>();
        _heroBridge->SetWidgets(Widgets);
        _heroBridge->SetOwnerObject(gameObject());
        _instance.HeroBridge = _heroBridge.get();
    }
    if (UnitSide == Side::Monster && !_monsterBridge) {
        _monsterBridge = std::make_unique<Monster::InGameMonsterRuntimeBridge>();
        _monsterBridge->SetWidgets(Widgets);
        _monsterBridge->SetOwnerObject(gameObject());
        _instance.MonsterBridge = _monsterBridge.get();
    }
}

void InGameBattleUnit::Awake() {
    _instance.PresentationTag = this;
    _instance.Position = transform()->position();
    LiveUnits().insert(&_instance);
    // UnitSide and Widgets must be set by now.
    EnsureBridges();
}

void InGameBattleUnit::OnEnable() { _instance.IsActive = true; }
void InGameBattleUnit::OnDisable() { _instance.IsActive = false; }

void InGameBattleUnit::OnDestroy() {
    LiveUnits().erase(&_instance);
    _instance.IsActive = false;
}

void InGameBattleUnit::PlaceAt(engine::Vector3 worldPosition) {
    // Both are written, else the next LateUpdate would pull the object back to the old record.
    _instance.Position = worldPosition;
    transform()->SetPosition(worldPosition);
}

void InGameBattleUnit::LateUpdate() {
    engine::Transform* t = transform();
    // Neither the record nor the object's placement changed since the last look: it still
    // stands where that look left it.
    if (_followed.transform == t && _followed.placementStamp == t->placementStamp() &&
        std::bit_cast<std::array<uint32_t, 3>>(_followed.position) == std::bit_cast<std::array<uint32_t, 3>>(_instance.Position))
        return;
    if (t->position() != _instance.Position) t->SetPosition(_instance.Position);
    // The stamp is read after the move, so this method's own SetPosition does not count as a
    // change next frame.
    _followed = {t, t->placementStamp(), _instance.Position};
}

}  // namespace Game::InGame::Battle
