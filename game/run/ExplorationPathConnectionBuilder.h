#pragma once

namespace engine {
class Random;
}

namespace Game::Core {
class ExplorationWaveOffer;
}

namespace Game::InGame::Services {

// Links the nodes of one wave to the nodes of the next, near the same relative row.
class ExplorationPathConnectionBuilder {
public:
    // Every node of toWave gets a way in, every node of fromWave a way out, then each node of
    // fromWave zero or one extra link. Skipped when either wave is missing or empty.
    void ConnectAdjacentWaves(Core::ExplorationWaveOffer* fromWave, Core::ExplorationWaveOffer* toWave,
                              engine::Random& rng) const;

    // One of c-1, c, c+1 (clipped to 0..count-1), c being referenceIndex's row scaled to count;
    // 0 without a draw when count < 2.
    static int PickBiasedFromSlot(int count, int referenceIndex, int referenceCount, engine::Random& rng);
};

}  // namespace Game::InGame::Services
