#pragma once
#include <string_view>

#include "engine/core/Object.h"
#include "game/battle/field/IBattleUnitSpawner.h"
#include "game/data/core/ISpawnedMonsterRoster.h"

namespace Game::InGame::Battle {

// The spawned monsters of a scene's unit spawner as a roster (held weakly: a spawner that is gone
// has no monsters).
class BattleUnitSourceMonsterRoster final : public Core::ISpawnedMonsterRoster {
public:
    BattleUnitSourceMonsterRoster() = default;
    BattleUnitSourceMonsterRoster(const BattleUnitSourceMonsterRoster&) = delete;
    BattleUnitSourceMonsterRoster& operator=(const BattleUnitSourceMonsterRoster&) = delete;
    ~BattleUnitSourceMonsterRoster() override { Withdraw(this); }

    void SetSource(IBattleUnitSpawner* spawner) { _spawner = spawner; }
    std::string_view SpawnedMonsterStringId(int battleSlotIndex0To4) const override;

private:
    engine::InterfaceRef<IBattleUnitSpawner> _spawner;
};

}  // namespace Game::InGame::Battle
