/*
 * Feeds infinities, NaN and huge magnitudes to the number conversions behind growth values, link
 * effect texts, table floats and wave counts, and expects limits instead of overflow. Most tests
 * walk a local table of inputs and expected results and print the input when a row fails. The last
 * one configures a path map and also counts its log lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "game/data/TableRowBinder.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/data/catalogs/soullink/LinkEffectDescriptionFormatResolver.h"
#include "game/data/core/ExplorationPathMap.h"

// Values from tables or files far outside the int and float ranges: each converts with
// saturation instead of an undefined cast (the sanitizer build traps on one).
namespace {

using Game::Catalogs::Hero::HeroLevelGrowthCatalog;
using Game::Catalogs::SoulLink::LinkEffectDescriptionFormatResolver;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(ExtremeValuesTest, GrowthPercentPointsSaturate) {
    // The fraction is multiplied by 100 before it is limited: 3e7 would give 3,000,000,000, above
    // the int maximum, while 1e6 gives 100,000,000 and passes unchanged. NaN has no nearest limit
    // and becomes 0.
    const struct {
        float fraction;
        int points;
    } cases[] = {
        {3e7f, 2147483647},   {-3e7f, -2147483647 - 1}, {kFloatMax, 2147483647},
        {kInf, 2147483647},   {-kInf, -2147483647 - 1}, {kNaN, 0},
        {1e6f, 100000000},
    };
    for (const auto& c : cases) EXPECT_EQ(HeroLevelGrowthCatalog::ToPercentPoints(c.fraction), c.points) << c.fraction;
}

TEST(ExtremeValuesTest, LinkEffectTextsSaturate) {
    // The ratio text alone multiplies by 100: 2.5 yields "2" points, "250" percent and a cooldown
    // of "2". The cooldown also has a lower bound of 1, which is why both -1e20 and NaN give "1"
    // there. In the third row each factor is finite and only the product leaves the range.
    const struct {
        float value;
        float multiplier;
        const char* points;
        const char* ratioPercent;
        const char* cooldown;
    } cases[] = {
        {1e20f, 1.0f, "2147483647", "2147483647", "2147483647"},
        {-1e20f, 1.0f, "-2147483648", "-2147483648", "1"},
        {5.0f, kFloatMax, "2147483647", "2147483647", "2147483647"},
        {kNaN, 1.0f, "0", "0", "1"},
        {2.5f, 1.0f, "2", "250", "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinkEffectDescriptionFormatResolver::FormatScaledPercentPoints(c.value, c.multiplier), c.points)
            << c.value;
        EXPECT_EQ(LinkEffectDescriptionFormatResolver::FormatScaledRatioPercent(c.value, c.multiplier), c.ratioPercent)
            << c.value;
        EXPECT_EQ(LinkEffectDescriptionFormatResolver::FormatScaledCooldownSeconds(c.value, c.multiplier), c.cooldown)
            << c.value;
    }
}

TEST(ExtremeValuesTest, TableFloatsBeyondFloatRangeSaturate) {
    using DRUV_table::DataTable::TableRowBinder;
    // Numbers written as strings follow the same rule as JSON numbers. -1e39 fits a double but
    // lies beyond the float range, which ends near 3.4e38, so it becomes the lowest float and not
    // minus infinity.
    const struct {
        nlohmann::json value;
        float expected;
    } cases[] = {
        {1e300, kFloatMax}, {-1e300, std::numeric_limits<float>::lowest()}, {"1e300", kFloatMax},
        {"-1e39", std::numeric_limits<float>::lowest()}, {1.5, 1.5f},
    };
    for (const auto& c : cases) EXPECT_EQ(TableRowBinder::ReadFloat(c.value), c.expected) << c.value.dump();
}

TEST(ExtremeValuesTest, HugeWaveCountIsBoundedWithALogLine) {
    using Game::Core::ExplorationPathMap;
    engine::LogCapture log;
    ExplorationPathMap map;
    // The request is cut to the limit before the waves are created; otherwise the list would have
    // to hold over two billion entries.
    map.Configure(2147483647);
    EXPECT_EQ(map.MaxWaveCount, ExplorationPathMap::MaxConfigurableWaveCount);
    EXPECT_EQ(map.Waves.size(), static_cast<size_t>(ExplorationPathMap::MaxConfigurableWaveCount));
    EXPECT_EQ(log.CountContaining("[ExplorationPathMap]"), 1);
    EXPECT_EQ(map.GetWave(ExplorationPathMap::MaxConfigurableWaveCount + 1), nullptr);

    // Empties the capture so that the count below covers the second Configure alone. A request
    // equal to the limit is accepted and logs nothing.
    log.Clear();
    map.Configure(ExplorationPathMap::MaxConfigurableWaveCount);
    EXPECT_EQ(map.MaxWaveCount, ExplorationPathMap::MaxConfigurableWaveCount);
    EXPECT_EQ(log.CountContaining("[ExplorationPathMap]"), 0);
}

}  // namespace
