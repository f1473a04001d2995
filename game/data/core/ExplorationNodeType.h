#pragma once

namespace Game::Core {

enum class ExplorationNodeType : int {
    NormalBattle = 0,
    Rest = 1,
    Shop = 2,
    Event = 3,
    Boss = 4,
};

class ExplorationNodeTypeExtensions {
public:
    // Battle and boss nodes are fought; the others open their popup.
    static constexpr bool IsCombatNode(ExplorationNodeType type) {
        return type == ExplorationNodeType::NormalBattle || type == ExplorationNodeType::Boss;
    }
};

}  // namespace Game::Core
