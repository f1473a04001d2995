#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

// Pixels in memory (RGBA, 8 bits each). Backends upload them on first draw and again after
// each change (`version`).
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // "<path>.png" under the resource root; nullptr when missing or unreadable.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);
    static std::shared_ptr<Texture> LoadFile(const std::string& file);
    // Takes ownership of the surface (converted to RGBA when needed).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear(), std::string name = {});
    // A shared 4 × 4 white texture (untextured quads and raw images without a texture).
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }

    Color GetPixel(int x, int y) const;  // y counted from the top row
    void SetPixel(int x, int y, Color c);
    void MarkChanged() { ++version_; }

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint64_t id_ = 0;
    uint64_t version_ = 1;
    std::string name_;
};

}  // namespace engine
