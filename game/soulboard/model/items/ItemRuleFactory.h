#pragma once
#include <string_view>

#include "game/soulboard/model/items/ItemRuleBindings.h"

namespace Game::Core {
class ISoulBoardRunHost;
}

namespace Game::InGame::Items {

// Builds the rule objects of an item from its effect kind, one new set per equip.
class ItemRuleFactory {
public:
    static ItemRuleBindings Create(std::string_view itemStringId, Core::ISoulBoardRunHost* runHost);
};

}  // namespace Game::InGame::Items
