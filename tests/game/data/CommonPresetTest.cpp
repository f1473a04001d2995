/*
 * Pins down pattern formatting and hex colour parsing in CommonPreset, for good input and for
 * input that falls back. Formatting returns the raw pattern and logs an error when arguments run
 * short; colour parsing returns white for text it cannot read.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/CommonPreset.h"

using DRUV_Data::CommonPreset;

TEST(CommonPresetTest, FormatsPatterns) {
    EXPECT_EQ(CommonPreset::Format(CommonPreset::STR_SLASH2, 3, 10), "3 / 10");
    EXPECT_EQ(CommonPreset::Format(CommonPreset::STR_COUNT, 12), "x12");
    EXPECT_EQ(CommonPreset::Format(CommonPreset::STR_PERCENT, 25), "25%");
    EXPECT_EQ(CommonPreset::Format(CommonPreset::PATH_POPUP, "Toast_Popup"), "Prefabs/01_UI/Popup/Toast_Popup");
    EXPECT_EQ(CommonPreset::Format(CommonPreset::PATH_POPUP_InGame, "Ingame_Result"),
              "Prefabs/01_UI/Popup/00_InGame/Ingame_Result");
    EXPECT_EQ(CommonPreset::Format(CommonPreset::PathAtlas, std::string("Item_Atlas")), "SpriteAtlas/Item_Atlas");
    EXPECT_EQ(CommonPreset::Format("Stage_{0:D2}", 3), "Stage_03");
    EXPECT_EQ(CommonPreset::STR_LINE.size(), 1u);
    EXPECT_EQ(CommonPreset::STR_AT, "@");
    // The error below is provoked on purpose, so console output is off while the capture still
    // records it. EXPECT does not leave the test on failure, so the console is switched back on
    // either way.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    // Two placeholders but one argument: nothing is filled in, not even {0}.
    EXPECT_EQ(CommonPreset::Format(CommonPreset::STR_SLASH2, 3), "{0} / {1}");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    engine::Log::SetConsoleEnabled(true);
}

TEST(CommonPresetTest, HexToColor) {
    struct Case {
        const char* hex;
        engine::Color expected;
    };
    // Takes int so the hex literals need no cast at each row; values must stay within 0 to 255,
    // since the casts would wrap.
    const auto bytes = [](int r, int g, int b, int a = 255) {
        return engine::Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                        static_cast<uint8_t>(a));
    };
    const engine::Color white = engine::Color::White();
    // Short forms double each digit, so "#0F8" becomes 00 FF 88 and "#0F88" adds alpha 88. A
    // missing '#', five or seven digits, a non-hex digit or a trailing space gives white. The
    // "#000000" row shows that an all-zero colour is not taken for a failed parse.
    const Case cases[] = {
        {"#EFEEE5", bytes(0xEF, 0xEE, 0xE5)},
        {"#fe7a85", bytes(0xFE, 0x7A, 0x85)},
        {"#0F8", bytes(0x00, 0xFF, 0x88)},
        {"#0F88", bytes(0x00, 0xFF, 0x88, 0x88)},
        {"#11223344", bytes(0x11, 0x22, 0x33, 0x44)},
        {"#000000", bytes(0, 0, 0)},
        {"", white},
        {"#", white},
        {"EFEEE5", white},
        {"#12345", white},
        {"#1234567", white},
        {"#GGGGGG", white},
        {"#EFEEE5 ", white},
        {"not a colour", white},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonPreset::HexToColor(c.hex), c.expected) << '"' << c.hex << '"';
    EXPECT_EQ(CommonPreset::HexToColor(CommonPreset::Hero_06), bytes(0xE8, 0x3B, 0x3B));
    EXPECT_EQ(CommonPreset::HexToColor(CommonPreset::Defensive), bytes(0x5D, 0x6D, 0x9F));
}
