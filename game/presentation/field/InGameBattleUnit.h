#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/bridges/UnitWidgetViews.h"
#include "game/battle/field/BattleUnitInstance.h"

namespace Game::InGame::Battle {

class InGameBattleUnitView;

// The root of one pooled unit instance: the battle's record of the unit (its position and
// view state), the runtime bridge its template carries and the widgets above it. The battle
// owns the position; the instance follows it every frame.
class InGameBattleUnit : public engine::Component {
public:
    enum class Side { Hero, Monster };

    // Set by the template before the first frame.
    Side UnitSide = Side::Monster;
    UnitWidgetSet Widgets;
    engine::Ref<InGameBattleUnitView> View;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    BattleUnitInstance& Instance() { return _instance; }
    const BattleUnitInstance& Instance() const { return _instance; }
    Hero::InGameHeroRuntimeBridge* HeroBridge() const { return _heroBridge.get(); }
    Monster::InGameMonsterRuntimeBridge* MonsterBridge() const { return _monsterBridge.get(); }
    InGameBattleUnitView* UnitView() const { return View.get(); }

    // Moves the instance and the battle's record of it.
    void PlaceAt(engine::Vector3 worldPosition);
    // The unit whose record this is, or null when none lives (records of destroyed units).
    static InGameBattleUnit* FromInstance(const BattleUnitInstance* instance);

private:
    void EnsureBridges();

    BattleUnitInstance _instance;
    // What the last LateUpdate saw: the transform, its placement stamp and the record's position.
    struct Followed {
        const engine::Transform* transform = nullptr;
        uint64_t placementStamp = 0;
        engine::Vector3 position;
    };
    Followed _followed;
    std::unique_ptr<Hero::InGameHeroRuntimeBridge> _heroBridge;
    std::unique_ptr<Monster::InGameMonsterRuntimeBridge> _monsterBridge;
};

}  // namespace Game::InGame::Battle
