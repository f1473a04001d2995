#pragma once
#include <span>

namespace engine {
class Random;
}

namespace Game::InGame::SoulBoard {

// The seeded shuffle of the board's locks and hero placement.
class CollectionShuffle {
public:
    // From the last of the first `length` entries down to the second: j = Next(i + 1), swap i and j.
    // Exactly length - 1 draws; nothing when length - 1 <= 0.
    static void Shuffle(std::span<int> indices, int length, engine::Random& rng);
};

}  // namespace Game::InGame::SoulBoard
