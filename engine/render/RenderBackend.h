#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// Screen-space geometry: positions in pixels with the origin at the bottom-left corner,
// texture coordinates with v = 0 at the top row of the texture.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

struct DrawBatch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::shared_ptr<Texture> texture;  // none: untextured (white)

    void Clear() {
        vertices.clear();
        indices.clear();
        texture.reset();
    }
    // Appends a quad given as bottom-left, top-left, top-right, bottom-right corners.
    void AddQuad(const Vector2 corners[4], Color color, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    void AddQuad(const Vector2 corners[4], const Color colors[4], Vector2 uvMin, Vector2 uvMax);
};

// What draws a frame: the SDL window renderer, the software (PNG) renderer, or nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    // Limits drawing to a screen rectangle (pixels, origin bottom-left); nullptr lifts the limit.
    virtual void SetClip(const Rect* screenRect) = 0;
    virtual void EndFrame() = 0;
    virtual void Resize(int /*width*/, int /*height*/) {}
};

// Draws nothing; counts what it was given (for runs and tests without pixels).
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width = 540, int height = 960) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color) override {
        ++frames;
        batchesThisFrame = 0;
    }
    void Draw(const DrawBatch& b) override {
        ++batchesThisFrame;
        vertices += static_cast<long>(b.vertices.size());
    }
    void SetClip(const Rect*) override {}
    void EndFrame() override {}
    void Resize(int w, int h) override {
        width_ = w;
        height_ = h;
    }
    int frames = 0;
    int batchesThisFrame = 0;
    long vertices = 0;

private:
    int width_;
    int height_;
};

}  // namespace engine
