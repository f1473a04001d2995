#pragma once

namespace Game::Core {
class ISoulBoardRunHost;
}

namespace Game::InGame::Hero {

// Rebuilds the three party heroes' combat values from the board, keeping their health.
class PartyHeroBoardCombatRefresher {
public:
    static constexpr int PartySlotCount = 3;

    static void RefreshPartyFromBoard(Core::ISoulBoardRunHost* runHost, bool reapplyEquippedItemStatBonuses);
};

}  // namespace Game::InGame::Hero
