/*
 * Lays out a string with a font, rasterises its lines into one texture and draws that texture as a
 * single quad, and also reports preferred sizes to the layout. Setters that affect the size ignore
 * equal values and otherwise note a layout change. A content version ties together the stripped
 * string, the two measurements and the glyph texture, each of which is rebuilt when its key no
 * longer matches. Measuring works in the rectangle's units, while drawing works in pixels scaled
 * by the mesh context.
 */
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Removes recognised tags without applying them and copies everything else: "<b>Hi</b> <3" becomes
// "Hi <3", since the last '<' has no closing '>'. Names are matched with case, so "<B>" stays.
std::string StripRichText(const std::string& s) {
    static const char* kTags[] = {"b", "i", "color", "size", "material", "quad"};
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string::npos) {
                size_t nameStart = i + 1;
                if (nameStart < close && s[nameStart] == '/') ++nameStart;
                size_t nameEnd = nameStart;
                while (nameEnd < close && std::isalpha(static_cast<unsigned char>(s[nameEnd]))) ++nameEnd;
                const std::string name = s.substr(nameStart, nameEnd - nameStart);
                const bool known = std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return name == t; });
                // The name must be followed by the end of the tag, '=' or a space: "<size=20>"
                // goes, but "<b2>" stays because '2' follows a known name.
                if (known && (nameEnd == close || s[nameEnd] == '=' || s[nameEnd] == ' ')) {
                    // Lands on the '>' so that the loop's own increment steps past the whole tag.
                    i = close;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

// Both helpers rely on TextAnchor listing its values row by row in threes: MiddleRight is 5, so
// its column is 5 % 3 = 2 and its row 5 / 3 = 1.
int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

Text::Text() { raycastTarget = true; }

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    // The stripped string, the measurements and the glyph texture compare this number rather than
    // the text, so a change without the increment would leave the old text on screen.
    ++textVersion_;
    NoteLayoutChange();
}

void Text::SetFont(std::shared_ptr<Font> value) {
    if (value == font_) return;
    font_ = std::move(value);
    NoteLayoutChange();
}
void Text::SetFontSize(int value) {
    if (value == fontSize_) return;
    fontSize_ = value;
    NoteLayoutChange();
}
void Text::SetFontStyle(FontStyle value) {
    if (value == fontStyle_) return;
    fontStyle_ = value;
    NoteLayoutChange();
}
void Text::SetLineSpacing(float value) {
    if (value == lineSpacing_) return;
    lineSpacing_ = value;
    NoteLayoutChange();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    if (value == horizontalOverflow_) return;
    horizontalOverflow_ = value;
    NoteLayoutChange();
}
void Text::SetSupportRichText(bool value) {
    if (value == supportRichText_) return;
    supportRichText_ = value;
    NoteLayoutChange();
}

std::string Text::TextToShow() const { return text_; }

std::string Text::DisplayText() const {
    const std::string shown = TextToShow();
    return supportRichText_ ? StripRichText(shown) : shown;
}

const std::string& Text::Shown() const {
    const uint64_t version = ContentVersion();
    // A subclass whose TextToShow depends on further state must also move the content version, or
    // the string kept here stays in use.
    if (version != shownVersion_ || supportRichText_ != shownRich_) {
        shown_ = DisplayText();
        shownVersion_ = version;
        shownRich_ = supportRichText_;
    }
    return shown_;
}

Font* Text::ResolvedFont() const { return font_ ? font_.get() : Font::Default().get(); }

void Text::AddElementInputs(LayoutHash& h) const {
    h.Add(static_cast<const void*>(ResolvedFont()));
    h.Add(fontSize_);
    h.Add(Bold());
    h.Add(lineSpacing_);
    h.Add(static_cast<int>(horizontalOverflow_));
    h.Add(supportRichText_);
    h.Add(ContentVersion());
    // The width belongs in the hash because wrapped text gets taller as its rectangle narrows.
    const RectTransform* rt = rectTransform();
    h.Add(rt ? rt->rect().width : 0.0f);
}

float Text::preferredWidth() const {
    Font* f = ResolvedFont();
    if (!f || !f->available()) return 0;
    Measure m;
    m.font = f;
    m.fontSize = fontSize_;
    m.bold = Bold();
    m.rich = supportRichText_;
    m.version = ContentVersion();
    if (preferredWidth_.Matches(m)) return preferredWidth_.value;
    int widest = 0;
    // A wrap width of 0 is what the Overflow mode passes as well, so this measures unwrapped lines
    // and does not depend on the rectangle.
    for (const auto& line : f->Wrap(Shown(), std::max(1, fontSize_), 0, m.bold)) widest = std::max(widest, line.width);
    m.value = static_cast<float>(widest);
    m.valid = true;
    preferredWidth_ = m;
    return m.value;
}

float Text::preferredHeight() const {
    Font* f = ResolvedFont();
    if (!f || !f->available()) return 0;
    const RectTransform* rt = rectTransform();
    Measure m;
    m.font = f;
    m.fontSize = fontSize_;
    m.bold = Bold();
    m.rich = supportRichText_;
    m.version = ContentVersion();
    // The fraction is cut off, so widths of 120.2 and 120.7 both wrap at 120 and share one cached
    // measurement.
    m.wrap = (horizontalOverflow_ == HorizontalWrapMode::Wrap && rt) ? static_cast<int>(rt->rect().width) : 0;
    m.lineSpacing = lineSpacing_;
    if (preferredHeight_.Matches(m)) return preferredHeight_.value;
    const auto lines = f->Wrap(Shown(), std::max(1, fontSize_), m.wrap, m.bold);
    // Three lines of height 16 at a spacing of 1.5 give 3 * 16 * 1.5 = 72.
    m.value = static_cast<float>(lines.size()) * static_cast<float>(f->LineHeight(std::max(1, fontSize_))) * lineSpacing_;
    m.valid = true;
    preferredHeight_ = m;
    return m.value;
}

