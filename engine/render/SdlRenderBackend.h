#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

// Draws through an SDL_Renderer (a window's, or a software renderer on a surface).
// Textures are uploaded on first use and again when they change.
class SdlRenderBackend : public RenderBackend {
public:
    // Does not own the renderer.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    int width() const override;
    int height() const override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawBatch& batch) override;
    void SetClip(const Rect* screenRect) override;
    void EndFrame() override;

    SDL_Renderer* renderer() const { return renderer_; }

protected:
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    void DropTextures();

private:
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        std::weak_ptr<Texture> source;
        uint64_t lastFrame = 0;
    };
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, Cached> cache_;
    uint64_t frame_ = 0;
    std::vector<float> xy_;
    std::vector<int> colors_;
    std::vector<float> uv_;
};

// A window with an accelerated (or fallback) renderer; owns both.
class WindowRenderBackend : public SdlRenderBackend {
public:
    // nullptr on failure (logged).
    static std::unique_ptr<WindowRenderBackend> Create(const std::string& title, int width, int height);
    ~WindowRenderBackend() override;
    SDL_Window* window() const { return window_; }
    void EndFrame() override;

private:
    WindowRenderBackend(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* owned_ = nullptr;
};

// Draws into memory with SDL's software renderer; no display needed. Saves PNGs.
class SoftwareRenderBackend : public SdlRenderBackend {
public:
    SoftwareRenderBackend(int width, int height);
    ~SoftwareRenderBackend() override;
    void Resize(int width, int height) override;
    // Pixel of the last frame; y counted from the top row.
    Color GetPixel(int x, int y) const;
    bool SavePng(const std::string& file) const;
    bool valid() const { return surface_ != nullptr; }

    void BeginFrame(Color clear) override;
    // Plain-colour rectangles and textured upright rectangles (sprites, atlas cells, sliced
    // panels; cut by the clip or the frame's edge or not) are drawn directly, with the pixels
    // SDL's renderer gives them but without its per-pixel triangle path; batches that cannot show
    // (fully transparent, or outside the clip and the frame) are dropped; everything else goes
    // to SDL's renderer.
    void Draw(const DrawBatch& batch) override;
    void SetClip(const Rect* screenRect) override;
    // Off: every batch goes to SDL's renderer (for comparing the two).
    bool directFills = true;

private:
    void Open(int width, int height);
    void Close();
    bool TryFillRect(const DrawBatch& batch);
    bool TryBlitSprite(const DrawBatch& batch);
    SDL_Surface* surface_ = nullptr;
    int clip_[4] = {0, 0, 0, 0};  // x, y, w, h in surface pixels (y down); the whole frame when none
};

}  // namespace engine
