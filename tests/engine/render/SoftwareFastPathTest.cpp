#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Draws the same random frames through the direct paths and through SDL's renderer alone and
// compares every pixel: rectangles of every size and position (partly or wholly off the frame,
// fractional edges), colours with every alpha, clips, textures whole or in part (atlas cells, at
// texel edges or anywhere), several textured quads in one batch (sliced panels), and batches the
// direct paths leave to SDL.
class SoftwareFastPath : public ::testing::Test {
protected:
    static constexpr int W = 120, H = 90;

    // `huge` is larger than the textures the direct path modulates whole.
    void DrawRandomFrame(SoftwareRenderBackend& b, uint32_t seed, const std::shared_ptr<Texture>& small,
                         const std::shared_ptr<Texture>& large, const std::shared_ptr<Texture>& huge) {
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
            switch (pick(6)) {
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
                case 4: {  // part of a texture: at texel edges half of the time, anywhere else
                    const auto& tex = pick(3) == 0 ? small : pick(2) ? large : huge;
                    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
                    auto coord = [&](float size) { return pick(2) ? std::floor(uni(0, size + 1)) / size : uni(-0.1f, 1.1f); };
                    float u0 = coord(tw), u1 = coord(tw), v0 = coord(th), v1 = coord(th);
                    if (pick(8) != 0) {  // mostly upright
                        if (u1 < u0) std::swap(u0, u1);
                        if (v1 < v0) std::swap(v0, v1);
                    }
                    // A quad that starts at or past the texture's far edge samples outside it
                    // (SDL reads whatever lies there): start it on the last texel instead.
                    const float lastU = (tw - 1) / tw, lastV = (th - 1) / th;
                    if (std::min(u0, u1) >= 1) (u0 < u1 ? u0 : u1) = lastU;
                    if (std::min(v0, v1) >= 1) (v0 < v1 ? v0 : v1) = lastV;
                    const float sx = std::floor(x), sy = std::floor(y);
                    const Vector2 aligned[4] = {{sx, sy}, {sx, sy + std::floor(h)}, {sx + std::floor(w), sy + std::floor(h)}, {sx + std::floor(w), sy}};
                    batch.AddQuad(pick(2) ? aligned : corners, c, {u0, v0}, {u1, v1});
                    batch.texture = tex;
                    break;
                }
                case 5: {  // a sliced panel: nine parts of a texture in one batch, now and then one skewed
                    const auto& tex = pick(3) == 0 ? small : pick(2) ? large : huge;
                    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
                    const float bl = std::floor(uni(0, tw / 2)), br = std::floor(uni(0, tw / 2));
                    const float bb = std::floor(uni(0, th / 2)), bt = std::floor(uni(0, th / 2));
                    // A border of no texels takes no room (as a sliced image lays it out).
                    float xs[4] = {x, x + (bl > 0 ? uni(0, 12) : 0), x + w - (br > 0 ? uni(0, 12) : 0), x + w};
                    float ys[4] = {y, y + (bb > 0 ? uni(0, 10) : 0), y + h - (bt > 0 ? uni(0, 10) : 0), y + h};
                    // Borders wider than the panel meet in its middle, as a sliced image makes them.
                    if (xs[1] > xs[2]) xs[1] = xs[2] = (xs[1] + xs[2]) / 2;
                    if (ys[1] > ys[2]) ys[1] = ys[2] = (ys[1] + ys[2]) / 2;
                    const float us[4] = {0, bl / tw, 1 - br / tw, 1};
                    const float vs[4] = {1, 1 - bb / th, bt / th, 0};
                    const bool skewOne = pick(5) == 0;
                    for (int iy = 0; iy < 3; ++iy)
                        for (int ix = 0; ix < 3; ++ix) {
                            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
                            const float k = skewOne && ix == 1 && iy == 1 ? 3.0f : 0.0f;
                            const Vector2 q[4] = {{xs[ix], ys[iy]}, {xs[ix] + k, ys[iy + 1]}, {xs[ix + 1] + k, ys[iy + 1]}, {xs[ix + 1], ys[iy]}};
                            batch.AddQuad(q, c, {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy]});
                        }
                    batch.texture = tex;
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
    auto small = makeSprite(16, 12), large = makeSprite(64, 40), huge = makeSprite(600, 450);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(huge, nullptr);
    SoftwareRenderBackend direct(W, H), reference(W, H);
    reference.directFills = false;
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        DrawRandomFrame(direct, seed, small, large, huge);
        DrawRandomFrame(reference, seed, small, large, huge);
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
