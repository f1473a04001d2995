/*
 * Wraps an SDL surface as a shared texture with its own id and a version that rises when pixels
 * change. Files, blank textures and the shared white one all pass through FromSurface, which
 * settles the pixel format that the pixel accessors rely on.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Starts at 1, so 0 remains the value of a texture that has not been given an id.
std::atomic<uint64_t> g_nextId{1};

using mathf::ToByte;
}  // namespace

Texture::~Texture() {
    if (surface_) SDL_FreeSurface(surface_);
}

// The surface belongs to this call even when it fails: a failed conversion has already freed it,
// so the caller must not free or use it afterwards.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, so p[0] to p[3] can
    // be used directly.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = surface;
    t->width_ = surface->w;
    t->height_ = surface->h;
    t->id_ = g_nextId++;
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill, std::string name) {
    // Sizes of zero or less become 1, so Create(0, 5) gives a 1 x 5 texture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)));
    return FromSurface(s, std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Create(4, 4, Color::White(), "White");
    return white;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        Log::Warning("[Texture] cannot read " + file);
        return nullptr;
    }
    return FromSurface(s, file);
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    const auto file = Resources::Resolve(resourcePath, {".png"});
    if (!file) return nullptr;
    auto t = LoadFile(file->string());
    // Replaces the file path set by LoadFile with the resource path the caller asked for.
    if (t) t->name_ = std::string(resourcePath);
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    // Reads outside the picture give a clear colour rather than touching memory beyond the
    // surface.
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint8_t* p = row + x * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    // Tells backends to upload again; a write outside the picture returns earlier and leaves the
    // version alone.
    ++version_;
}

}  // namespace engine
