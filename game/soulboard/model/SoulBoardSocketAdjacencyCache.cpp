/*
 * Turns socket positions into a symmetric table of which pairs lie close enough to link.
 * RebuildFromPitch derives the distance limit from the socket spacing and passes it to Rebuild,
 * which measures each pair once; AreAdjacent then only reads the table. Until a rebuild has
 * completed, every lookup answers false.
 */
#include "game/soulboard/model/SoulBoardSocketAdjacencyCache.h"

#include <algorithm>

namespace Game::InGame::SoulBoard {

SoulBoardSocketAdjacencyCache::SoulBoardSocketAdjacencyCache() : _positionScratch(64), _hasPositionScratch(64, 0) {}

bool SoulBoardSocketAdjacencyCache::AreAdjacent(int fromSocket, int toSocket) const {
    if (!IsReady() || fromSocket == toSocket) return false;
    if (fromSocket < 0 || toSocket < 0 || fromSocket >= _socketCount || toSocket >= _socketCount) return false;
    // Row-major lookup: with 5 sockets the pair 2, 3 is entry 2 * 5 + 3 = 13.
    return _adjacentMatrix[static_cast<size_t>(fromSocket) * static_cast<size_t>(_socketCount) + static_cast<size_t>(toSocket)] != 0;
}

void SoulBoardSocketAdjacencyCache::Clear() {
    _adjacentMatrix.clear();
    _socketCount = 0;
}

void SoulBoardSocketAdjacencyCache::Rebuild(int socketCount, const TryGetSocketLocalPositionDelegate& tryGetSocketLocalPosition,
                                            float maxNeighborDistance) {
    // Clearing first leaves the cache not ready when the arguments are rejected, rather than
    // answering from the previous layout.
    Clear();
    // The negated comparison turns away NaN as well as zero and negative distances.
    if (socketCount < 1 || !tryGetSocketLocalPosition || !(maxNeighborDistance > 0.0f)) return;
    const size_t n = static_cast<size_t>(socketCount);
    if (_positionScratch.size() < n || _hasPositionScratch.size() < n) {
        // Grows to at least double, so 65 sockets after the initial 64 give room for 128.
        _positionScratch.resize(std::max(2 * _positionScratch.size(), n));
        _hasPositionScratch.resize(std::max(2 * _hasPositionScratch.size(), n), 0);
    }
    for (int i = 0; i < socketCount; ++i) {
        engine::Vector2 p{};
        const bool has = tryGetSocketLocalPosition(i, p);
        _positionScratch[static_cast<size_t>(i)] = p;
        // Written for every socket, because the scratch still holds flags from the last rebuild.
        _hasPositionScratch[static_cast<size_t>(i)] = has ? 1 : 0;
    }
    std::vector<uint8_t> matrix(n * n, 0);
    const float maxSq = maxNeighborDistance * maxNeighborDistance;
    for (size_t i = 0; i < n; ++i) {
        if (!_hasPositionScratch[i]) continue;
        // Starting at i + 1 visits each pair once and leaves the diagonal 0; the mirrored write
        // below keeps both directions equal.
        for (size_t j = i + 1; j < n; ++j) {
            if (!_hasPositionScratch[j]) continue;
            const float dx = _positionScratch[j].x - _positionScratch[i].x;
            const float dy = _positionScratch[j].y - _positionScratch[i].y;
            const float dsq = dx * dx + dy * dy;
            if (dsq <= maxSq) {
                matrix[i * n + j] = 1;
                matrix[j * n + i] = 1;
            }
        }
    }
    _adjacentMatrix = std::move(matrix);
    _socketCount = socketCount;
}

void SoulBoardSocketAdjacencyCache::RebuildFromPitch(int socketCount, const TryGetSocketLocalPositionDelegate& tryGetSocketLocalPosition,
                                                     float primaryPitch, float distanceMargin) {
    const float margin = distanceMargin > 0.0f ? distanceMargin : DefaultDistanceMargin;
    // Pitch 100 with margin 1.15 gives a limit of about 115: sockets 100 apart are neighbours, a
    // diagonal of about 141 is not. A pitch of 0 or less becomes limit 0, which Rebuild rejects,
    // leaving the cache empty.
    Rebuild(socketCount, tryGetSocketLocalPosition, std::max(primaryPitch, 0.0f) * margin);
}

}  // namespace Game::InGame::SoulBoard
