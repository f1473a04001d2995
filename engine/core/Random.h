#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Knuth's subtractive generator in the seeding and output form of .NET's seeded System.Random
// (the one that starts from 161803398): the same seed gives the same values, bit for bit.
// All 32-bit arithmetic wraps through unsigned values. The draws are virtual so a test can
// record the order in which a caller draws.
class Random {
public:
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;

    explicit Random(int32_t seed);
    // Seeded from the system's random source; not reproducible.
    Random();
    virtual ~Random() = default;

    // 0 <= value < MBIG.
    virtual int32_t Next();
    // 0 <= value < maxValue; Next(0) is 0 and still draws. A negative maxValue logs an error
    // and gives 0 without drawing.
    virtual int32_t Next(int32_t maxValue);
    // minValue <= value < maxValue; Next(a, a) is a and still draws. minValue > maxValue logs an
    // error and gives minValue without drawing.
    virtual int32_t Next(int32_t minValue, int32_t maxValue);
    // 0 <= value < 1.
    virtual double NextDouble() { return Sample(); }
    double Sample();

private:
    int32_t InternalSample();
    double SampleForLargeRange();

    std::array<int32_t, 56> state_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace engine
