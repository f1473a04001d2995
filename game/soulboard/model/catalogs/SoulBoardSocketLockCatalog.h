#pragma once
#include <cstdint>

namespace Game::Catalogs::SoulBoard {

// Socket lock counts and seed salts.
class SoulBoardSocketLockCatalog {
public:
    static constexpr int DefaultLockedSocketCount = 8;
    static constexpr int ExtraSocketItemUnlockCount = 1;
    static constexpr int32_t RelicSocketUnlockSeedSalt = 0x5F3759DF;
};

}  // namespace Game::Catalogs::SoulBoard
