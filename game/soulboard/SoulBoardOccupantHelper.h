#pragma once
#include <string_view>

namespace Game::InGame::SoulBoard {

// What kind of soul stands on a socket, from the tables.
class SoulBoardOccupantHelper {
public:
    // False for a blank id or without the table owner.
    static bool IsHeroSoul(std::string_view soulStringId);
    static bool IsAbilitySoul(std::string_view soulStringId);
};

}  // namespace Game::InGame::SoulBoard
