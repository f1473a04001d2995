#pragma once
#include <memory>
#include <string_view>

#include "game/data/core/ExplorationNodeType.h"
#include "game/run/ExplorationPathConnectionBuilder.h"

namespace engine {
class Random;
}

namespace Game::Core {
class InRunState;
class ExplorationWaveOffer;
class ExplorationPathMap;
}  // namespace Game::Core

namespace Game::InGame::Services {

// Generates the run's exploration map from the run seed: the same seed and stage always give the
// same waves, nodes, monsters and links.
class ExplorationOfferService {
public:
    static constexpr int RollScale = 100;
    static constexpr int MinExplorationSlots = 2;
    static constexpr int MaxExplorationSlots = 4;
    static constexpr int ExplorationRngSalt = 1168732236;
    static constexpr int SlotCountTwoWeight = 40;
    static constexpr int SlotCountThreeWeight = 25;
    static constexpr int SlotCountFourWeight = 35;

    // Resets the run state for a new run (keeping its mirror of the equipped items), then rolls every wave and links adjacent waves, all
    // from one stream. Wave 1 is committed to its only node; the first pick is in wave 2.
    void BuildAndAssignPathMap(Core::InRunState* runState, int runSeed, int maxWaveCount,
                               std::string_view stageStringId) const;

    // Rolls every wave of the configured map, links adjacent waves and commits wave 1, drawing
    // everything from rng in that order.
    void GenerateInto(Core::ExplorationPathMap& map, std::string_view monsterStageKey, engine::Random& rng) const;
    // The wave offer of one wave, drawn from rng in order: slot count, then per slot its type
    // and its monsters.
    static std::shared_ptr<Core::ExplorationWaveOffer> RollWaveOffer(int waveIndex1Based, int maxWaveCount,
                                                                     std::string_view monsterStageKey,
                                                                     engine::Random& rng);
    // 2, 3 or 4 nodes from one Next(100).
    static int RollSlotCount(engine::Random& rng);
    // A middle wave's node type from one Next(100) against its segment's weights.
    static Core::ExplorationNodeType RollNodeType(int waveIndex1Based, int maxWaveCount, engine::Random& rng);

private:
    ExplorationPathConnectionBuilder _connectionBuilder;
};

}  // namespace Game::InGame::Services
