/*
 * Generates the map of a run, wave by wave, from a single random stream. BuildAndAssignPathMap
 * resets the run state, seeds the generator and has GenerateInto fill the state's map; that rolls
 * the slots of each wave with their monsters and then links neighbouring waves. Because everything
 * shares one stream, adding, removing or reordering a draw changes everything generated after it
 * for the same seed.
 */
#include "game/run/ExplorationOfferService.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/ExplorationSegmentWeights.h"
#include "game/data/core/InRunState.h"
#include "game/run/ExplorationBattleMonsterSpawnAssigner.h"

namespace Game::InGame::Services {

using Core::ExplorationNodeType;
using Core::ExplorationOfferSlot;
using Core::ExplorationSegmentWeights;
using Core::ExplorationWaveOffer;

// One draw is compared with running totals of the weights; whatever lies beyond the first two
// gives four slots.
int ExplorationOfferService::RollSlotCount(engine::Random& rng) {
    const int roll = rng.Next(RollScale);
    if (roll < SlotCountTwoWeight) return 2;
    if (roll < SlotCountTwoWeight + SlotCountThreeWeight) return 3;
    return 4;
}

// The weights are laid end to end as battle, rest, shop, and the remainder is event. With battle
// 50, rest 20 and shop 20, a roll of 69 is rest, 70 to 89 is shop and 90 or more is event.
ExplorationNodeType ExplorationOfferService::RollNodeType(int waveIndex1Based, int maxWaveCount, engine::Random& rng) {
    ExplorationSegmentWeights weights;
    ExplorationSegmentWeights::TryGetForWave(waveIndex1Based, maxWaveCount, weights);
    const int roll = rng.Next(RollScale);
    ExplorationNodeType type = ExplorationNodeType::Shop;
    if (roll < weights.Battle) type = ExplorationNodeType::NormalBattle;
    else if (roll < weights.Battle + weights.Rest) type = ExplorationNodeType::Rest;
    else if (roll >= weights.Battle + weights.Rest + weights.Shop) type = ExplorationNodeType::Event;
    if (type == ExplorationNodeType::Shop && weights.Shop <= 0) type = ExplorationNodeType::NormalBattle;
    // If the other three weights add up to less than RollScale and event has no weight, the
    // leftover rolls become battles.
    if (type == ExplorationNodeType::Event && weights.Event <= 0) type = ExplorationNodeType::NormalBattle;
    return type;
}

std::shared_ptr<ExplorationWaveOffer> ExplorationOfferService::RollWaveOffer(int waveIndex1Based, int maxWaveCount,
                                                                             std::string_view monsterStageKey,
                                                                             engine::Random& rng) {
    auto offer = std::make_shared<ExplorationWaveOffer>();
    offer->WaveIndex = waveIndex1Based;
    const auto addSlot = [&](ExplorationNodeType type) {
        auto slot = std::make_shared<ExplorationOfferSlot>(type);
        // Monsters are assigned as soon as the slot exists, so the stream alternates between a
        // slot's type and its monsters instead of drawing all types first.
        Core::ExplorationBattleMonsterSpawnAssigner::AssignForSlot(slot.get(), waveIndex1Based, maxWaveCount,
                                                                   monsterStageKey, &rng);
        // SlotCount is the next free index here and is raised only after the slot is stored.
        offer->Slots[static_cast<size_t>(offer->SlotCount)] = std::move(slot);
        ++offer->SlotCount;
    };
    // Wave 1 is tested first, so a one-wave map has no boss.
    if (waveIndex1Based == 1) {
        addSlot(ExplorationNodeType::NormalBattle);
        return offer;
    }
    if (waveIndex1Based == maxWaveCount) {
        addSlot(ExplorationNodeType::Boss);
        return offer;
    }
    const int slotCount = RollSlotCount(rng);
    for (int i = 0; i < slotCount; ++i) {
        const ExplorationNodeType type = RollNodeType(waveIndex1Based, maxWaveCount, rng);
        addSlot(type);
    }
    return offer;
}

void ExplorationOfferService::GenerateInto(Core::ExplorationPathMap& map, std::string_view monsterStageKey,
                                           engine::Random& rng) const {
    // The wave list must have one entry per wave before the loop writes to it by index; a negative
    // maximum counts as 0. Wave 1 is stored at index 0.
    if (map.Waves.size() != static_cast<size_t>(std::max(map.MaxWaveCount, 0))) map.Configure(map.MaxWaveCount);
    for (int wave = 1; wave <= map.MaxWaveCount; ++wave) {
        map.Waves[static_cast<size_t>(wave - 1)] = RollWaveOffer(wave, map.MaxWaveCount, monsterStageKey, rng);
    }
    // Linking needs both neighbours, so it waits until all waves are rolled. Five waves make four
    // links, and a single wave makes none.
    for (int wave = 1; wave < map.MaxWaveCount; ++wave) {
        _connectionBuilder.ConnectAdjacentWaves(map.GetWave(wave).get(), map.GetWave(wave + 1).get(), rng);
    }
    // The first wave has a single battle slot, so it is selected in advance.
    if (const auto first = map.GetWave(1); first && first->SlotCount > 0) first->SelectedSlotIndex = 0;
}

void ExplorationOfferService::BuildAndAssignPathMap(Core::InRunState* runState, int runSeed, int maxWaveCount,
                                                    std::string_view stageStringId) const {
    if (runState == nullptr) return;
    // The board's equipped items were mirrored before the map is built; the reset keeps them.
    const std::vector<std::string> equippedItems = runState->EquippedItemStringIds;
    // The item ids were copied, not referenced, so they outlive this reset and can be put back
    // after it.
    runState->InitializeForNewRun(runSeed, maxWaveCount);
    runState->SetEquippedItemSnapshot(equippedItems);
    engine::Random rng(Core::RunRandomSeeds::ExplorationMap(runSeed));
    const std::string stageKey =
        ::Game::Catalogs::InGame::InGameStageBackgroundCatalog::ResolveMonsterStageKeyFromStringId(stageStringId);
    // The number of waves isn't passed on: GenerateInto reads it from the map, so the state must
    // be initialized first.
    GenerateInto(*runState->PathMap, stageKey, rng);
}

}  // namespace Game::InGame::Services
