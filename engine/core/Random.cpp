/*
 * Seeds a table of integers and draws from it by subtracting entries whose indices stay 21 slots
 * apart. The public draws scale what InternalSample returns, and each sample overwrites a slot and
 * moves both indices. A reproducible sequence therefore depends on the number and order of draws.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"

namespace engine {

Random::Random(int32_t seed) {
    // Negating INT32_MIN would overflow, so MBIG replaces it. Seeds 5 and -5 give the same
    // sequence.
    const int32_t subtraction = seed == INT32_MIN ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = Numeric::WrapSub(MSEED, subtraction);
    state_[55] = mj;
    int32_t mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
        // Steps of 21 modulo 55 reach slots 1 to 54 once each: 21, 42, 8 and so on. Slot 0 stays
        // unused.
        ii += 21;
        if (ii >= 55) ii -= 55;
        state_[ii] = mk;
        mk = Numeric::WrapSub(mj, mk);
        if (mk < 0) mk += MBIG;
        mj = state_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int n = i + 30;
            if (n >= 55) n -= 55;
            state_[i] = Numeric::WrapSub(state_[i], state_[1 + n]);
            if (state_[i] < 0) state_[i] += MBIG;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

Random::Random() : Random(static_cast<int32_t>(std::random_device{}())) {}

int32_t Random::InternalSample() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    int32_t value = Numeric::WrapSub(state_[inext_], state_[inextp_]);
    // MBIG itself would make Sample return 1.0.
    if (value == MBIG) --value;
    if (value < 0) value += MBIG;
    state_[inext_] = value;
    return value;
}

double Random::Sample() { return InternalSample() * (1.0 / MBIG); }

double Random::SampleForLargeRange() {
    // Takes two samples, magnitude then sign. The shifted sum runs from 0 to 4294967292, so the
    // quotient stays below 1.
    int32_t result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += 2147483646.0;
    d /= 4294967293.0;
    return d;
}

int32_t Random::Next() { return InternalSample(); }

int32_t Random::Next(int32_t maxValue) {
    if (maxValue < 0) {
        Log::Error("[Random] Next: maxValue must not be negative");
        return 0;
    }
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t Random::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) {
        Log::Error("[Random] Next: minValue is greater than maxValue");
        return minValue;
    }
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    if (range <= MBIG) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

}  // namespace engine
