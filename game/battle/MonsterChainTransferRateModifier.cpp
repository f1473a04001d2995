/*
 * Lowers positive chain transfer rates by a fixed percentage until its time, counted down by
 * TickDelta, runs out.
 */
#include "game/battle/MonsterChainTransferRateModifier.h"

#include <algorithm>

namespace Game::InGame::Battle {

MonsterChainTransferRateModifier::MonsterChainTransferRateModifier(float reductionPercentPoints, float durationSeconds)
    : _reductionPercentPoints(std::max(reductionPercentPoints, 0.0f)), _secondsRemaining(std::max(durationSeconds, 0.0f)) {}

float MonsterChainTransferRateModifier::ModifyTransferRate(int /*stepIndexFromSource*/, float baseRateForStep) {
    if (baseRateForStep <= 0.0f || _secondsRemaining <= 0.0f) return baseRateForStep;
    // 30 points turn a rate of 0.5 into 0.35; 150 points give 0, not a negative rate.
    return baseRateForStep * std::max(0.0f, 1.0f - _reductionPercentPoints / 100.0f);
}

void MonsterChainTransferRateModifier::TickDelta(float deltaTime, bool& shouldUnregister) {
    if (deltaTime > 0.0f && _secondsRemaining > 0.0f) _secondsRemaining -= deltaTime;
    // A zero duration asks for removal on the first tick.
    shouldUnregister = _secondsRemaining <= 0.0f;
}

}  // namespace Game::InGame::Battle
