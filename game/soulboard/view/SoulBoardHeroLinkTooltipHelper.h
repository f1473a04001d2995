#pragma once
#include <vector>

#include "game/soulboard/view/SoulBoardHeroLinkTooltipEntry.h"

namespace Game::Core {
class RunRuleAggregator;
}

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;

// The rows of a hero's link tooltip: every source whose effect reaches the hero over active
// links, by the rules the battle applies them.
class SoulBoardHeroLinkTooltipHelper {
public:
    static bool TryCollectLinkEntries(int targetSocketIndex, SoulBoardGrid* grid, Core::RunRuleAggregator* rules,
                                      std::vector<SoulBoardHeroLinkTooltipEntry>* entriesOut);
};

}  // namespace Game::InGame::SoulBoard
