/*
 * Lets item hooks and the battle reach the board's grid, rules, session record, equipped items and
 * party heroes through one interface.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::InGame::SoulBoard {
// Declared only by name to keep this header light; code that uses the returned objects must
// include their own headers.
class SoulBoardGrid;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::Core {

class RunRuleAggregator;
class InGameSessionBootstrap;

// The run's board as item hooks and the battle reach it.
class ISoulBoardRunHost {
public:
    virtual ~ISoulBoardRunHost() = default;
    virtual InGame::SoulBoard::SoulBoardGrid* Grid() const = 0;
    virtual RunRuleAggregator* Rules() const = 0;
    virtual std::shared_ptr<InGameSessionBootstrap> SessionBootstrap() const = 0;
    virtual std::vector<std::string> EquippedItemStringIds() const = 0;
    virtual InGame::Hero::RuntimeHero* GetPartyRuntimeHero(int partyIndex0To2) const = 0;
    virtual bool TryUnequipItem(std::string_view itemStringId) = 0;
};

}  // namespace Game::Core
