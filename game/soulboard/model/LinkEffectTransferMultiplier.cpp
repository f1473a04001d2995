/*
 * Computes how strongly a source's stat buff reaches a target: the base rate of the step, then the
 * board modifiers, then doubling for a source in a triangle, then the amplify factor of the relay
 * socket. The modifiers therefore see the rate before it is doubled or amplified.
 */
#include "game/soulboard/model/LinkEffectTransferMultiplier.h"

#include "game/data/catalogs/abilitysoul/AbilitySoulRuntimeCatalog.h"
#include "game/data/catalogs/soulboard/LinkTransferPolicy.h"
#include "game/soulboard/model/LinkTopologyResult.h"
#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::SoulBoard {

float LinkEffectTransferMultiplier::GetStatBuffMultiplier(int linkStepIndex, int relaySocketIndexTowardTarget, int sourceSocketIndex,
                                                          const SoulBoardGrid* grid, const LinkTopologyResult* topology,
                                                          const BuffPropagationCalculator::ModifierList* modifiers) {
    float x = Catalogs::SoulBoard::LinkTransferPolicy::GetBaseTransferMultiplier(linkStepIndex);
    x = BuffPropagationCalculator::ApplyTransferModifiers(modifiers, linkStepIndex, x);
    if (topology && topology->IsSocketInTriangleCycle(sourceSocketIndex)) x = 2.0f * x;
    // Step 0 never gets the amplify factor, whatever stands on the relay socket. A rate of 0.5
    // after the modifiers becomes 1.0 for a triangle source before this factor applies.
    if (linkStepIndex > 0 && grid && IsAmplifySoulSocket(grid, relaySocketIndexTowardTarget)) {
        x = x * Catalogs::AbilitySoul::AbilitySoulRuntimeCatalog::GetTransferRateAmplifyMultiplier();
    }
    return x;
}

bool LinkEffectTransferMultiplier::IsAmplifySoulSocket(const SoulBoardGrid* grid, int socketIndex) {
    return grid && grid->IsValidSocketIndex(socketIndex) &&
           grid->GetOccupantSoulStringId(socketIndex) == Catalogs::AbilitySoul::AbilitySoulRuntimeCatalog::AmplifySoulStringId;
}

}  // namespace Game::InGame::SoulBoard
