#pragma once
#include <string_view>

namespace engine {
class Random;
}

namespace Game::Core {

class ExplorationOfferSlot;

// Gives a map node its monsters while the map is generated.
class ExplorationBattleMonsterSpawnAssigner {
public:
    // A battle node rolls its count from the wave's weights, a boss node has one monster; both
    // are then composed from the map's stream and the count becomes the number of ids listed.
    // Any other node gets no monsters.
    static void AssignForSlot(ExplorationOfferSlot* slot, int waveIndex1Based, int maxWaveCount,
                              std::string_view monsterStageKey, engine::Random* rng);
};

}  // namespace Game::Core
