#include <gtest/gtest.h>

#include <cmath>

#include "game/data/CommonPreset.h"
#include "game/uikit/ReadableTextColor.h"

using DRUV_UI::ReadableTextColor;

namespace {
engine::Color Hex(const char* hex) { return DRUV_Data::CommonPreset::HexToColor(hex); }
}  // namespace

TEST(ReadableTextColorTest, ContrastFollowsRelativeLuminance) {
    EXPECT_NEAR(ReadableTextColor::ContrastRatio(engine::Color::White(), engine::Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(ReadableTextColor::ContrastRatio(engine::Color::Black(), engine::Color::White()), 21.0f, 0.01f);
    EXPECT_NEAR(ReadableTextColor::ContrastRatio(Hex("#777777"), engine::Color::White()), 4.48f, 0.02f);
    EXPECT_NEAR(ReadableTextColor::HueOf(Hex("#9E5C60")), 356.4f, 0.5f);
}

// The short-of-money colour on the shop's green, blue and purple buttons and on a dark card:
// same hue, readable against each; a colour that already reads is kept.
TEST(ReadableTextColorTest, AShadeOfTheWantedHueReadsOnEveryButtonFace) {
    const engine::Color shortOfMoney = Hex("#9E5C60");
    for (const char* face : {"#3FA34D", "#4A7BD0", "#8A4FC4", "#1E2236", "#E0A040", "#808080"}) {
        const engine::Color readable = ReadableTextColor::On(shortOfMoney, Hex(face));
        EXPECT_GE(ReadableTextColor::ContrastRatio(readable, Hex(face)), ReadableTextColor::MinContrast) << face;
        EXPECT_NEAR(ReadableTextColor::HueOf(readable), ReadableTextColor::HueOf(shortOfMoney), 4.0f) << face;
    }
    EXPECT_EQ(ReadableTextColor::On(shortOfMoney, Hex("#FFFFFF")), shortOfMoney);
    EXPECT_EQ(ReadableTextColor::On(engine::Color::White(), engine::Color::Black()), engine::Color::White());
}
