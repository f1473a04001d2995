/*
 * Turns a wave number into the number of monsters in a normal battle, from two to five. The wave
 * picks a segment, the segment picks a row of percent weights, and one roll is matched against
 * that row's running sums. Waves without a row fall back to two monsters.
 */
#include "game/data/catalogs/monster/MonsterWaveCountWeights.h"

#include "engine/core/Random.h"
#include "game/data/core/ExplorationSegmentWeights.h"

namespace Game::Catalogs::Monster {
namespace {

// Indexed by segment; each row must add up to TotalPercent, the bound of the roll.
constexpr MonsterWaveCountWeights kSegmentRows[3] = {
    {50, 40, 10, 0},
    {20, 40, 30, 10},
    {10, 35, 40, 15},
};

}  // namespace

bool MonsterWaveCountWeights::TryResolveBattleSegment(int waveIndex1Based, int maxWaveCount, int& segment) {
    segment = 0;
    const int lastWave = maxWaveCount > 2 ? maxWaveCount : 2;
    if (waveIndex1Based >= lastWave) return false;
    // Waves below 2, zero and negatives included, take segment 0 without asking
    // ExplorationSegmentWeights.
    if (waveIndex1Based < 2) return true;
    return Game::Core::ExplorationSegmentWeights::TryResolveSegment(waveIndex1Based, maxWaveCount, segment);
}

bool MonsterWaveCountWeights::TryGetForWave(int waveIndex1Based, int maxWaveCount, MonsterWaveCountWeights& weights) {
    weights = MonsterWaveCountWeights{};
    int segment = 0;
    if (!TryResolveBattleSegment(waveIndex1Based, maxWaveCount, segment)) return false;
    if (segment < 0 || segment > 2) return false;
    weights = kSegmentRows[segment];
    return true;
}

int MonsterWaveCountWeights::GetCountForRoll(int roll) const {
    if (roll < Count2) return 2;
    // Summed in 64 bits, so a record with large weights cannot overflow.
    const long long two = Count2;
    const long long three = two + Count3;
    const long long four = three + Count4;
    if (four + Count5 <= 0) return 2;
    // For the row 20, 40, 30, 10 the sums are 20, 60, 90: roll 59 gives 3, 89 gives 4 and 90 gives
    // 5.
    if (roll < three) return 3;
    if (roll < four) return 4;
    return 5;
}

int MonsterWaveCountWeights::RollCountForWave(int waveIndex1Based, int maxWaveCount, engine::Random* rng) {
    if (rng == nullptr) return 2;
    MonsterWaveCountWeights weights;
    if (!TryGetForWave(waveIndex1Based, maxWaveCount, weights)) return 2;
    const int roll = rng->Next(TotalPercent);
    return weights.GetCountForRoll(roll);
}

}  // namespace Game::Catalogs::Monster
