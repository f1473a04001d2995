#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace Game::InGame::SoulBoard {

// What kind of soul stands on a socket, from the tables.
class SoulBoardOccupantHelper {
public:
    // False for a blank id or without the table owner.
    static bool IsHeroSoul(std::string_view soulStringId);
    static bool IsAbilitySoul(std::string_view soulStringId);
    // A hero's theme colour, else the ability soul type's colour; grey "#717171" for a blank id or
    // without the table owner.
    static engine::Color GetThemeColor(std::string_view soulStringId);
};

}  // namespace Game::InGame::SoulBoard
