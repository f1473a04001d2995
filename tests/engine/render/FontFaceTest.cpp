#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
