#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Sits in front of a backend that presents frames (a window) and passes a frame on only when
// it differs from the last one passed on: the frame's clear colour, clips and batches (vertices,
// indices, texture and its version) are recorded, compared with the last frame's, and replayed
// to the backend when anything differs or after Invalidate (a window exposed or resized).
class UnchangedFrameFilter : public RenderBackend {
public:
    explicit UnchangedFrameFilter(RenderBackend& target) : target_(target) {}

    int width() const override { return target_.width(); }
    int height() const override { return target_.height(); }
    void BeginFrame(Color clear) override;
    void Draw(const DrawBatch& batch) override;
    void SetClip(const Rect* screenRect) override;
    void EndFrame() override;
    void Resize(int width, int height) override;

    // Makes the next frame reach the backend even when it is unchanged.
    void Invalidate() { invalid_ = true; }
    int framesPassed() const { return passed_; }
    int framesSkipped() const { return skipped_; }

private:
    struct Command {
        bool isClip = false;
        std::optional<Rect> clip;
        DrawBatch batch;  // storage kept between frames
        uint64_t textureVersion = 0;
    };
    struct Frame {
        Color clear;
        std::vector<Command> commands;
        size_t used = 0;
    };
    Command& Next();
    static bool Same(const Frame& a, const Frame& b);

    RenderBackend& target_;
    Frame frames_[2];
    int current_ = 0;
    bool havePrevious_ = false;
    bool invalid_ = true;
    int passed_ = 0;
    int skipped_ = 0;
};

}  // namespace engine
