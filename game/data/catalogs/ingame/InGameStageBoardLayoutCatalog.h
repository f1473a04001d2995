#pragma once
#include <string_view>

namespace Game::Core {
class InGameSessionBootstrap;
}

namespace Game::Catalogs::InGame {

// The board layout of the stage a run plays.
class InGameStageBoardLayoutCatalog {
public:
    static constexpr int DefaultLockSlotCount = 8;

    // Outputs 0, 0, -1 first; false for a blank id, missing tables or an unknown stage.
    static bool TryResolve(std::string_view stageStringId, int& soulSlots, int& hexConstraintCount, int& lockSlots);
    // Fills the layout fields of the record that are not set yet from its stage.
    static void ApplyToBootstrap(Game::Core::InGameSessionBootstrap* bootstrap);
    // Sockets locked at run start: min(record's lock count when set, else 8, socketCount).
    static int ResolveLockSlotCount(const Game::Core::InGameSessionBootstrap* bootstrap, int socketCount);
};

}  // namespace Game::Catalogs::InGame
