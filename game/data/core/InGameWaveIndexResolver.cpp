/*
 * Answers from two sources in order: the pick source found in the scene, then the run state behind
 * the run root. The run-state method is also the fallback of the other two. Both sources are
 * looked up anew on each call, so nothing is cached here.
 */
#include "game/data/core/InGameWaveIndexResolver.h"

#include "game/data/core/ExplorationPathMapQueries.h"
#include "game/data/core/IExplorationPickSource.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InRunState.h"

namespace Game::Core {

int InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based() {
    const IExplorationPickSource* host = IExplorationPickSource::FindInScene();
    if (host != nullptr && host->LastPickedWave() > 0) return host->LastPickedWave();
    return ResolveCurrentWaveIndex1BasedFromRunState();
}

int InGameWaveIndexResolver::ResolveCurrentWaveIndex1BasedFromRunState() {
    IInGameRunRoot* root = IInGameRunRoot::Instance();
    if (root == nullptr || root->RunState() == nullptr) return 1;
    const int wave = root->RunState()->CurrentWaveIndex;
    return wave < 1 ? 1 : wave;
}

bool InGameWaveIndexResolver::TryResolveCurrentBattleSlot(int& slotIndex0Based, int& battleMonsterCount) {
    slotIndex0Based = -1;
    battleMonsterCount = 0;
    const IExplorationPickSource* host = IExplorationPickSource::FindInScene();
    if (host != nullptr && host->LastPickedSlot() >= 0) slotIndex0Based = host->LastPickedSlot();
    // Wave and slot fall back separately: a host with picked wave 3 and picked slot -1 keeps wave
    // 3 and takes the slot from that wave's committed offer.
    const int wave = host != nullptr && host->LastPickedWave() > 0 ? host->LastPickedWave()
                                                                     : ResolveCurrentWaveIndex1BasedFromRunState();
    IInGameRunRoot* root = IInGameRunRoot::Instance();
    // Returning false here can leave a picked slot in slotIndex0Based, while battleMonsterCount
    // stays 0.
    if (root == nullptr || root->RunState() == nullptr || !root->RunState()->PathMap) return false;
    const ExplorationPathMap& map = *root->RunState()->PathMap;
    if (slotIndex0Based < 0) {
        const auto offer = map.GetWave(wave);
        if (offer && offer->IsCommitted()) slotIndex0Based = offer->SelectedSlotIndex;
    }
    return ExplorationPathMapQueries::TryGetBattleMonsterCount(&map, wave, slotIndex0Based, battleMonsterCount);
}

}  // namespace Game::Core
