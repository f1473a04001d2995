#include "game/data/core/InGameWaveIndexResolver.h"

#include "game/data/core/InRunState.h"
#include "game/run/ExplorationPathMapQueries.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"

namespace Game::Core {

using Game::InGame::InGameExplorationFlowHost;
using Game::InGame::InGameManager;

int InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based() {
    const InGameExplorationFlowHost* host = InGameExplorationFlowHost::FindInScene();
    if (host != nullptr && host->LastPickedWaveIndex > 0) return host->LastPickedWaveIndex;
    return ResolveCurrentWaveIndex1BasedFromRunState();
}

int InGameWaveIndexResolver::ResolveCurrentWaveIndex1BasedFromRunState() {
    InGameManager* root = InGameManager::Instance();
    if (root == nullptr || root->RunState() == nullptr) return 1;
    const int wave = root->RunState()->CurrentWaveIndex;
    return wave < 1 ? 1 : wave;
}

bool InGameWaveIndexResolver::TryResolveCurrentBattleSlot(int& slotIndex0Based, int& battleMonsterCount) {
    slotIndex0Based = -1;
    battleMonsterCount = 0;
    const InGameExplorationFlowHost* host = InGameExplorationFlowHost::FindInScene();
    if (host != nullptr && host->LastPickedSlotIndex >= 0) slotIndex0Based = host->LastPickedSlotIndex;
    const int wave = host != nullptr && host->LastPickedWaveIndex > 0 ? host->LastPickedWaveIndex
                                                                     : ResolveCurrentWaveIndex1BasedFromRunState();
    InGameManager* root = InGameManager::Instance();
    if (root == nullptr || root->RunState() == nullptr || !root->RunState()->PathMap) return false;
    const ExplorationPathMap& map = *root->RunState()->PathMap;
    if (slotIndex0Based < 0) {
        const auto offer = map.GetWave(wave);
        if (offer && offer->IsCommitted()) slotIndex0Based = offer->SelectedSlotIndex;
    }
    return ExplorationPathMapQueries::TryGetBattleMonsterCount(&map, wave, slotIndex0Based, battleMonsterCount);
}

}  // namespace Game::Core
