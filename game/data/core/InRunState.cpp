/*
 * Sets up and resets the values of a run. The constructor gives the map a default wave count until
 * InitializeForNewRun sets the real one. That reset also clears the reroll charges and equipped
 * items, so both setters have to be called after it.
 */
#include "game/data/core/InRunState.h"

#include "game/data/core/InGameRunCoinBridge.h"

namespace Game::Core {

InRunState::InRunState() : PathMap(std::make_shared<ExplorationPathMap>()) {
    PathMap->Configure(ExplorationPathMap::DefaultMaxWaveCount);
}

void InRunState::InitializeForNewRun(int runSeed, int maxWaveCount) {
    RunSeed = runSeed;
    CurrentWaveIndex = 1;
    ConsecutiveNonCombatNodePicks = 0;
    RunCoin = 0;
    MonstersKilledCount = 0;
    InGameRunCoinBridge::NotifyRunCoinChanged(0);
    PendingAbilitySoulRewardMultiplier = 0;
    PendingWaveResumeAfterRevive = false;
    PendingAugmentTierBonus = 0;
    RemainingAugmentRerollCount = 0;
    TotalAugmentRerollCount = 0;
    HasAugmentRerollCharges = false;
    EquippedItemStringIds.clear();
    if (!PathMap) PathMap = std::make_shared<ExplorationPathMap>();
    PathMap->Configure(maxWaveCount);
}

void InRunState::SetEquippedItemSnapshot(const std::vector<std::string>& itemStringIds) {
    EquippedItemStringIds = itemStringIds;
}

void InRunState::SetAugmentRerollChargesForRun(int totalCharges) {
    HasAugmentRerollCharges = true;
    // A negative total counts as 0, yet the flag stays set: -2 gives 0 of 0 charges with
    // HasAugmentRerollCharges true.
    const int charges = totalCharges > 0 ? totalCharges : 0;
    RemainingAugmentRerollCount = charges;
    TotalAugmentRerollCount = charges;
}

}  // namespace Game::Core
