/*
 * Records a frame's clear colour, clips and batches into one of two buffers, and at EndFrame
 * replays them to the target only if they differ from the other buffer, which holds the last frame
 * passed on. BeginFrame must come first, since it rewinds the buffer that Draw and SetClip fill.
 * The target sees nothing of a frame until EndFrame.
 */
#include "engine/render/UnchangedFrameFilter.h"

#include <cstring>

#include "engine/render/Texture.h"

namespace engine {
namespace {

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty check keeps memcmp from being handed the null data pointer an empty vector may
    // have.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

}  // namespace

// Slots at or past used are leftovers of longer frames: after five commands and then three, five
// slots remain and used is 3. The reference holds only until the next call, because emplace_back
// may move the vector.
UnchangedFrameFilter::Command& UnchangedFrameFilter::Next() {
    Frame& f = frames_[current_];
    if (f.used == f.commands.size()) f.commands.emplace_back();
    return f.commands[f.used++];
}

void UnchangedFrameFilter::BeginFrame(Color clear) {
    Frame& f = frames_[current_];
    f.clear = clear;
    f.used = 0;
}

void UnchangedFrameFilter::Draw(const DrawBatch& batch) {
    if (batch.vertices.empty()) return;
    Command& c = Next();
    c.isClip = false;
    c.clip.reset();
    c.batch.vertices.assign(batch.vertices.begin(), batch.vertices.end());
    c.batch.indices.assign(batch.indices.begin(), batch.indices.end());
    c.batch.texture = batch.texture;
    // The version is stored at record time, so a texture whose version moves between frames counts
    // as a change even though the handle is the same.
    c.textureVersion = batch.texture ? batch.texture->version() : 0;
}

void UnchangedFrameFilter::SetClip(const Rect* screenRect) {
    Command& c = Next();
    c.isClip = true;
    c.clip = screenRect ? std::optional<Rect>(*screenRect) : std::nullopt;
    c.batch.Clear();
}

bool UnchangedFrameFilter::Same(const Frame& a, const Frame& b) {
    if (a.used != b.used || !SameColor(a.clear, b.clear)) return false;
    for (size_t i = 0; i < a.used; ++i) {
        const Command& x = a.commands[i];
        const Command& y = b.commands[i];
        if (x.isClip != y.isClip) return false;
        if (x.isClip) {
            if (!SameClip(x.clip, y.clip)) return false;
            continue;
        }
        if (x.batch.texture != y.batch.texture || x.textureVersion != y.textureVersion) return false;
        if (!SameBytes(x.batch.indices, y.batch.indices)) return false;
        if (x.batch.vertices.size() != y.batch.vertices.size()) return false;
        for (size_t v = 0; v < x.batch.vertices.size(); ++v) {
            const Vertex& p = x.batch.vertices[v];
            const Vertex& q = y.batch.vertices[v];
            // Compared by value, so a NaN coordinate never equals itself and such a frame is
            // passed on.
            if (p.position.x != q.position.x || p.position.y != q.position.y || !SameColor(p.color, q.color) ||
                p.uv.x != q.uv.x || p.uv.y != q.uv.y)
                return false;
        }
    }
    return true;
}

void UnchangedFrameFilter::EndFrame() {
    Frame& f = frames_[current_];
    Frame& last = frames_[1 - current_];
    // On a skip current_ stays put: the next frame overwrites this recording and is still compared
    // with the last one passed on.
    if (!invalid_ && havePrevious_ && Same(f, last)) {
        ++skipped_;
        return;
    }
    target_.BeginFrame(f.clear);
    for (size_t i = 0; i < f.used; ++i) {
        const Command& c = f.commands[i];
        if (c.isClip) target_.SetClip(c.clip ? &*c.clip : nullptr);
        else target_.Draw(c.batch);
    }
    target_.EndFrame();
    ++passed_;
    invalid_ = false;
    havePrevious_ = true;
    // The frame passed on is the one the next is compared with; the older one's storage is reused.
    for (size_t i = f.used; i < f.commands.size(); ++i) f.commands[i].batch.texture.reset();
    Frame& older = frames_[1 - current_];
    // This buffer records next, so dropping its textures keeps it from holding on to ones no
    // longer drawn.
    for (Command& c : older.commands) c.batch.texture.reset();
    current_ = 1 - current_;
}

void UnchangedFrameFilter::Resize(int width, int height) {
    target_.Resize(width, height);
    invalid_ = true;
}

}  // namespace engine
