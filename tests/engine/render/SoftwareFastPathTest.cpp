#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Draws the same random frames through the direct paths and through SDL's renderer alone and
// compares every pixel: rectangles of every size and position (partly or wholly off the frame,
// fractional edges), colours with every alpha, clips, and batches the direct paths leave to SDL.
class SoftwareFastPath : public ::testing::Test {
protected:
    static constexpr int W = 120, H = 90;

    void DrawRandomFrame(SoftwareRenderBackend& b, uint32_t seed, const std::shared_ptr<Texture>& small,
                         const std::shared_ptr<Texture>& large) {
        std::mt19937 rng(seed);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        b.BeginFrame({0.2f, 0.3f, 0.4f, 1.0f});
        for (int i = 0; i < 24; ++i) {
            if (pick(6) == 0) {
                const Rect clip{uni(-10, 100), uni(-10, 80), uni(0, 80), uni(0, 60)};
                b.SetClip(pick(4) == 0 ? nullptr : &clip);
            }
            const float x = pick(2) ? std::floor(uni(-30, W)) : uni(-30, W);
            const float y = pick(2) ? std::floor(uni(-30, H)) : uni(-30, H);
            const float w = pick(2) ? std::floor(uni(0, 90)) : uni(0, 90);
            const float h = pick(2) ? std::floor(uni(0, 70)) : uni(0, 70);
            const Vector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
            const float alphas[] = {0.0f, 1.0f, uni(0, 1)};
            Color c{uni(0, 1), uni(0, 1), uni(0, 1), alphas[pick(3)]};
            DrawBatch batch;
            switch (pick(4)) {
                case 0: {  // corners of different colours
                    const Color cs[4] = {c, Color{1, 0, 0, 1}, c, c};
                    batch.AddQuad(corners, cs, {0, 0}, {1, 1});
                    break;
                }
                case 1: {  // a texture, on whole pixels half of the time, enlarged or shrunk
                    const float sx = std::floor(x), sy = std::floor(y), sw = std::floor(uni(1, 100)), sh = std::floor(uni(1, 80));
                    const Vector2 aligned[4] = {{sx, sy}, {sx, sy + sh}, {sx + sw, sy + sh}, {sx + sw, sy}};
                    batch.AddQuad(pick(2) ? aligned : corners, c);
                    batch.texture = pick(2) ? small : large;
                    break;
                }
                case 2: {  // a skewed quad
                    const Vector2 skew[4] = {{x, y}, {x + 5, y + h}, {x + w + 5, y + h}, {x + w, y}};
                    batch.AddQuad(skew, c);
                    break;
                }
                default:
                    batch.AddQuad(corners, c);
                    break;
            }
            b.Draw(batch);
        }
        b.SetClip(nullptr);
        b.EndFrame();
    }
};

TEST_F(SoftwareFastPath, GivesThePixelsOfSdlsRenderer) {
    auto makeSprite = [](int w, int h) {
        auto t = Texture::Create(w, h, Color::Clear(), "sprite");
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                t->SetPixel(x, y, Color{x / (w - 1.0f), y / (h - 1.0f), ((x * 7 + y * 3) % 11) / 10.0f, ((x + y) % 4) / 3.0f});
        t->MarkChanged();
        return t;
    };
    auto small = makeSprite(16, 12), large = makeSprite(64, 40);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    SoftwareRenderBackend direct(W, H), reference(W, H);
    reference.directFills = false;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        DrawRandomFrame(direct, seed, small, large);
        DrawRandomFrame(reference, seed, small, large);
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Color a = direct.GetPixel(x, y), b = reference.GetPixel(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
                    if (differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        ASSERT_EQ(differing, 0) << "seed " << seed << ", first at " << firstX << "," << firstY;
    }
}

}  // namespace
}  // namespace engine