void Text::AddMeshInputs(MeshInputs& in) const {
    Graphic::AddMeshInputs(in);
    const Font* fp = ResolvedFont();
    in.Add(static_cast<const void*>(fp));
    in.Add(fp && fp->available());
    in.Add(fontSize_);
    // Packs the settings into separate bit ranges so that no two combinations collide; alignment
    // reaches 8 and needs all four bits from bit 4. Bold, MiddleCenter and horizontal Overflow
    // with the rest at zero give 1 + 64 + 256 = 321.
    in.Add(static_cast<int>(fontStyle_) | static_cast<int>(alignment) << 4 | static_cast<int>(horizontalOverflow_) << 8 |
           static_cast<int>(verticalOverflow) << 10 | static_cast<int>(supportRichText_) << 12);
    in.Add(lineSpacing_);
    in.Add(textVersion_);
}

void Text::PopulateMesh(DrawBatch& mesh, const UiMeshContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::string& shown = Shown();
    const Font* fp = ResolvedFont();
    if (shown.empty() || !fp || !fp->available()) {
        lastLineCount_ = 0;
        return;
    }
    const float s = ctx.pixelScale > 0 ? ctx.pixelScale : 1.0f;
    const Rect r = rt->rect();
    MeshKey key;
    key.font = fp;
    // Rounds to the nearest pixel size, at least 1: size 15 at scale 1.5 is 22.5 and becomes 23.
    key.px = std::max(1, static_cast<int>(static_cast<float>(fontSize_) * s + 0.5f));
    key.bold = Bold();
    key.wrapPx = horizontalOverflow_ == HorizontalWrapMode::Wrap ? static_cast<int>(r.width * s) : 0;
    key.lineSpacing = lineSpacing_;
    key.alignment = static_cast<int>(alignment);
    key.verticalOverflow = static_cast<int>(verticalOverflow);
    key.heightPx = static_cast<int>(r.height * s);
    key.rich = supportRichText_;
    key.version = ContentVersion();
    // The key is stored before the texture exists, so the test for a null cache_ is what makes a
    // failed build run again on the next call.
    if (!(key == cacheKey_) || !cache_) {
        cacheKey_ = key;
        cache_.reset();
        Font* f = ResolvedFont();
        const int px = key.px;
        const bool bold = key.bold;
        const int wrapPx = key.wrapPx;
        // The minimum of 1 keeps the division in the truncation step valid when the spacing is
        // tiny or zero.
        const int lineH = std::max(1, static_cast<int>(static_cast<float>(f->LineHeight(px)) * lineSpacing_));
        auto lines = f->Wrap(shown, px, wrapPx, bold);
        // The 0.01 added to the quotient absorbs float error: a height that yields 2.995 lines
        // still counts as 3.
        if (verticalOverflow == VerticalWrapMode::Truncate) {
            // Lines that do not fit are dropped; the first one always stays.
            const size_t fit = std::max<size_t>(1, static_cast<size_t>(std::floor(r.height * s / static_cast<float>(lineH) + 0.01f)));
            if (lines.size() > fit) lines.resize(fit);
        }
        lastLineCount_ = static_cast<int>(lines.size());
        int widest = 1;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        auto tex = Texture::Create(widest, std::max(1, lineH * static_cast<int>(lines.size())), Color::Clear(), "text");
        if (!tex) return;
        for (size_t i = 0; i < lines.size(); ++i) {
            auto glyphs = f->RenderLine(lines[i].text, px, bold);
            // A line that yields no glyphs is skipped, but its row stays reserved and transparent,
            // so later lines keep their place.
            if (!glyphs) continue;
            SDL_Surface* g = glyphs->surface();
            // Without blending, the blit copies the glyph pixels with their alpha instead of
            // mixing them into the clear texture.
            SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
            const int h = HorizontalIndex(alignment);
            // Lines are aligned against the widest one, not the rectangle: a 60 pixel line in a
            // 100 pixel texture starts at 20 when centred. The quad as a whole is aligned to the
            // rectangle further down.
            const int x = h == 0 ? 0 : h == 1 ? (widest - g->w) / 2 : widest - g->w;
            SDL_Rect dst{x, static_cast<int>(i) * lineH, g->w, g->h};
            SDL_BlitSurface(g, nullptr, tex->surface(), &dst);
        }
        tex->MarkChanged();
        cache_ = tex;
    }
    // Converts pixels back to the rectangle's units: 300 pixels at scale 2 cover 150.
    const float w = static_cast<float>(cache_->width()) / s;
    const float h = static_cast<float>(cache_->height()) / s;
    const int hi = HorizontalIndex(alignment), vi = VerticalIndex(alignment);
    const float x0 = hi == 0 ? r.xMin() : hi == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    // With y pointing up, a texture 40 high, centred in a rectangle around 0, has its top at 20.
    // The quad is not cut to the rectangle, so larger text extends past it.
    const float yTop = vi == 0 ? r.yMax() : vi == 1 ? r.center().y + h * 0.5f : r.yMin() + h;
    const Vector2 c[4] = {{x0, yTop - h}, {x0, yTop}, {x0 + w, yTop}, {x0 + w, yTop - h}};
    mesh.texture = cache_;
    // The colour is applied to the quad and is not in MeshKey, so a different tint does not by
    // itself alter the key.
    mesh.AddQuad(c, color);
}

}  // namespace engine
