#pragma once
#include <string>
#include <vector>

#include "game/data/core/ExplorationNodeType.h"

namespace Game::Core {

// One node of a wave on the exploration map.
class ExplorationOfferSlot {
public:
    explicit ExplorationOfferSlot(ExplorationNodeType nodeType = ExplorationNodeType::NormalBattle)
        : NodeType(nodeType) {
        BattleMonsterIds.reserve(8);
    }

    ExplorationNodeType NodeType;
    int BattleMonsterCount = 0;                 // monsters of a battle or boss node
    std::vector<std::string> BattleMonsterIds;  // in spawn order
};

}  // namespace Game::Core
