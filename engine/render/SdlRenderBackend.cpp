#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f); }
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
    std::vector<SDL_Vertex> verts(n);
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

void SdlRenderBackend::SetClip(const Rect* r) {
    if (!renderer_) return;
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int h = height();
    const int x0 = static_cast<int>(std::floor(r->xMin()));
    const int x1 = static_cast<int>(std::ceil(r->xMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(h) - r->yMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(h) - r->yMin()));
    SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (clip.w == 0 || clip.h == 0) clip = {-10, -10, 1, 1};  // an empty clip must hide everything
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
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        Log::Error("[Render] cannot write " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
