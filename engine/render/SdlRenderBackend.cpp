#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// x / 255, exact for every product of two bytes.
inline unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// `src` (premultiplied, RGBA bytes in memory order) over `dst`: each byte src + dst * inv / 255,
// two bytes at a time in 16-bit lanes (exact: no lane carries into the next).
inline uint32_t BlendOver(uint32_t src, uint32_t dst, unsigned inv) {
    uint32_t rb = (dst & 0x00FF00FFu) * inv;
    uint32_t ga = ((dst >> 8) & 0x00FF00FFu) * inv;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ga = ((ga + 0x00010001u + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return src + (rb | (ga << 8));
}

inline uint32_t Pack(unsigned r, unsigned g, unsigned b, unsigned a) { return r | (g << 8) | (b << 16) | (a << 24); }

// One texel (RGBA bytes) modulated by a colour and premultiplied where not opaque, as the blend
// reads it.
inline uint32_t ModulateTexel(const uint8_t* t, uint32_t color) {
    const unsigned mr = color & 255, mg = (color >> 8) & 255, mb = (color >> 16) & 255, ma = color >> 24;
    const unsigned sa = Div255(t[3] * ma);
    unsigned sr = Div255(t[0] * mr), sg = Div255(t[1] * mg), sb = Div255(t[2] * mb);
    if (sa < 255) {
        sr = Div255(sr * sa);
        sg = Div255(sg * sa);
        sb = Div255(sb * sa);
    }
    return Pack(sr, sg, sb, sa);
}

// A texture's texels modulated by a colour and premultiplied where not opaque, as the blend
// reads them; kept for the last few textures and colours drawn.
struct ModulatedTexels {
    uint64_t id = 0, version = 0;
    uint32_t color = 0;
    uint64_t lastUse = 0;
    std::vector<uint32_t> texels;
};

const std::vector<uint32_t>& Modulated(const Texture& tex, uint32_t color) {
    static std::vector<ModulatedTexels> cache;
    static uint64_t uses = 0;
    ++uses;
    for (ModulatedTexels& m : cache)
        if (m.id == tex.id() && m.version == tex.version() && m.color == color) {
            m.lastUse = uses;
            return m.texels;
        }
    ModulatedTexels* slot = nullptr;
    if (cache.size() < 32) {
        slot = &cache.emplace_back();
    } else {
        slot = &cache.front();
        for (ModulatedTexels& m : cache)
            if (m.lastUse < slot->lastUse) slot = &m;
    }
    slot->id = tex.id();
    slot->version = tex.version();
    slot->color = color;
    slot->lastUse = uses;
    const SDL_Surface* src = tex.surface();
    slot->texels.resize(static_cast<size_t>(src->w) * static_cast<size_t>(src->h));
    for (int y = 0; y < src->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch;
        uint32_t* out = slot->texels.data() + static_cast<size_t>(y) * static_cast<size_t>(src->w);
        for (int x = 0; x < src->w; ++x) out[x] = ModulateTexel(row + x * 4, color);
    }
    return slot->texels;
}
using mathf::ToByte;
}  // namespace

void DrawBatch::AddQuad(const Vector2 corners[4], Color color, Vector2 uvMin, Vector2 uvMax) {
    const Color colors[4] = {color, color, color, color};
    AddQuad(corners, colors, uvMin, uvMax);
}

void DrawBatch::AddQuad(const Vector2 corners[4], const Color colors[4], Vector2 uvMin, Vector2 uvMax) {
    const int base = static_cast<int>(vertices.size());
    // uv v runs down the texture; corners go bottom-left, top-left, top-right, bottom-right.
    vertices.push_back({corners[0], colors[0], {uvMin.x, uvMax.y}});
    vertices.push_back({corners[1], colors[1], {uvMin.x, uvMin.y}});
    vertices.push_back({corners[2], colors[2], {uvMax.x, uvMin.y}});
    vertices.push_back({corners[3], colors[3], {uvMax.x, uvMax.y}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderBackend::~SdlRenderBackend() { DropTextures(); }

void SdlRenderBackend::DropTextures() {
    for (auto& [id, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    cache_.clear();
}

int SdlRenderBackend::width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    if (!renderer_) return;
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderBackend::Upload(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->surface()) return nullptr;
    Cached& c = cache_[texture->id()];
    if (c.texture && c.version == texture->version()) {
        c.lastFrame = frame_;
        return c.texture;
    }
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = SDL_CreateTextureFromSurface(renderer_, texture->surface());
    if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    c.version = texture->version();
    c.source = texture;
    c.lastFrame = frame_;
    return c.texture;
}

void SdlRenderBackend::Draw(const DrawBatch& batch) {
    if (!renderer_ || batch.vertices.empty()) return;
    const std::shared_ptr<Texture>& tex = batch.texture ? batch.texture : Texture::White();
    SDL_Texture* sdlTex = Upload(tex);
    const int h = height();
    const size_t n = batch.vertices.size();
    static std::vector<SDL_Vertex> verts;  // storage kept between batches
    verts.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = batch.vertices[i];
        verts[i].position = {v.position.x, static_cast<float>(h) - v.position.y};
        verts[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        // SDL's software renderer refuses a whole batch with any coordinate outside 0..1.
        verts[i].tex_coord = {mathf::Clamp01(v.uv.x), mathf::Clamp01(v.uv.y)};
    }
    SDL_RenderGeometry(renderer_, sdlTex, verts.data(), static_cast<int>(n),
                       batch.indices.empty() ? nullptr : batch.indices.data(), static_cast<int>(batch.indices.size()));
}

namespace {
// The screen rectangle as the renderer's clip: pixels, y down, an empty one hiding everything.
SDL_Rect ClipPixels(const Rect& r, int h) {
    const int x0 = static_cast<int>(std::floor(r.xMin()));
    const int x1 = static_cast<int>(std::ceil(r.xMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(h) - r.yMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(h) - r.yMin()));
    SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (clip.w == 0 || clip.h == 0) clip = {-10, -10, 1, 1};  // an empty clip must hide everything
    return clip;
}
}  // namespace

void SdlRenderBackend::SetClip(const Rect* r) {
    if (!renderer_) return;
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip = ClipPixels(*r, height());
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderBackend::EndFrame() {
    // Forget textures whose source is gone or that went unused for a while.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired() || frame_ - it->second.lastFrame > 600) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<WindowRenderBackend> WindowRenderBackend::Create(const std::string& title, int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[Render] cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("[Render] cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("[Render] cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<WindowRenderBackend>(new WindowRenderBackend(window, renderer));
}

WindowRenderBackend::WindowRenderBackend(SDL_Window* window, SDL_Renderer* renderer)
    : SdlRenderBackend(renderer), window_(window), owned_(renderer) {}

WindowRenderBackend::~WindowRenderBackend() {
    DropTextures();
    if (owned_) SDL_DestroyRenderer(owned_);
    if (window_) SDL_DestroyWindow(window_);
}

void WindowRenderBackend::EndFrame() {
    SdlRenderBackend::EndFrame();
    if (renderer()) SDL_RenderPresent(renderer());
}

SoftwareRenderBackend::SoftwareRenderBackend(int width, int height) : SdlRenderBackend(nullptr) { Open(width, height); }

SoftwareRenderBackend::~SoftwareRenderBackend() { Close(); }

void SoftwareRenderBackend::Open(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error(std::string("[Render] cannot create a frame surface: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) Log::Error(std::string("[Render] cannot create the software renderer: ") + SDL_GetError());
    SetRenderer(r);
}

void SoftwareRenderBackend::Close() {
    DropTextures();
    if (renderer()) SDL_DestroyRenderer(renderer());
    SetRenderer(nullptr);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void SoftwareRenderBackend::Resize(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return;
    Close();
    Open(width, height);
}

Color SoftwareRenderBackend::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool SoftwareRenderBackend::SavePng(const std::string& file) const {
    if (!surface_) return false;
    // Encoded in memory (so that writing the file can be checked to the last byte), quickly:
    // screenshots are written often and read back rarely.
    std::string png;
    EncodePngRgba(static_cast<const uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch, png);
    if (!WriteFileAtomic(file, png)) {
        Log::Error("[Render] cannot write " + file);
        return false;
    }
    return true;
}

}  // namespace engine

namespace engine {

void SoftwareRenderBackend::BeginFrame(Color clear) {
    SdlRenderBackend::BeginFrame(clear);
    clip_[0] = clip_[1] = 0;
    clip_[2] = surface_ ? surface_->w : 0;
    clip_[3] = surface_ ? surface_->h : 0;
}

void SoftwareRenderBackend::SetClip(const Rect* r) {
    SdlRenderBackend::SetClip(r);
    const int w = surface_ ? surface_->w : 0, h = surface_ ? surface_->h : 0;
    if (!r) {
        clip_[0] = clip_[1] = 0;
        clip_[2] = w;
        clip_[3] = h;
        return;
    }
    const SDL_Rect c = ClipPixels(*r, h);
    const int x0 = std::max(0, c.x), y0 = std::max(0, c.y);
    const int x1 = std::min(w, c.x + c.w), y1 = std::min(h, c.y + c.h);
    clip_[0] = x0;
    clip_[1] = y0;
    clip_[2] = std::max(0, x1 - x0);
    clip_[3] = std::max(0, y1 - y0);
}

void SoftwareRenderBackend::Draw(const DrawBatch& batch) {
    if (!renderer() || !surface_ || batch.vertices.empty()) return;
    if (directFills) {
        // Nothing of it can show: every vertex fully transparent, or all of it outside the clip.
        const float h = static_cast<float>(surface_->h);
        bool visible = false;
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        for (const Vertex& v : batch.vertices) {
            if (ToByte(v.color.a) != 0) visible = true;
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, h - v.position.y);
            y1 = std::max(y1, h - v.position.y);
        }
        if (!visible || clip_[2] <= 0 || clip_[3] <= 0) return;
        if (x1 < static_cast<float>(clip_[0]) - 2 || x0 > static_cast<float>(clip_[0] + clip_[2]) + 2 ||
            y1 < static_cast<float>(clip_[1]) - 2 || y0 > static_cast<float>(clip_[1] + clip_[3]) + 2)
            return;
        if (TryFillRect(batch) || TryBlitSprite(batch)) return;
    }
    SdlRenderBackend::Draw(batch);
}

// Textured axis-aligned quads (the shape AddQuad gives: whole sprites, atlas cells, the nine
// parts of a sliced panel), each in one colour, sampled and blended as SDL's renderer does it:
// corners at whole pixels (toward zero); along each axis the quad's texture coordinates name the texels
// a = trunc(u0 * size) and b = trunc(u1 * size), and the pixel i of a span of n takes texel
// a + (2i + 1)(b - a - 1) / 2n, rounded toward zero (so a whole texture's last texel row and
// column never show);
// modulated by the colour, blended over the frame, cut by the clip and the frame's edges.
bool SoftwareRenderBackend::TryBlitSprite(const DrawBatch& batch) {
    const Texture* tex = batch.texture.get();
    if (!tex || !tex->surface() || tex->surface()->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    const size_t quads = batch.vertices.size() / 4;
    if (quads == 0 || batch.vertices.size() != quads * 4 || batch.indices.size() != quads * 6) return false;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (size_t q = 0; q < quads; ++q)
        for (size_t i = 0; i < 6; ++i)
            if (batch.indices[q * 6 + i] != static_cast<int>(q * 4) + kQuad[i]) return false;
    const SDL_Surface* src = tex->surface();
    const int64_t tw = src->w, th = src->h;
    const float fh = static_cast<float>(surface_->h);
    struct Blit {
        int dx, dy, dw, dh;  // pixels covered, y down
        int ax, bx, ay, by;  // texel bounds as above
        uint32_t color;
    };
    static std::vector<Blit> blits;
    blits.clear();
    // Every quad must take this path, or the whole batch goes to SDL (its order is kept).
    for (size_t q = 0; q < quads; ++q) {
        const Vertex* v = batch.vertices.data() + q * 4;
        // Bottom-left, top-left, top-right, bottom-right; upright.
        if (v[0].position.x != v[1].position.x || v[1].position.y != v[2].position.y || v[2].position.x != v[3].position.x ||
            v[3].position.y != v[0].position.y)
            return false;
        if (v[0].uv.x != v[1].uv.x || v[2].uv.x != v[3].uv.x || v[1].uv.y != v[2].uv.y || v[0].uv.y != v[3].uv.y) return false;
        const float fx0 = v[0].position.x, fx1 = v[2].position.x;
        const float fy0 = fh - v[1].position.y, fy1 = fh - v[0].position.y;
        if (!(fx1 > fx0) || !(fy1 > fy0)) return false;
        if (std::fabs(fx0) > 1e6f || std::fabs(fx1) > 1e6f || std::fabs(fy0) > 1e6f || std::fabs(fy1) > 1e6f) return false;
        // The coordinates as SDL's renderer is given them (clamped to the texture).
        const float u0 = mathf::Clamp01(v[1].uv.x), u1 = mathf::Clamp01(v[2].uv.x);
        const float t0 = mathf::Clamp01(v[1].uv.y), t1 = mathf::Clamp01(v[0].uv.y);
        const int ax = static_cast<int>(u0 * static_cast<float>(tw)), bx = static_cast<int>(u1 * static_cast<float>(tw));
        const int ay = static_cast<int>(t0 * static_cast<float>(th)), by = static_cast<int>(t1 * static_cast<float>(th));
        // An empty span takes texel a; one past the last texel is left to SDL.
        if (bx < ax || by < ay || ax >= tw || ay >= th) return false;
        const uint8_t r = ToByte(v[0].color.r), g = ToByte(v[0].color.g), b = ToByte(v[0].color.b), a = ToByte(v[0].color.a);
        for (int i = 1; i < 4; ++i)
            if (ToByte(v[i].color.r) != r || ToByte(v[i].color.g) != g || ToByte(v[i].color.b) != b || ToByte(v[i].color.a) != a)
                return false;
        // Corners snap toward zero (the same as down on the frame; off its top or left edge the
        // snapped corner sets where the texels start).
        const int dx = static_cast<int>(fx0), dy = static_cast<int>(fy0);
        blits.push_back({dx, dy, static_cast<int>(fx1) - dx, static_cast<int>(fy1) - dy, ax, bx, ay, by, Pack(r, g, b, a)});
    }
    SDL_RenderFlush(renderer());  // what SDL has queued lands first
    // The texel along one axis under pixel `pixel` of a span starting at `start`.
    auto texel = [](int pixel, int start, int span, int a, int b) {
        return a + static_cast<int>((2 * static_cast<int64_t>(pixel - start) + 1) * (b - a - 1) / (2 * static_cast<int64_t>(span)));
    };
    static std::vector<int> columns;
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    for (const Blit& q : blits) {
        if (q.dw <= 0 || q.dh <= 0) continue;
        const int x0 = std::max(q.dx, clip_[0]), y0 = std::max(q.dy, clip_[1]);
        const int x1 = std::min(q.dx + q.dw, clip_[0] + clip_[2]), y1 = std::min(q.dy + q.dh, clip_[1] + clip_[3]);
        if (x0 >= x1 || y0 >= y1) continue;
        // Texel column of every covered pixel, once per quad.
        columns.resize(static_cast<size_t>(x1 - x0));
        for (int x = x0; x < x1; ++x) columns[static_cast<size_t>(x - x0)] = texel(x, q.dx, q.dw, q.ax, q.bx);
        // Small textures are modulated whole once and kept; cells of large atlases texel by texel.
        const bool whole = tw * th <= 512 * 512;
        const std::vector<uint32_t>* texels = whole ? &Modulated(*tex, q.color) : nullptr;
        for (int y = y0; y < y1; ++y) {
            const size_t ty = static_cast<size_t>(texel(y, q.dy, q.dh, q.ay, q.by));
            const uint32_t* row = whole ? texels->data() + ty * static_cast<size_t>(tw) : nullptr;
            const uint8_t* raw = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(ty) * src->pitch;
            uint8_t* p = base + static_cast<ptrdiff_t>(y) * surface_->pitch + static_cast<ptrdiff_t>(x0) * 4;
            for (int x = x0; x < x1; ++x, p += 4) {
                const int column = columns[static_cast<size_t>(x - x0)];
                const uint32_t t = whole ? row[column] : ModulateTexel(raw + column * 4, q.color);
                const unsigned sa = t >> 24;
                if (sa == 0) continue;  // leaves the pixel as it is
                uint32_t d = t;
                if (sa != 255) {
                    std::memcpy(&d, p, 4);
                    d = BlendOver(t, d, 255 - sa);
                }
                std::memcpy(p, &d, 4);
            }
        }
    }
    return true;
}

// A plain-colour axis-aligned quad (the shape AddQuad gives), filled as SDL's renderer fills it:
// the white texture modulated by the colour, blended over the frame.
bool SoftwareRenderBackend::TryFillRect(const DrawBatch& batch) {
    if (batch.texture && batch.texture != Texture::White()) return false;
    if (batch.vertices.size() != 4 || batch.indices.size() != 6) return false;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        if (batch.indices[static_cast<size_t>(i)] != kQuad[i]) return false;
    const Vertex* v = batch.vertices.data();
    const float h = static_cast<float>(surface_->h);
    // Bottom-left, top-left, top-right, bottom-right.
    if (v[0].position.x != v[1].position.x || v[1].position.y != v[2].position.y || v[2].position.x != v[3].position.x ||
        v[3].position.y != v[0].position.y)
        return false;
    const uint8_t r = ToByte(v[0].color.r), g = ToByte(v[0].color.g), b = ToByte(v[0].color.b), a = ToByte(v[0].color.a);
    for (int i = 1; i < 4; ++i)
        if (ToByte(v[i].color.r) != r || ToByte(v[i].color.g) != g || ToByte(v[i].color.b) != b || ToByte(v[i].color.a) != a)
            return false;
    const float fx0 = std::min(v[0].position.x, v[2].position.x), fx1 = std::max(v[0].position.x, v[2].position.x);
    const float fy0 = std::min(h - v[1].position.y, h - v[0].position.y), fy1 = std::max(h - v[1].position.y, h - v[0].position.y);
    const int dx = static_cast<int>(std::floor(fx0)), dy = static_cast<int>(std::floor(fy0));
    const int dw = static_cast<int>(std::floor(fx1)) - dx, dh = static_cast<int>(std::floor(fy1)) - dy;
    if (dw <= 0 || dh <= 0) return true;
    const int x0 = std::max(dx, clip_[0]), y0 = std::max(dy, clip_[1]);
    const int x1 = std::min(dx + dw, clip_[0] + clip_[2]), y1 = std::min(dy + dh, clip_[1] + clip_[3]);
    if (x0 >= x1 || y0 >= y1) return true;
    SDL_RenderFlush(renderer());  // what SDL has queued lands first
    const unsigned sa = a;
    const unsigned sr = sa < 255 ? Div255(r * sa) : r, sg = sa < 255 ? Div255(g * sa) : g, sb = sa < 255 ? Div255(b * sa) : b;
    const unsigned inv = 255 - sa;
    const uint32_t packed = Pack(sr, sg, sb, sa);
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = base + static_cast<ptrdiff_t>(y) * surface_->pitch + static_cast<ptrdiff_t>(x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
            uint32_t d = packed;
            if (sa != 255) {
                std::memcpy(&d, p, 4);
                d = BlendOver(packed, d, inv);
            }
            std::memcpy(p, &d, 4);
        }
    }
    return true;
}

}  // namespace engine
