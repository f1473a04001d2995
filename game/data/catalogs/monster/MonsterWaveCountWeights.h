#pragma once

namespace engine {
class Random;
}

namespace Game::Catalogs::Monster {

// Percent weights of 2, 3, 4 and 5 monsters in a normal battle, by exploration segment.
struct MonsterWaveCountWeights {
    static constexpr int TotalPercent = 100;

    int Count2 = 0;
    int Count3 = 0;
    int Count4 = 0;
    int Count5 = 0;

    constexpr MonsterWaveCountWeights() = default;
    constexpr MonsterWaveCountWeights(int count2, int count3, int count4, int count5)
        : Count2(count2), Count3(count3), Count4(count4), Count5(count5) {}

    // The first row for wave 1 and segment 0, then the rows of segments 1 and 2; false with
    // zero weights for the last wave (at or beyond max(maxWaveCount, 2)).
    static bool TryGetForWave(int waveIndex1Based, int maxWaveCount, MonsterWaveCountWeights& weights);
    // The same rule, giving the segment number (0 for wave 1).
    static bool TryResolveBattleSegment(int waveIndex1Based, int maxWaveCount, int& segment);
    int GetCountForRoll(int roll) const;
    // 2 without a generator or weights (nothing drawn); otherwise one Next(100) mapped by the
    // wave's weights.
    static int RollCountForWave(int waveIndex1Based, int maxWaveCount, engine::Random* rng);
};

}  // namespace Game::Catalogs::Monster
