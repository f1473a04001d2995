#pragma once
#include <string>
#include <vector>

namespace Game::Core {

class ExplorationPathMap;

// Read-only questions about a map node.
class ExplorationPathMapQueries {
public:
    // The node's monster count; true only for a normal battle or boss node with count > 0.
    static bool TryGetBattleMonsterCount(const ExplorationPathMap* map, int waveIndex1Based, int slotIndex0Based,
                                         int& battleMonsterCount);
    // Replaces the sink's contents by a battle or boss node's monster ids; false for a null sink,
    // the same bad arguments, a non-combat node or a node without monsters.
    static bool TryCopyBattleMonsterSpawnList(const ExplorationPathMap* map, int waveIndex1Based, int slotIndex0Based,
                                              std::vector<std::string>* sink);
};

}  // namespace Game::Core
