#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Integer and rounding helpers with .NET's results. Signed overflow is undefined in C++, so
// wrapping arithmetic goes through unsigned values.
class Numeric {
public:
    // Nearest integer value, ties to even (the default rounding mode), as Math.Round does.
    static float RoundHalfToEven(float value) { return std::nearbyint(value); }
    static double RoundHalfToEven(double value) { return std::nearbyint(value); }

    // Conversion that saturates at the int32 range; NaN gives 0.
    static int32_t SaturateToInt32(double value) {
        if (std::isnan(value)) return 0;
        if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
        if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(value);
    }
    // Narrowing that saturates at the float range instead of leaving it (undefined in C++); NaN stays NaN.
    static float SaturateToFloat(double value) {
        constexpr double max = std::numeric_limits<float>::max();
        if (value >= max) return std::numeric_limits<float>::max();
        if (value <= -max) return std::numeric_limits<float>::lowest();
        return static_cast<float>(value);
    }
    // Rounded half to even, then saturated.
    static int32_t RoundToInt32(float value) { return SaturateToInt32(std::nearbyint(value)); }
    static int32_t RoundToInt32(double value) { return SaturateToInt32(std::nearbyint(value)); }

    // Two's complement wrap-around, as unchecked C# int arithmetic.
    static constexpr int32_t WrapAdd(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int32_t WrapSub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    static constexpr int32_t WrapMul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
    static constexpr int32_t WrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
    // The low 32 bits of a wider value, as an unchecked (int) cast.
    static constexpr int32_t WrapToInt32(int64_t value) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    }

    // Sums clamped to the int32 range instead of wrapping.
    static constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }
    static constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
        if (b > 0 && b > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) - a) return std::numeric_limits<int32_t>::max();
        if (b < 0 && b < static_cast<int64_t>(std::numeric_limits<int32_t>::min()) - a) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(a + b);
    }
    static constexpr int32_t SaturatingSub(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) - b); }
    static constexpr int32_t ClampToInt32(int64_t value) {
        return value > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
               : value < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                             : static_cast<int32_t>(value);
    }
};

}  // namespace engine
