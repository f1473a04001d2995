/*
 * Fisher-Yates shuffle driven by the caller's generator, so the same generator state and length
 * give the same order. A length of 4 draws Next(4), Next(3) and Next(2).
 */
#include "game/soulboard/model/CollectionShuffle.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"

namespace Game::InGame::SoulBoard {

void CollectionShuffle::Shuffle(std::span<int> indices, int length, engine::Random& rng) {
    length = std::min<int>(length, static_cast<int>(indices.size()));
    if (length - 1 <= 0) return;
    for (int i = length - 1; i >= 1; --i) {
        const int j = rng.Next(i + 1);
        std::swap(indices[static_cast<size_t>(i)], indices[static_cast<size_t>(j)]);
    }
}

}  // namespace Game::InGame::SoulBoard
