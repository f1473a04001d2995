/*
 * Counts a node's monsters, asking the developer's override first and the map second.
 */
#include "game/data/core/InGameMonsterWaveSpawnPreview.h"

#include "game/data/core/ExplorationPathMapQueries.h"
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"

namespace Game::Core {

std::vector<std::string> InGameMonsterWaveSpawnPreview::s_devOverrideScratch = [] {
    std::vector<std::string> scratch;
    scratch.reserve(8);
    return scratch;
}();

bool InGameMonsterWaveSpawnPreview::TryGetSpawnCountForNode(const ExplorationPathMap* map, int waveIndex1Based,
                                                            int slotIndex0Based, int& count) {
    // A successful copy replaces the shared scratch list, so nothing carries over from an earlier
    // call. The map is not consulted in this branch, so even a null map or a non-battle node
    // reports the override's count.
    if (InGameDevBattleMonsterSpawnRelay::TryCopyTo(&s_devOverrideScratch)) {
        count = static_cast<int>(s_devOverrideScratch.size());
        return count > 0;
    }
    return ExplorationPathMapQueries::TryGetBattleMonsterCount(map, waveIndex1Based, slotIndex0Based, count);
}

}  // namespace Game::Core
