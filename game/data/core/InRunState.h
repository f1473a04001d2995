#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/core/ExplorationPathMap.h"

namespace Game::Core {

// The mutable state of the run in progress that does not belong to the board. Owned by the run
// scene root; the battle, the offers, the map and the result read and change it directly.
class InRunState {
public:
    InRunState();

    std::shared_ptr<ExplorationPathMap> PathMap;
    int CurrentWaveIndex = 1;  // counted from 1
    int ConsecutiveNonCombatNodePicks = 0;
    int RunCoin = 0;  // changed only through the run coin service
    int MonstersKilledCount = 0;
    int PendingAugmentTierBonus = 0;
    int RemainingAugmentRerollCount = 0;
    int TotalAugmentRerollCount = 0;
    bool HasAugmentRerollCharges = false;
    int PendingAbilitySoulRewardMultiplier = 0;
    bool PendingWaveResumeAfterRevive = false;
    std::vector<std::string> EquippedItemStringIds;  // in equip order
    int RunSeed = 0;

    // Makes this the state of a fresh run; the map is configured with every wave empty.
    void InitializeForNewRun(int runSeed, int maxWaveCount);
    // Stores a copy of the ids (empty for none).
    void SetEquippedItemSnapshot(const std::vector<std::string>& itemStringIds);
    void SetAugmentRerollChargesForRun(int totalCharges);
};

}  // namespace Game::Core
