#pragma once

namespace Game::Core {

class ExplorationPathMap;

// Read-only questions about a map node.
class ExplorationPathMapQueries {
public:
    // The node's monster count; true only for a normal battle or boss node with count > 0.
    static bool TryGetBattleMonsterCount(const ExplorationPathMap* map, int waveIndex1Based, int slotIndex0Based,
                                         int& battleMonsterCount);
};

}  // namespace Game::Core
