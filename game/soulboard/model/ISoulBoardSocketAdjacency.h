#pragma once

namespace Game::InGame::SoulBoard {

// Says which socket pairs are neighbours for a link.
class ISoulBoardSocketAdjacency {
public:
    virtual ~ISoulBoardSocketAdjacency() = default;
    virtual bool IsReady() const = 0;
    virtual bool AreAdjacent(int fromSocket, int toSocket) const = 0;
};

}  // namespace Game::InGame::SoulBoard
