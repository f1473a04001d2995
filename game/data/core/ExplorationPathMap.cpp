/*
 * Keeps the run's path as one offer per wave and moves the pick forward along the links between
 * waves. TryCommitPick relies on IsSlotReachable, which reads waves through GetWave, and the slot
 * committed in one wave decides which slots of the next can be taken.
 */
#include "game/data/core/ExplorationPathMap.h"

#include <string>

#include "engine/core/Log.h"

namespace Game::Core {

void ExplorationPathMap::Configure(int maxWaveCount) {
    if (maxWaveCount <= 0) maxWaveCount = DefaultMaxWaveCount;
    if (maxWaveCount > MaxConfigurableWaveCount) {
        engine::Log::Warning("[ExplorationPathMap] 최대 웨이브 수 " + std::to_string(maxWaveCount) + "이(가) 너무 커서 " +
                             std::to_string(MaxConfigurableWaveCount) + "(으)로 제한합니다.");
        maxWaveCount = MaxConfigurableWaveCount;
    }
    MaxWaveCount = maxWaveCount;
    Waves.assign(static_cast<size_t>(maxWaveCount), nullptr);
    // Picking starts at wave 2 because IsSlotReachable refuses wave 1. Wave 1 must therefore get
    // its SelectedSlotIndex from outside these methods before a first pick can succeed.
    ActivePickWaveIndex = 2;
    HighestClearedWaveIndex = 0;
}

std::shared_ptr<ExplorationWaveOffer> ExplorationPathMap::GetWave(int waveIndex1Based) const {
    if (waveIndex1Based < 1 || waveIndex1Based > MaxWaveCount) return nullptr;
    const auto index = static_cast<size_t>(waveIndex1Based - 1);
    // Waves and MaxWaveCount are both public, so the list's real size is checked as well.
    if (index >= Waves.size()) return nullptr;
    return Waves[index];
}

bool ExplorationPathMap::IsSlotReachable(int waveIndex1Based, int slotIndex) const {
    if (waveIndex1Based <= 1 || waveIndex1Based != ActivePickWaveIndex) return false;
    const auto wave = GetWave(waveIndex1Based);
    if (!wave || wave->IsCommitted() || wave->GetSlot(slotIndex) == nullptr) return false;
    const auto previous = GetWave(waveIndex1Based - 1);
    if (!previous || !previous->IsCommitted()) return false;
    const ExplorationOfferSlot* from = previous->GetSlot(previous->SelectedSlotIndex);
    return from != nullptr && from->HasOutgoingLinkTo(slotIndex);
}

bool ExplorationPathMap::TryCommitPick(int waveIndex1Based, int slotIndex, ExplorationNodeType& pickedType) {
    pickedType = ExplorationNodeType::NormalBattle;
    const auto wave = GetWave(waveIndex1Based);
    if (!wave || slotIndex < 0 || wave->IsCommitted() || slotIndex >= wave->SlotCount) return false;
    if (waveIndex1Based != ActivePickWaveIndex || !IsSlotReachable(waveIndex1Based, slotIndex)) return false;
    wave->SelectedSlotIndex = slotIndex;
    // The slot cannot be null here, since IsSlotReachable has already looked it up.
    pickedType = wave->GetSlot(slotIndex)->NodeType;
    // With 10 waves, a pick in wave 9 moves on to 10, and a pick in wave 10 stays there;
    // IsCommitted then refuses a second one.
    ActivePickWaveIndex = waveIndex1Based < MaxWaveCount ? waveIndex1Based + 1 : MaxWaveCount;
    return true;
}

}  // namespace Game::Core
