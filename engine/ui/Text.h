#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Font;
class Texture;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Text drawn with SDL_ttf in its rectangle: alignment, wrapping at the rectangle's width,
// truncation of lines that do not fit, colour, size and line spacing. Simple rich-text tags
// (<b>, <i>, <color=...>, <size=...>) are removed when supportRichText is set. The glyphs are
// rasterised at the screen's pixel size and cached until something changes.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string value);

    // What the preferred size depends on; a change marks the layout.
    const std::shared_ptr<Font>& font() const { return font_; }  // none: the default font
    void SetFont(std::shared_ptr<Font> value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle value);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value);

    TextAnchor alignment = TextAnchor::UpperLeft;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;  // kept off: sizes are as set
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The text as drawn (rich-text tags removed).
    std::string DisplayText() const;
    // Lines as laid out at the last mesh build (for tests and tools).
    int lastLineCount() const { return lastLineCount_; }

    void PopulateMesh(DrawBatch& mesh, const UiMeshContext& ctx) override;
    void AddMeshInputs(MeshInputs& inputs) const override;

    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    float flexibleWidth() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
    // Font, size, style, wrapping, line spacing, the text and the width it wraps at.
    void AddElementInputs(LayoutHash& hash) const override;

protected:
    // What the field shows instead of the text (password masks); default: the text itself.
    virtual std::string TextToShow() const;

private:
    // The font drawn with: `font()`, or the default font (both outlive this call).
    Font* ResolvedFont() const;
    // DisplayText, kept until the text or the rich-text setting changes.
    const std::string& Shown() const;
    uint64_t ContentVersion() const { return textVersion_ ^ (dirtyVersion() << 40); }
    bool Bold() const { return fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic; }

    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    bool supportRichText_ = true;
    std::string text_;
    uint64_t textVersion_ = 0;
    mutable std::string shown_;
    mutable uint64_t shownVersion_ = ~0ull;
    mutable bool shownRich_ = false;
    // What the glyph texture was made from.
    struct MeshKey {
        const Font* font = nullptr;
        int px = 0, wrapPx = 0, heightPx = 0, alignment = 0, verticalOverflow = 0;
        float lineSpacing = 0;
        bool bold = false, rich = false;
        uint64_t version = ~0ull;
        bool operator==(const MeshKey&) const = default;
    };
    std::shared_ptr<Texture> cache_;
    MeshKey cacheKey_;
    int lastLineCount_ = 0;
    // Preferred sizes of the last measurement, by what they depend on.
    struct Measure {
        const Font* font = nullptr;
        int fontSize = 0, wrap = 0;
        float lineSpacing = 0;
        bool bold = false, rich = false, valid = false;
        uint64_t version = ~0ull;
        float value = 0;
        bool Matches(const Measure& o) const {
            return valid && font == o.font && fontSize == o.fontSize && wrap == o.wrap && lineSpacing == o.lineSpacing &&
                   bold == o.bold && rich == o.rich && version == o.version;
        }
    };
    mutable Measure preferredWidth_;
    mutable Measure preferredHeight_;
};

}  // namespace engine
