/*
 * Answers the battle's questions about the current run by looking up the run root and the
 * exploration pick afresh on each call, so no pointer is kept between calls.
 */
#include "game/battle/IBattleRunContext.h"

#include "game/data/core/ExplorationNodeType.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/ExplorationWaveOffer.h"
#include "game/data/core/IExplorationPickSource.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InGameWaveIndexResolver.h"
#include "game/data/core/InRunState.h"

namespace Game::InGame::Battle {

Core::InRunState* SceneBattleRunContext::RunState() {
    Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance();
    return root ? root->RunState() : nullptr;
}

int SceneBattleRunContext::CurrentWaveIndex1Based() { return Core::InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based(); }

bool SceneBattleRunContext::IsBossNodePicked() {
    const Core::IExplorationPickSource* pick = Core::IExplorationPickSource::FindInScene();
    Core::InRunState* state = RunState();
    // Waves count from 1 and slots from 0, so wave 0 or slot -1 counts as no pick.
    if (!pick || !state || !state->PathMap || pick->LastPickedWave() <= 0 || pick->LastPickedSlot() < 0) return false;
    const auto offer = state->PathMap->GetWave(pick->LastPickedWave());
    // With three slots, indices 0 to 2 pass and 3 is refused before it can index Slots.
    if (!offer || pick->LastPickedSlot() >= offer->SlotCount) return false;
    const auto& slot = offer->Slots[static_cast<size_t>(pick->LastPickedSlot())];
    return slot && slot->NodeType == Core::ExplorationNodeType::Boss;
}

// Built on the first call; it has no fields, so callers share no state through it.
SceneBattleRunContext& SceneBattleRunContext::Shared() {
    static SceneBattleRunContext context;
    return context;
}

}  // namespace Game::InGame::Battle
