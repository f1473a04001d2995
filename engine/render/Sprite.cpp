#include "engine/render/Sprite.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// 32-bit FNV-1a, relying on unsigned wraparound. Reading bytes as unsigned char keeps those above
// 127 from being sign-extended into the hash. Changing it would change the derived colours and
// shapes.
uint32_t Fnv(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Color Hsv(float h, float s, float v) {
    const float c = v * s;
    const float hp = std::fmod(h * 6.0f, 6.0f);
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

bool Inside(int shape, float x, float y) {
    // x, y in -1 .. 1
    switch (shape) {
        case 1: return x * x + y * y <= 1.0f;
        case 2: return std::fabs(x) + std::fabs(y) <= 1.0f;
        // Flat top and bottom edges, with corners at (±1, 0) and about (±0.5, ±0.866).
        case 3: return std::fabs(y) <= 0.866f && std::fabs(x) * 0.866f + std::fabs(y) * 0.5f <= 0.866f;
        default: return std::fabs(x) <= 0.92f && std::fabs(y) <= 0.92f;
    }
}

std::map<std::string, std::shared_ptr<Texture>, std::less<>>& ArtCache() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> c;
    return c;
}

}  // namespace

Vector2 Sprite::uvMin() const {
    // Without a texture to divide by, the pair falls back to the full 0 to 1 range. Otherwise a 64
    // x 64 rect at (32, 0) in a 128 x 128 texture runs from (0.25, 0) to (0.75, 0.5).
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0};
    return {rect.x / static_cast<float>(texture->width()), rect.y / static_cast<float>(texture->height())};
}
Vector2 Sprite::uvMax() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {1, 1};
    return {(rect.x + rect.width) / static_cast<float>(texture->width()),
            (rect.y + rect.height) / static_cast<float>(texture->height())};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = ppu;
    return s;
}

std::shared_ptr<Sprite> Sprite::TryLoad(std::string_view resourcePath) {
    // Loaded sprites are shared by path; the files are read once.
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> loaded;
    // The root is part of the key, so after the root moves the same path is read again rather than
    // answered from the old folder.
    const std::string key = Resources::Root().string() + '|' + std::string(resourcePath);
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    auto tex = Texture::Load(resourcePath);
    // A miss is not stored, so a file that turns up later is found by the next call.
    if (!tex) return nullptr;
    auto s = Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
    s->name = PlaceholderArt::NameFor(resourcePath);
    loaded.emplace(key, s);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    if (auto s = TryLoad(resourcePath)) return s;
    return Placeholder(PlaceholderArt::NameFor(resourcePath));
}

std::shared_ptr<Sprite> Sprite::Placeholder(std::string_view name) {
    // The rect matches the kSize square that TextureFor draws.
    auto s = Create(PlaceholderArt::TextureFor(name), {0, 0, PlaceholderArt::kSize, PlaceholderArt::kSize});
    s->name = std::string(name);
    s->isPlaceholder = true;
    return s;
}

std::string PlaceholderArt::Label(std::string_view name) {
    constexpr size_t kMaxLength = 4;
    std::string label;
    bool wordStart = true;
    char prev = 0;
    for (size_t i = 0; i < name.size() && label.size() < kMaxLength; ++i) {
        const char c = name[i];
        const auto u = static_cast<unsigned char>(c);
        if (std::isdigit(u)) {
            // A whole number, without its leading zeros ("07" -> "7", "00" -> "0").
            size_t end = i;
            while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
            size_t first = i;
            while (first + 1 < end && name[first] == '0') ++first;
            const std::string_view digits = name.substr(first, end - first);
            // A number that does not fit is dropped whole, never cut: "Mon_12345" gives "M", not
            // "M123".
            if (label.size() + digits.size() <= kMaxLength) label += digits;
            // Stops on the last digit because the loop's ++i then steps past it. A letter straight
            // after a number starts no word, so "7a" gives "7".
            i = end - 1;
            prev = name[i];
            wordStart = false;
            continue;
        }
        if (c == '_' || c == '-' || c == ' ' || c == '/' || c == '.') {
            wordStart = true;
        } else if (std::isalpha(u)) {
            // A capital after a small letter starts a word without a separator: "HeroKnight" gives
            // "HK", while "HERO" gives just "H".
            const bool camel = std::isupper(u) && prev && std::islower(static_cast<unsigned char>(prev));
            if (wordStart || camel) label += static_cast<char>(std::toupper(u));
            wordStart = false;
        }
        prev = c;
    }
    // Reached by an empty name, but also by one such as "12345" whose only number is too long.
    if (label.empty()) label = "?";
    return label;
}

