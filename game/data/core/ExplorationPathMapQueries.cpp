/*
 * Answers battle questions about a single map node without changing the map. Both queries find the
 * wave through GetWave, check the slot and its node type, and report failure by returning false.
 */
#include "game/data/core/ExplorationPathMapQueries.h"

#include "game/data/core/ExplorationPathMap.h"

namespace Game::Core {

bool ExplorationPathMapQueries::TryGetBattleMonsterCount(const ExplorationPathMap* map, int waveIndex1Based,
                                                         int slotIndex0Based, int& battleMonsterCount) {
    battleMonsterCount = 0;
    if (map == nullptr || waveIndex1Based < 1 || slotIndex0Based < 0) return false;
    const auto offer = map->GetWave(waveIndex1Based);
    if (!offer) return false;
    // SlotCount is a plain public number that could exceed the fixed array, so both limits are
    // tested before indexing.
    if (slotIndex0Based >= offer->SlotCount || slotIndex0Based >= static_cast<int>(offer->Slots.size())) return false;
    const auto& slot = offer->Slots[static_cast<size_t>(slotIndex0Based)];
    if (!slot) return false;
    if (slot->NodeType != ExplorationNodeType::NormalBattle && slot->NodeType != ExplorationNodeType::Boss) return false;
    // Written before the test, so a stored count of 0 or less returns false but still reaches the
    // caller.
    battleMonsterCount = slot->BattleMonsterCount;
    return battleMonsterCount > 0;
}

bool ExplorationPathMapQueries::TryCopyBattleMonsterSpawnList(const ExplorationPathMap* map, int waveIndex1Based,
                                                              int slotIndex0Based, std::vector<std::string>* sink) {
    // All these refusals come before the copy call, so they leave the sink's old contents in
    // place.
    if (sink == nullptr || map == nullptr || waveIndex1Based < 1 || slotIndex0Based < 0) return false;
    const auto offer = map->GetWave(waveIndex1Based);
    if (!offer) return false;
    const ExplorationOfferSlot* slot = offer->GetSlot(slotIndex0Based);
    if (slot == nullptr || !ExplorationNodeTypeExtensions::IsCombatNode(slot->NodeType)) return false;
    return slot->TryCopyBattleMonsterIdsTo(sink);
}

}  // namespace Game::Core
