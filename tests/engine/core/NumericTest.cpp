/*
 * Pins down the number helpers at their edges: ties in rounding, and int32 sums and products that
 * leave the range. The Wrap functions keep the low 32 bits, while the Saturating and Clamp ones
 * stop at the nearest limit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Numeric.h"

using engine::Numeric;

TEST(NumericTest, RoundsHalfToEven) {
    struct Case {
        double value;
        double rounded;
        float roundedAsFloat;  // the value narrowed to float first
    };
    // The double 2.5000000000000004 lies just above the tie and rounds to 3, but narrowed to float
    // it becomes exactly 2.5 and goes to 2. The sign of a zero result is not checked, as -0.0 and
    // 0.0 compare equal.
    const Case cases[] = {{0.5, 0.0, 0.0f},   {1.5, 2.0, 2.0f},   {2.5, 2.0, 2.0f},   {3.5, 4.0, 4.0f},
                          {-0.5, -0.0, -0.0f}, {-2.5, -2.0, -2.0f}, {-3.7, -4.0, -4.0f}, {7.0, 7.0, 7.0f},
                          {2.4999999999999996, 2.0, 2.0f}, {2.5000000000000004, 3.0, 2.0f}, {2.5000002, 3.0, 3.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Numeric::RoundHalfToEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(Numeric::RoundHalfToEven(static_cast<float>(c.value)), c.roundedAsFloat) << c.value;
    }
    EXPECT_EQ(Numeric::RoundToInt32(12.5f), 12);
    EXPECT_EQ(Numeric::RoundToInt32(13.5f), 14);
    // 0.135f * 100f is 13.5 exactly in single precision, a tie that goes to 14.
    EXPECT_EQ(Numeric::RoundToInt32(0.135f * 100.0f), 14);
    // A value out of range stops at the nearest limit, and NaN becomes 0.
    EXPECT_EQ(Numeric::RoundToInt32(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Numeric::RoundToInt32(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Numeric::RoundToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(NumericTest, WrapsLikeUncheckedInt32) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(Numeric::WrapAdd(kMax, 1), kMin);
    EXPECT_EQ(Numeric::WrapSub(kMin, 1), kMax);
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(Numeric::WrapMul(65536, 65536), 0);
    // 2^32 - 2 wraps to -2.
    EXPECT_EQ(Numeric::WrapMul(kMax, 2), -2);
    // The true result 2^31 is one above the maximum and wraps back to the minimum. Negating the
    // minimum below does the same.
    EXPECT_EQ(Numeric::WrapMul(-1, kMin), kMin);
    EXPECT_EQ(Numeric::WrapMul(100000, 100000), 1410065408);  // 10^10 mod 2^32
    EXPECT_EQ(Numeric::WrapNeg(kMin), kMin);
    EXPECT_EQ(Numeric::WrapToInt32(int64_t{0x1'2345'6789}), 0x2345'6789);
    EXPECT_EQ(Numeric::WrapToInt32(int64_t{0xFFFF'FFFF}), -1);
}

TEST(NumericTest, SaturatingSums) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(Numeric::SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(Numeric::SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(Numeric::SaturatingAdd(40, 2), 42);
    // The second operand is 64 bits wide and must not be cut to 32 first: the low half of 2^40 is
    // zero, which would give 10.
    EXPECT_EQ(Numeric::SaturatingAdd(10, int64_t{1} << 40), kMax);
    EXPECT_EQ(Numeric::SaturatingAdd(10, -(int64_t{1} << 40)), kMin);
    EXPECT_EQ(Numeric::SaturatingAdd(kMax, std::numeric_limits<int64_t>::min()), kMin);
    EXPECT_EQ(Numeric::SaturatingSub(kMin, 1), kMin);
    EXPECT_EQ(Numeric::ClampToInt32(int64_t{5}), 5);
}
