#pragma once
#include <cstdint>

namespace Game::Catalogs::SoulBoard {

// The edit display's starting souls and the soul pouch item's bonus.
class SoulBoardInventoryDisplayCatalog {
public:
    static constexpr int StartingDisplaySoulCount = 3;
    static constexpr int Item12BonusOwnedSoulCount = 2;
    static constexpr int32_t Item12BonusOwnedSoulRollSeedSalt = 0x4954454D;  // "ITEM"
};

}  // namespace Game::Catalogs::SoulBoard
