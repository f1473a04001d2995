#pragma once
#include "game/data/core/SoulBoardModifierBase.h"

namespace Game::InGame::Battle {

// A monster skill's timed weakening of the transfer rate along chains.
class MonsterChainTransferRateModifier final : public Core::SoulBoardModifierBase {
public:
    // Both values are kept >= 0.
    MonsterChainTransferRateModifier(float reductionPercentPoints, float durationSeconds);

    // A positive rate times max(0, 1 - percent / 100) while time remains; otherwise unchanged.
    float ModifyTransferRate(int stepIndexFromSource, float baseRateForStep) override;
    void TickDelta(float deltaTime, bool& shouldUnregister);
    float SecondsRemaining() const { return _secondsRemaining; }

private:
    float _reductionPercentPoints;
    float _secondsRemaining;
};

}  // namespace Game::InGame::Battle
