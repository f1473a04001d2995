/*
 * Holds the random generator to exact number sequences, since the same seed must give the same
 * values everywhere. Two generators with equal seeds serve as a measure of how many samples a call
 * draws: if their next values still agree, both have drawn equally often. The other tests cover
 * extreme seeds, very wide ranges and bad arguments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::Random;

namespace {

// Returns the first samples of a fresh generator, so each call starts the sequence over.
std::vector<int32_t> Raw(int32_t seed, int count) {
    Random rng(seed);
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(rng.Next());
    return values;
}

}  // namespace

TEST(RandomTest, ReproducesKnownSequences) {
    EXPECT_EQ(Raw(0, 3), (std::vector<int32_t>{1559595546, 1755192844, 1649316166}));

    struct Case {
        int32_t seed;
        int32_t minValue;  // Next(max) when minValue < 0
        int32_t maxValue;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {0, -1, 100, {72, 81, 76, 55, 20}},
        {0, 10, 20, {17, 18, 17, 15, 12}},
        {42, -1, 100, {66, 14, 12, 52, 16}},
    };
    for (const auto& c : cases) {
        Random rng(c.seed);
        std::vector<int32_t> got;
        for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(c.minValue < 0 ? rng.Next(c.maxValue) : rng.Next(c.minValue, c.maxValue));
        EXPECT_EQ(got, c.expected) << "seed " << c.seed << " range " << c.minValue << ".." << c.maxValue;
    }
    Random rng(0);
    EXPECT_DOUBLE_EQ(rng.NextDouble(), 0.7262432699679598);
    // NextDouble is the first raw sample scaled by 1 / (2^31 - 1), and it must match to the last
    // bit.
    EXPECT_EQ(Random(0).NextDouble(), 1559595546 * (1.0 / 2147483647));
}

TEST(RandomTest, SeedSignsAndExtremes) {
    // The sign of the seed makes no difference.
    EXPECT_EQ(Raw(-7, 20), Raw(7, 20));
    const auto top = Raw(std::numeric_limits<int32_t>::max(), 20);
    // The minimum has no positive counterpart in int32, so it shares the sequence of the maximum.
    EXPECT_EQ(top, Raw(std::numeric_limits<int32_t>::min(), 20));
    // MSEED - MBIG and MSEED - 0 differ by MBIG, so the first two samples agree; the third differs.
    const auto zero = Raw(0, 20);
    EXPECT_EQ(top[0], zero[0]);
    EXPECT_EQ(top[1], zero[1]);
    EXPECT_NE(top[2], zero[2]);
    for (int32_t v : top) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, Random::MBIG);
    }
}

TEST(RandomTest, StreamsAreIndependent) {
    Random a(12345);
    Random b(12345);
    Random other(999);
    for (int i = 0; i < 100; ++i) {
        // Draws from a third generator between the compared ones; state shared between them would
        // make the two sequences drift apart.
        other.Next();
        EXPECT_EQ(a.Next(1000), b.Next(1000));
        other.NextDouble();
    }
}

TEST(RandomTest, DegenerateAndLargeRanges) {
    Random a(5);
    Random b(5);
    EXPECT_EQ(a.Next(0), 0);   // still draws
    EXPECT_EQ(a.Next(3, 3), 3);  // still draws
    // Two draws to match the two calls above, each of which used up one sample although its result
    // was fixed.
    b.Next();
    b.Next();
    EXPECT_EQ(a.Next(), b.Next());

    // A range wider than int32: one sample, its sign from the parity of the next one.
    Random big(77);
    Random raw(77);
    for (int i = 0; i < 50; ++i) {
        const int32_t v = big.Next(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        int32_t r = raw.Next();
        // An even second sample makes the first one negative.
        if (raw.Next() % 2 == 0) r = -r;
        // Shifts the signed sample from -2147483646..2147483646 to 0..4294967292, so the division
        // gives a fraction from 0 to just below 1. The next line stretches it over the full width
        // of the range and moves it down to the minimum.
        const double d = (r + 2147483646.0) / 4294967293.0;
        EXPECT_EQ(v, static_cast<int32_t>(static_cast<int64_t>(d * 4294967295.0) + std::numeric_limits<int32_t>::min()));
    }
    Random neg(9);
    for (int i = 0; i < 200; ++i) {
        const int32_t v = neg.Next(-50, -40);
        EXPECT_GE(v, -50);
        EXPECT_LT(v, -40);
    }
}

TEST(RandomTest, ArgumentFaultsLogWithoutDrawing) {
    // The errors below are expected, so they are kept off the console. The last line turns it on
    // again, and is reached even if a check fails, because EXPECT does not end the test.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    Random a(3);
    Random b(3);
    EXPECT_EQ(a.Next(-1), 0);
    // With the bounds reversed the lower argument comes back unchanged.
    EXPECT_EQ(a.Next(10, 5), 10);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    // Equal next samples show that the two refused calls drew nothing.
    EXPECT_EQ(a.Next(), b.Next());
    engine::Log::SetConsoleEnabled(true);
}
