/*
 * Adds to and spends a run's coin count and works out what a monster's death pays. Both changes
 * check first, write RunCoin, then tell the bridge the new total, so a refused call leaves the
 * count alone and sends no notice. The kill reward only computes a number; paying it in takes a
 * separate TryAddToRun.
 */
#include "game/battle/services/InGameRunCoinService.h"

#include <algorithm>
#include <limits>

#include "engine/core/Numeric.h"
#include "game/data/MonsterData.h"
#include "game/data/catalogs/ingame/InGameCoinRuntimeCatalog.h"
#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InRunState.h"

namespace Game::InGame::Battle {

int InGameRunCoinService::TryAddToRun(Core::InRunState* runState, int amount) {
    if (!runState || amount <= 0) return 0;
    // A run never holds more coins than an int counts; the surplus is not granted.
    const int room = std::numeric_limits<int>::max() - std::max(runState->RunCoin, 0);
    // With room for 3 more coins and an amount of 10, 3 are added and 3 returned, so the result
    // can be less than the amount asked for.
    const int added = std::min(amount, room);
    if (added <= 0) return 0;
    runState->RunCoin += added;
    Core::InGameRunCoinBridge::NotifyRunCoinChanged(runState->RunCoin);
    return added;
}

int InGameRunCoinService::TrySpendFromRun(Core::InRunState* runState, int amount) {
    // All or nothing: 30 coins against a price of 40 spend nothing and give 0.
    if (!runState || amount <= 0 || runState->RunCoin < amount) return 0;
    runState->RunCoin -= amount;
    Core::InGameRunCoinBridge::NotifyRunCoinChanged(runState->RunCoin);
    return amount;
}

int InGameRunCoinService::ComputeMonsterKillCoinReward(std::string_view monsterStringId, std::span<Hero::RuntimeHero* const> partyHeroes) {
    const auto row = Monster::MonsterCombatStatFactory::ResolveMonsterData(monsterStringId);
    const int base = row ? std::max(row->KillCoin, 0) : 0;
    if (base == 0) return 0;
    const float bonus = std::min(GetPartyKillCoinBonusPercentPoints(partyHeroes),
                                 static_cast<float>(Catalogs::InGame::InGameCoinRuntimeCatalog::MaxKillCoinBonusPercentPoints));
    if (!(bonus > 0.0f)) return base;
    const float reward = static_cast<float>(base) * (1.0f + bonus / 100.0f);
    // A base of 5 with 50 points gives 7.5, paid as 8.
    return std::max(engine::Numeric::RoundToInt32(reward), 0);
}

float InGameRunCoinService::GetPartyKillCoinBonusPercentPoints(std::span<Hero::RuntimeHero* const> /*partyHeroes*/) { return 0.0f; }

}  // namespace Game::InGame::Battle
