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
                if (known && (nameEnd == close || s[nameEnd] == '=' || s[nameEnd] == ' ')) {
                    i = close;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

Text::Text() { raycastTarget = true; }

void Text::SetText(std::string value) { text_ = std::move(value); }

std::string Text::TextToShow() const { return text_; }

std::string Text::DisplayText() const {
    const std::string shown = TextToShow();
    return supportRichText ? StripRichText(shown) : shown;
}

std::shared_ptr<Font> Text::ResolvedFont() const { return font ? font : Font::Default(); }

float Text::preferredWidth() const {
    auto f = ResolvedFont();
    if (!f || !f->available()) return 0;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const std::string shown = DisplayText();
    std::string key = f->name() + '|' + std::to_string(fontSize) + '|' + std::to_string(bold) + '|' + shown;
    if (key == preferredWidth_.key) return preferredWidth_.value;
    int widest = 0;
    for (const auto& line : f->Wrap(shown, std::max(1, fontSize), 0, bold)) widest = std::max(widest, line.width);
    preferredWidth_ = {std::move(key), static_cast<float>(widest)};
    return preferredWidth_.value;
}

float Text::preferredHeight() const {
    auto f = ResolvedFont();
    if (!f || !f->available()) return 0;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const RectTransform* rt = rectTransform();
    const int wrap = (horizontalOverflow == HorizontalWrapMode::Wrap && rt) ? static_cast<int>(rt->rect().width) : 0;
    const std::string shown = DisplayText();
    std::string key = f->name() + '|' + std::to_string(fontSize) + '|' + std::to_string(bold) + '|' + std::to_string(wrap) +
                      '|' + std::to_string(lineSpacing) + '|' + shown;
    if (key == preferredHeight_.key) return preferredHeight_.value;
    const auto lines = f->Wrap(shown, std::max(1, fontSize), wrap, bold);
    const float h = static_cast<float>(lines.size()) * static_cast<float>(f->LineHeight(std::max(1, fontSize))) * lineSpacing;
    preferredHeight_ = {std::move(key), h};
    return h;
}

void Text::PopulateMesh(DrawBatch& mesh, const UiMeshContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::string shown = DisplayText();
    auto f = ResolvedFont();
    if (shown.empty() || !f || !f->available()) {
        lastLineCount_ = 0;
        return;
    }
    const float s = ctx.pixelScale > 0 ? ctx.pixelScale : 1.0f;
    const int px = std::max(1, static_cast<int>(static_cast<float>(fontSize) * s + 0.5f));
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const Rect r = rt->rect();
    const int wrapPx = horizontalOverflow == HorizontalWrapMode::Wrap ? static_cast<int>(r.width * s) : 0;
    const int lineH = std::max(1, static_cast<int>(static_cast<float>(f->LineHeight(px)) * lineSpacing));
    const std::string key = f->name() + '|' + std::to_string(px) + '|' + std::to_string(wrapPx) + '|' +
                            std::to_string(lineH) + '|' + std::to_string(static_cast<int>(alignment)) + '|' +
                            std::to_string(bold) + '|' + std::to_string(static_cast<int>(verticalOverflow)) + '|' +
                            std::to_string(static_cast<int>(r.height * s)) + '|' + shown;
    if (key != cacheKey_ || !cache_) {
        cacheKey_ = key;
        cache_.reset();
        auto lines = f->Wrap(shown, px, wrapPx, bold);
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
            if (!glyphs) continue;
            SDL_Surface* g = glyphs->surface();
            SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
            const int h = HorizontalIndex(alignment);
            const int x = h == 0 ? 0 : h == 1 ? (widest - g->w) / 2 : widest - g->w;
            SDL_Rect dst{x, static_cast<int>(i) * lineH, g->w, g->h};
            SDL_BlitSurface(g, nullptr, tex->surface(), &dst);
        }
        tex->MarkChanged();
        cache_ = tex;
    }
    const float w = static_cast<float>(cache_->width()) / s;
    const float h = static_cast<float>(cache_->height()) / s;
    const int hi = HorizontalIndex(alignment), vi = VerticalIndex(alignment);
    const float x0 = hi == 0 ? r.xMin() : hi == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    const float yTop = vi == 0 ? r.yMax() : vi == 1 ? r.center().y + h * 0.5f : r.yMin() + h;
    const Vector2 c[4] = {{x0, yTop - h}, {x0, yTop}, {x0 + w, yTop}, {x0 + w, yTop - h}};
    mesh.texture = cache_;
    mesh.AddQuad(c, color);
}

}  // namespace engine
