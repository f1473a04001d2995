/*
 * Grows a link's strength linearly with its distance from the source: step 3 gives 1 + 3 x 0.2,
 * about 1.6.
 */
#include "game/data/catalogs/soulboard/LinkTransferPolicy.h"

namespace Game::Catalogs::SoulBoard {

float LinkTransferPolicy::GetBaseTransferMultiplier(int stepIndexFromSource) {
    if (stepIndexFromSource <= 0) return 1.0f;
    const float growth = static_cast<float>(stepIndexFromSource) * StepGrowth;
    return 1.0f + growth;
}

}  // namespace Game::Catalogs::SoulBoard
