#include "game/soulboard/model/BuffPropagationCalculator.h"

#include "game/data/catalogs/soulboard/LinkTransferPolicy.h"

namespace Game::InGame::SoulBoard {

float BuffPropagationCalculator::ApplyTransferModifiers(const ModifierList* modifiers, int stepIndexFromSource, float baseRateForStep) {
    if (!modifiers) return baseRateForStep;
    float rate = baseRateForStep;
    // By index with the count read at every step: a hook may change the list while it is asked.
    for (size_t i = 0; i < modifiers->size(); ++i) {
        const std::shared_ptr<Core::ISoulBoardModifier> hook = (*modifiers)[i];
        rate = hook->ModifyTransferRate(stepIndexFromSource, rate);
    }
    return rate;
}

float BuffPropagationCalculator::GetEffectiveStatBuffMultiplier(const ModifierList* modifiers, int stepIndexFromSource) {
    return ApplyTransferModifiers(modifiers, stepIndexFromSource,
                                  Catalogs::SoulBoard::LinkTransferPolicy::GetBaseTransferMultiplier(stepIndexFromSource));
}

}  // namespace Game::InGame::SoulBoard
