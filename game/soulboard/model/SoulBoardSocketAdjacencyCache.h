/*
 * Declares a neighbour table that answers link queries from measured positions and has to be
 * rebuilt whenever the socket layout changes.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/soulboard/model/ISoulBoardSocketAdjacency.h"

namespace Game::InGame::SoulBoard {

// Link neighbours computed from where the board view draws the sockets.
class SoulBoardSocketAdjacencyCache final : public ISoulBoardSocketAdjacency {
public:
    // Accepts distances up to 15 percent above the pitch; also used when the caller's margin is
    // not positive.
    static constexpr float DefaultDistanceMargin = 1.15f;
    // Answers false when the socket has no position.
    using TryGetSocketLocalPositionDelegate = std::function<bool(int socketIndex, engine::Vector2& localPosition)>;

    SoulBoardSocketAdjacencyCache();

    bool IsReady() const override { return _socketCount > 0 && !_adjacentMatrix.empty(); }
    bool AreAdjacent(int fromSocket, int toSocket) const override;
    void Clear();
    void Rebuild(int socketCount, const TryGetSocketLocalPositionDelegate& tryGetSocketLocalPosition, float maxNeighborDistance);
    void RebuildFromPitch(int socketCount, const TryGetSocketLocalPositionDelegate& tryGetSocketLocalPosition,
                          float primaryPitch, float distanceMargin);

private:
    int _socketCount = 0;
    // Holds _socketCount squared entries, 1 for a neighbour pair; both members change together, or
    // the row offsets go wrong.
    std::vector<uint8_t> _adjacentMatrix;
    // Reused between rebuilds and possibly longer than the board, so only the first socketCount
    // entries count.
    std::vector<engine::Vector2> _positionScratch;
    std::vector<uint8_t> _hasPositionScratch;
};

}  // namespace Game::InGame::SoulBoard
