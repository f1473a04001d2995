#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine {
namespace {

// Every size and style of one font file runs on one open face; switching sizes back and forth
// gives the same metrics as a face opened at that size.
TEST(FontFace, OneFaceServesEverySizeAndStyle) {
    Font::ReleaseAll();
    auto font = Font::Get("DejaVuSans");
    ASSERT_TRUE(font->available());
    const int lineAt24 = font->LineHeight(24);
    const int wideAt24 = font->MeasureWidth("Varnholt", 24);
    const int boldAt24 = font->MeasureWidth("Varnholt", 24, true);
    EXPECT_GT(font->LineHeight(48), lineAt24);
    EXPECT_LT(font->MeasureWidth("Varnholt", 12), wideAt24);
    EXPECT_EQ(Font::OpenFaceCount(), 1);
    EXPECT_GT(boldAt24, wideAt24);
    EXPECT_EQ(font->LineHeight(24), lineAt24);
    EXPECT_EQ(font->MeasureWidth("Varnholt", 24), wideAt24);

    // Reopened from scratch, the face gives the same figures.
    Font::ReleaseAll();
    EXPECT_EQ(Font::OpenFaceCount(), 0);
    EXPECT_EQ(font->MeasureWidth("Varnholt", 24, true), boldAt24);
    EXPECT_EQ(font->MeasureWidth("Varnholt", 24), wideAt24);
    EXPECT_EQ(Font::OpenFaceCount(), 1);

    // Released, the metrics too are read again from a reopened face.
    Font::ReleaseAll();
    EXPECT_EQ(font->LineHeight(24), lineAt24);
    EXPECT_EQ(Font::OpenFaceCount(), 1);
}

// Fonts naming the same file and face share the face; other faces of a collection have their own.
TEST(FontFace, FontsOfOneFileShareTheirFace) {
    Font::ReleaseAll();
    auto korean = Font::Get("NotoSansCJK-KR");
    auto japanese = Font::Get("NotoSansCJK-JP");
    ASSERT_TRUE(korean->available());
    korean->LineHeight(20);
    korean->LineHeight(40);
    Font::Get("UnknownFontName")->LineHeight(30);  // the default font: the same face
    EXPECT_EQ(Font::OpenFaceCount(), 1);
    japanese->LineHeight(20);
    EXPECT_EQ(Font::OpenFaceCount(), 2);
}

// A wrapped Japanese or Chinese line never starts with a closing mark nor ends with an opening
// one: the character beside it moves to the next line with it.
TEST(FontWrap, ClosingAndOpeningMarksStayWithTheirNeighbour) {
    auto font = Font::Get("NotoSansCJK-JP");
    ASSERT_TRUE(font->available());
    const int size = 30;
    struct Case {
        const char* text;
        const char* fitsOnFirstLine;  // the box is exactly this wide
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"魂のリンクを断つ。", "魂のリンクを断つ", {"魂のリンクを断", "つ。"}},
        {"敵を倒す、味方", "敵を倒す", {"敵を倒", "す、味方"}},
        {"太鼓「沈」", "太鼓「", {"太鼓", "「沈」"}},
        {"全員に攻撃。", "全員に攻撃。", {"全員に攻撃。"}},
        {"Boss。", "Boss", {"Bos", "s。"}},  // a word longer than the box is split, never leaving the stop alone
    };
    for (const Case& c : cases) {
        const int box = font->MeasureWidth(c.fitsOnFirstLine, size);
        std::vector<std::string> got;
        for (const Font::Line& line : font->Wrap(c.text, size, box)) got.push_back(line.text);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

}  // namespace
}  // namespace engine