namespace {
PlaceholderArt::ColorSource& GameColors() {
    static PlaceholderArt::ColorSource source;
    return source;
}
}  // namespace

void PlaceholderArt::SetColorSource(ColorSource source) {
    GameColors() = std::move(source);
    // The colours are baked into the cached pixels, so old pictures must go. Sprites already
    // handed out keep the texture they hold.
    ClearCache();
}

Color PlaceholderArt::ColorFor(std::string_view name) {
    // An empty source, or one that returns no value for this name, falls through to the hash.
    if (const ColorSource& source = GameColors()) {
        if (const std::optional<Color> color = source(name)) return *color;
    }
    const uint32_t h = Fnv(name);
    return Hsv(static_cast<float>(h % 360u) / 360.0f, 0.55f, 0.85f);
}

// Uses bits 9 and 10 of the hash. Plain h % 4 would tie the shape to the hue, as 360 is a multiple
// of 4.
int PlaceholderArt::ShapeFor(std::string_view name) { return static_cast<int>((Fnv(name) >> 9) % 4u); }

std::shared_ptr<Texture> PlaceholderArt::TextureFor(std::string_view name) {
    auto& cache = ArtCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto tex = Texture::Create(kSize, kSize, Color::Clear(), "placeholder:" + std::string(name));
    // The white fallback is not cached, so the next call for this name tries again.
    if (!tex) return Texture::White();
    const Color fill = ColorFor(name);
    const Color edge{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, 1.0f};
    const int shape = ShapeFor(name);
    SDL_Surface* surf = tex->surface();
    auto* px = static_cast<uint8_t*>(surf->pixels);
    auto put = [&](int x, int y, Color c) {
        // Rows are pitch bytes apart, which may be more than width * 4.
        uint8_t* p = px + y * surf->pitch + x * 4;
        p[0] = static_cast<uint8_t>(c.r * 255.0f);
        p[1] = static_cast<uint8_t>(c.g * 255.0f);
        p[2] = static_cast<uint8_t>(c.b * 255.0f);
        p[3] = static_cast<uint8_t>(c.a * 255.0f);
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres: x = 0 maps to about -0.996 and x = 127 to 0.996, so the
            // shape is symmetric.
            const float fx = (x + 0.5f) / kSize * 2.0f - 1.0f;
            const float fy = (y + 0.5f) / kSize * 2.0f - 1.0f;
            if (!Inside(shape, fx, fy)) continue;
            // A pixel that leaves the shape when pushed out by 1.1 belongs to the rim. On a
            // circle, radius 0.95 becomes 1.045 and gets the edge colour, while 0.9 becomes 0.99
            // and is filled.
            put(x, y, Inside(shape, fx * 1.1f, fy * 1.1f) ? fill : edge);
        }
    }
    // Label in the middle, dark on a light shape and light on a dark one; four characters still fit.
    if (auto font = Font::Default(); font && font->available()) {
        const std::string label = Label(name);
        if (auto glyphs = font->RenderLine(label, label.size() > 3 ? 34 : 44, true)) {
            SDL_Surface* g = glyphs->surface();
            // Blending lets the shape show through around the glyphs instead of being overwritten
            // by their transparent pixels.
            SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_BLEND);
            const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
            // A fill of (0.38, 0.85, 0.38) has luminance of about 0.66 and gets dark ink; (0.38,
            // 0.38, 0.85) has about 0.44 and gets light ink.
            const Uint8 ink = luminance > 0.5f ? 35 : 245;
            SDL_SetSurfaceColorMod(g, ink, ink, ink);
            SDL_Rect dst{(kSize - g->w) / 2, (kSize - g->h) / 2, g->w, g->h};
            SDL_BlitSurface(g, nullptr, surf, &dst);
        }
    }
    // The pixels were written straight to the surface, which does not raise the texture's version
    // by itself.
    tex->MarkChanged();
    cache.emplace(std::string(name), tex);
    return tex;
}

std::string PlaceholderArt::NameFor(std::string_view resourcePath) {
    // A path ending in a slash gives an empty name, which Label turns into "?".
    const size_t slash = resourcePath.find_last_of('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

void PlaceholderArt::ClearCache() { ArtCache().clear(); }

}  // namespace engine
