#pragma once
#include <string_view>

namespace Game::InGame::SoulBoard {

// Id handling shared by the board's types.
class SoulBoardText {
public:
    static std::string_view Trim(std::string_view text);
    static bool IsBlank(std::string_view text) { return Trim(text).empty(); }
};

}  // namespace Game::InGame::SoulBoard
