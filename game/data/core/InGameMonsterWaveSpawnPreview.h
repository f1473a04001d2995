#pragma once
#include <string>
#include <vector>

namespace Game::Core {

class ExplorationPathMap;

// How many monsters a map node will field, as the map shows it before the pick: the developer's
// monster override when it holds ids, else the node's own count.
class InGameMonsterWaveSpawnPreview {
public:
    // The override's id count (true when above 0); without an override, the map's count of a
    // battle or boss node (ExplorationPathMapQueries::TryGetBattleMonsterCount).
    static bool TryGetSpawnCountForNode(const ExplorationPathMap* map, int waveIndex1Based, int slotIndex0Based, int& count);

private:
    static std::vector<std::string> s_devOverrideScratch;
};

}  // namespace Game::Core
