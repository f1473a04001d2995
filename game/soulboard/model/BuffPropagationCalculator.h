#pragma once
#include <memory>
#include <vector>

#include "game/data/core/ISoulBoardModifier.h"

namespace Game::InGame::SoulBoard {

// Folds a chain step's transfer rate through the board modifiers.
class BuffPropagationCalculator {
public:
    using ModifierList = std::vector<std::shared_ptr<Core::ISoulBoardModifier>>;

    // Every modifier's ModifyTransferRate in list order; a null or empty list keeps the rate.
    static float ApplyTransferModifiers(const ModifierList* modifiers, int stepIndexFromSource, float baseRateForStep);
    static float GetEffectiveStatBuffMultiplier(const ModifierList* modifiers, int stepIndexFromSource);
};

}  // namespace Game::InGame::SoulBoard
