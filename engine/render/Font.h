#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

struct _TTF_Font;

namespace engine {

class Material;
class Texture;
struct FontFace;

// A font face from the system's font folders (found by file name at run time). Each file is read
// into memory once; SDL_ttf opens the face from that memory for a few sizes and styles at once,
// and the widths measured at each size and style are remembered. One per language: Korean, Japanese and both Chinese
// scripts from Noto Sans CJK, Latin from DejaVu Sans. A face whose file is missing falls back to
// another one found, with one warning.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Known names: "NotoSansCJK-KR", "NotoSansCJK-JP", "NotoSansCJK-SC", "NotoSansCJK-TC",
    // "DejaVuSans", "DejaVuSans-Bold". Unknown names give the default font with a warning.
    static std::shared_ptr<Font> Get(std::string_view name);
    // The font for a language code ("ko", "en", "ja", "zh-cn"/"zh-hans", "zh-tw"/"zh-hant", "es", "pt").
    static std::shared_ptr<Font> ForLanguage(std::string_view isoCode);
    // The text system's default font (Korean CJK face, which also covers Latin).
    static const std::shared_ptr<Font>& Default();
    // Closes every open face and forgets the metrics and widths read from them (the next use
    // reopens them).
    static void ReleaseAll();
    // SDL_ttf fonts open at once for one face of a file, each set to a size and style.
    static constexpr int kFontsPerFace = 4;
    // SDL_ttf fonts open now: up to kFontsPerFace per font file and face index.
    static int OpenFaceCount();
    // Font files held in memory: one per file, whatever its faces, sizes and styles in use.
    static int LoadedFileCount();
    // Text widths remembered by the open faces.
    static int MeasuredTextCount();

    const std::string& name() const { return name_; }
    // False when no usable file was found at all (texts then draw nothing).
    bool available() const { return !file_.empty(); }
    const std::string& file() const { return file_; }
    // The face's index in its file (a font collection holds several).
    int faceIndex() const { return faceIndex_; }
    // The font's own material (the default material of its texts).
    const std::shared_ptr<Material>& material() const { return material_; }

    // An open font set to this size and style; valid until the next call on a font of the same face.
    _TTF_Font* Handle(int pixelSize, bool bold = false);
    int LineHeight(int pixelSize);
    int Ascent(int pixelSize);
    // The width SDL_ttf measures for the text, remembered per face, size and style.
    int MeasureWidth(std::string_view utf8, int pixelSize, bool bold = false);
    // True when the face draws every character of the text (blanks and line breaks aside);
    // false for an unavailable font.
    bool HasGlyphs(std::string_view utf8);

    struct Line {
        std::string text;
        int width = 0;
    };
    // Splits at new lines and, when maxWidth > 0, wraps at spaces or between CJK characters
    // (a word wider than the line is split between characters).
    std::vector<Line> Wrap(std::string_view utf8, int pixelSize, int maxWidth, bool bold = false);
    // White glyphs on transparent; nullptr for empty text or an unavailable font.
    std::shared_ptr<Texture> RenderLine(std::string_view utf8, int pixelSize, bool bold = false);

private:
    Font(std::string name, std::string file, int faceIndex);
    std::string name_;
    std::string file_;
    int faceIndex_ = 0;
    // The face of this font's file and index, shared with fonts naming the same; nullptr when it
    // cannot be opened.
    FontFace* Face();
    std::shared_ptr<FontFace> face_;
    // Per-size metrics, so asking for them does not switch the shared face's size.
    std::map<int, int> lineHeights_;
    std::map<int, int> ascents_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
