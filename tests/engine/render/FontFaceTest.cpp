#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine {
namespace {

// Texts measured and wrapped through the font's caches, against SDL_ttf fonts opened straight from
// the file at each size and style.
struct DirectFont {
    TTF_Font* handle = nullptr;
    DirectFont(const Font& font, int size, bool bold) {
        if (!TTF_WasInit()) TTF_Init();
        handle = TTF_OpenFontIndex(font.file().c_str(), size, font.faceIndex());
        if (handle && bold) TTF_SetFontStyle(handle, TTF_STYLE_BOLD);
    }
    ~DirectFont() {
        if (handle) TTF_CloseFont(handle);
    }
    int Width(const std::string& text) const {
        int w = 0, h = 0;
        if (!text.empty()) TTF_SizeUTF8(handle, text.c_str(), &w, &h);
        return w;
    }
};

const char* const kTexts[] = {
    "Varnholt", "AVATAR Wave To", "LT Yo T. fi ffl", "영웅 소환 준비 완료", "魂のリンクを断つ。", "敵を倒す、味方を守る",
    "全员攻击力提升", "混合 Mixed 텍스트 123", "", "two\nlines", " leading and trailing ", "Score 1042",
};

// Every measured width and wrap, cold, warm and after the face switched between more sizes and
// styles than it keeps open, equals SDL_ttf's own measurement.
TEST(FontMeasure, CachedWidthsAndWrapsEqualDirectMeasurement) {
    for (const char* name : {"NotoSansCJK-KR", "NotoSansCJK-JP", "DejaVuSans"}) {
        Font::ReleaseAll();
        auto font = Font::Get(name);
        ASSERT_TRUE(font->available()) << name;
        const int sizes[] = {12, 24, 31, 48, 24, 12};
        for (int pass = 0; pass < 2; ++pass) {
            for (int size : sizes) {
                for (bool bold : {false, true}) {
                    DirectFont direct(*font, size, bold);
                    ASSERT_NE(direct.handle, nullptr);
                    EXPECT_EQ(font->LineHeight(size), TTF_FontLineSkip(direct.handle)) << name << " " << size;
                    EXPECT_EQ(font->Ascent(size), TTF_FontAscent(direct.handle)) << name << " " << size;
                    for (const char* text : kTexts) {
                        EXPECT_EQ(font->MeasureWidth(text, size, bold), direct.Width(text))
                            << name << " " << size << (bold ? " bold: " : ": ") << text;
                        for (const Font::Line& line : font->Wrap(text, size, size * 4, bold))
                            EXPECT_EQ(line.width, direct.Width(line.text)) << name << " " << size << ": " << line.text;
                    }
                }
            }
            EXPECT_EQ(Font::OpenFaceCount(), Font::kFontsPerFace);
        }
    }
}

// The same text wraps into the same lines whether its widths come from the caches or are measured anew.
TEST(FontMeasure, WrapsAreTheSameFromTheCaches) {
    auto font = Font::Get("NotoSansCJK-KR");
    ASSERT_TRUE(font->available());
    const std::string text = "Row 12 영웅 소환 준비 완료 魂のリンクを断つ。 AVATAR Wave To\nsecond line";
    for (int width : {60, 120, 200}) {
        Font::ReleaseAll();
        const auto cold = font->Wrap(text, 24, width);
        font->MeasureWidth("other", 13);  // another size and style in between
        font->MeasureWidth("other", 24, true);
        const auto warm = font->Wrap(text, 24, width);
        ASSERT_EQ(cold.size(), warm.size()) << width;
        ASSERT_GT(cold.size(), 1u) << width;
        for (size_t i = 0; i < cold.size(); ++i) {
            EXPECT_EQ(cold[i].text, warm[i].text) << width;
            EXPECT_EQ(cold[i].width, warm[i].width) << width;
        }
    }
}

// A font file is read once whatever its faces, sizes and styles; a face keeps a few fonts open
// however many sizes it serves; releasing the fonts drops their files and measured widths.
TEST(FontFace, OneFileInMemoryServesEveryFaceSizeAndStyle) {
    Font::ReleaseAll();
    auto korean = Font::Get("NotoSansCJK-KR");
    auto japanese = Font::Get("NotoSansCJK-JP");
    ASSERT_TRUE(korean->available());
    ASSERT_EQ(korean->file(), japanese->file());
    const int wide = korean->MeasureWidth("영웅 Varnholt", 24);
    for (int size = 10; size < 30; ++size) korean->MeasureWidth("영웅 Varnholt", size, size % 2 == 0);
    japanese->MeasureWidth("魂のリンク", 20);
    Font::Get("UnknownFontName")->MeasureWidth("default", 30);  // the default font: the Korean face
    EXPECT_EQ(Font::LoadedFileCount(), 1);
    EXPECT_LE(Font::OpenFaceCount(), 2 * Font::kFontsPerFace);
    EXPECT_GE(Font::OpenFaceCount(), 2);
    EXPECT_EQ(Font::MeasuredTextCount(), 1 + 20 + 1 + 1);
    EXPECT_EQ(korean->MeasureWidth("영웅 Varnholt", 24), wide);
    EXPECT_EQ(Font::MeasuredTextCount(), 1 + 20 + 1 + 1);  // known: measured from the cache

    Font::ReleaseAll();
    EXPECT_EQ(Font::LoadedFileCount(), 0);
    EXPECT_EQ(Font::OpenFaceCount(), 0);
    EXPECT_EQ(Font::MeasuredTextCount(), 0);
    EXPECT_EQ(korean->MeasureWidth("영웅 Varnholt", 24), wide);
    EXPECT_EQ(Font::MeasuredTextCount(), 1);
    EXPECT_EQ(Font::OpenFaceCount(), 1);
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

// Korean wraps at the spaces between words: a word is never split while it fits a line, and a
// stop stays with its word.
TEST(FontWrap, KoreanWrapsBetweenWords) {
    auto font = Font::Get("NotoSansCJK-KR");
    ASSERT_TRUE(font->available());
    const int size = 30;
    struct Case {
        const char* text;
        const char* fitsOnFirstLine;  // the box is exactly this wide
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"업데이트 후 이용해 주세요.", "업데이트 후 이용", {"업데이트 후", "이용해 주세요."}},
        {"바른홀트에 오신 것을 환영합니다!", "바른홀트에 오신 것을 환영합니", {"바른홀트에 오신 것을", "환영합니다!"}},
        {"가나다라마바사", "가나다", {"가나다", "라마바", "사"}},  // a word longer than the box is split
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
