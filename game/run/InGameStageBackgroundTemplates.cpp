/*
 * Paints the stage backdrops pixel by pixel and offers them as templates. RegisterAll stores one
 * builder per stage; when a builder runs, Build creates an object whose renderer takes its picture
 * from StageSprite, which paints a stage on first use and keeps the sprite for later calls.
 * Painting fills a Canvas with one of five scenes, darkens its edges and copies it to a texture.
 * All scatter comes from a hash of the coordinates instead of a random generator, so a stage looks
 * the same each time it is painted.
 */
#include "game/run/InGameStageBackgroundTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/data/CommonPreset.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"

namespace Game::InGame {

using engine::Color;

namespace {

constexpr int W = 216, H = 146;
// 216 pixels over 8.64 units gives 25 pixels per unit, and 146 / 25 = 5.84 matches HeightWorld. W
// and H must change together with the world size, or the picture no longer covers the field
// exactly.
constexpr float kBackdropPixelsPerUnit = static_cast<float>(W) / InGameStageBackgroundTemplates::WidthWorld;
// Rows above this fraction of the height are the scene's far part (sky, back wall); below it is
// the ground the units stand on.
constexpr float Horizon = 0.34f;

// Mixes a cell and a salt into a repeatable number; the unsigned arithmetic wraps by definition,
// so negative coordinates work too. The painters test Hash(...) % n == 0 to pick about one pixel
// in n, and a different salt gives an unrelated pattern.
uint32_t Hash(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A smooth ridge line: the height (0..1 of the far part) at column x.
float Ridge(int x, float scale, float phase, float amplitude) {
    const float t = static_cast<float>(x) / W;
    // The weights add up to 1, so the result stays between -amplitude and +amplitude. Callers take
    // its absolute value, which folds the dips into further peaks.
    return amplitude * (0.55f * std::sin(t * scale + phase) + 0.3f * std::sin(t * scale * 2.3f + phase * 1.7f) +
                        0.15f * std::sin(t * scale * 5.1f + phase * 0.4f));
}

// The picture in memory, stored row by row with row 0 at the top of the scene. At does no range
// check and is for loops that stay inside; Blend drops pixels outside, so shapes may run over the
// edges.
struct Canvas {
    std::array<Color, W * H> px{};
    Color& At(int x, int y) { return px[static_cast<size_t>(y * W + x)]; }
    void Blend(int x, int y, Color c, float t) {
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        At(x, y) = Color::Lerp(At(x, y), c, t);
    }
    void Gradient(int y0, int y1, Color top, Color bottom) {
        for (int y = y0; y < y1; ++y) {
            // Dividing by the row count minus one makes the last row exactly the bottom colour:
            // for rows 0 to 48, row 24 gets 24 / 48 = 0.5. A band of a single row would divide by
            // zero, so it takes the top colour.
            const float v = y1 - 1 > y0 ? static_cast<float>(y - y0) / static_cast<float>(y1 - 1 - y0) : 0.0f;
            for (int x = 0; x < W; ++x) At(x, y) = Color::Lerp(top, bottom, v);
        }
    }
    // Darkens the ground's lower rows so the units and their bars stand out against it.
    void Vignette() {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float dx = (static_cast<float>(x) / W - 0.5f) * 2.0f;
                // The shade grows with the square of the distance from the middle column: 0 at the
                // centre and 0.18 at the left edge. Rows from 125 down (146 * 0.85 = 124.1) add
                // 0.12, so the lower left corner reaches 0.30.
                const float shade = 0.18f * dx * dx + (y > H * 0.85f ? 0.12f : 0.0f);
                At(x, y) = Color::Lerp(At(x, y), Color::Rgb(6, 8, 14), shade);
            }
    }
};

// 146 * 0.34 = 49.64 is cut to 49: rows 0 to 48 are the far part and rows 49 to 145 the ground.
const int HorizonRow = static_cast<int>(H * Horizon);

// Goblin Woods: a green dusk, rows of round tree crowns, a mossy floor with grass tufts and a
// worn path.
void PaintWoods(Canvas& c) {
    c.Gradient(0, HorizonRow, Color::Rgb(44, 74, 86), Color::Rgb(118, 150, 112));
    c.Gradient(HorizonRow, H, Color::Rgb(58, 94, 52), Color::Rgb(30, 52, 34));
    // The paler back row goes first so that the darker, larger crowns of the second row overlap
    // it.
    for (int layer = 0; layer < 2; ++layer) {
        const Color crown = layer == 0 ? Color::Rgb(52, 86, 66) : Color::Rgb(34, 60, 44);
        const int spacing = layer == 0 ? 22 : 30, radius = layer == 0 ? 12 : 16;
        for (int cx = -10 + layer * 11; cx < W + 20; cx += spacing) {
            const int cy = HorizonRow - (layer == 0 ? 18 : 8) + static_cast<int>(Hash(cx, layer, 3) % 7);
            for (int y = cy - radius; y <= HorizonRow + 1; ++y)
                for (int x = cx - radius; x <= cx + radius; ++x) {
                    const int dx = x - cx, dy = y - cy;
                    const bool inCrown = dx * dx + dy * dy <= radius * radius;
                    // A trunk is three pixels wide and shows only where the crown does not cover
                    // it. In the front row the crowns reach below the last row drawn here, so only
                    // back trees show trunks.
                    const bool inTrunk = y > cy && std::abs(dx) <= 1;
                    if (inCrown) c.Blend(x, y, crown, 1.0f);
                    else if (inTrunk) c.Blend(x, y, Color::Rgb(46, 36, 30), 1.0f);
                }
        }
    }
    for (int y = HorizonRow; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float v = static_cast<float>(y - HorizonRow) / (H - HorizonRow);
            // Distance in rows from the path's centre line, which swings 6 rows around 49 + 97 *
            // 0.62, about row 109. The test below keeps less than 5 rows on either side.
            const float path = std::fabs(static_cast<float>(y) - (HorizonRow + (H - HorizonRow) * 0.62f + 6.0f * std::sin(x * 0.05f)));
            if (path < 5.0f) c.Blend(x, y, Color::Rgb(84, 78, 54), 0.45f);
            // The tufts fade with depth, from a strength of 0.7 at the horizon to about 0.4 at the
            // bottom row.
            if (Hash(x, y, 11) % 23 == 0) c.Blend(x, y, Color::Rgb(104, 146, 74), 0.7f - 0.3f * v);
            if (Hash(x, y, 12) % 151 == 0) c.Blend(x, y, Color::Rgb(150, 150, 140), 0.5f);
        }
}

// Wraith Marsh: a violet murk, bare dead trees, dark water with reeds and pale mist bands.
void PaintMarsh(Canvas& c) {
    c.Gradient(0, HorizonRow, Color::Rgb(48, 38, 72), Color::Rgb(104, 98, 126));
    c.Gradient(HorizonRow, H, Color::Rgb(44, 62, 64), Color::Rgb(22, 32, 38));
    for (int tx = 14; tx < W; tx += 47) {
        // Trees are 22 to 31 rows tall and stand on the horizon row, with a trunk two pixels wide.
        const int height = 22 + static_cast<int>(Hash(tx, 0, 5) % 10);
        for (int y = HorizonRow - height; y <= HorizonRow; ++y) {
            c.Blend(tx, y, Color::Rgb(30, 26, 40), 1.0f);
            c.Blend(tx + 1, y, Color::Rgb(30, 26, 40), 1.0f);
        }
        for (int b = 0; b < 3; ++b) {
            const int by = HorizonRow - height + 4 + b * 6, dir = b % 2 == 0 ? 1 : -1;
            // Branches alternate right, left, right, and k / 2 lifts them one row for every two
            // pixels outward.
            for (int k = 0; k < 7; ++k) c.Blend(tx + dir * k, by - k / 2, Color::Rgb(30, 26, 40), 1.0f);
        }
    }
    for (int y = HorizonRow; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Still pools: lighter streaks of reflected sky.
            const float ripple = std::sin(x * 0.21f + y * 0.9f) * std::sin(y * 0.37f);
            // Both sines must be beyond 0.85 with the same sign for the product to pass, which
            // keeps the streaks small and separate.
            if (ripple > 0.85f) c.Blend(x, y, Color::Rgb(96, 102, 130), 0.35f);
            if (Hash(x, y, 21) % 61 == 0)
                for (int k = 0; k < 4; ++k) c.Blend(x, y - k, Color::Rgb(70, 92, 60), 0.8f);
        }
    // Mist comes last so it veils trees, water and reeds. The bands start at rows 45, 67 and 89,
    // and their strength varies between 0.04 and 0.16.
    for (int band = 0; band < 3; ++band) {
        const int y0 = HorizonRow - 4 + band * 22;
        for (int y = y0; y < y0 + 5; ++y)
            for (int x = 0; x < W; ++x) c.Blend(x, y, Color::Rgb(176, 180, 196), 0.10f + 0.06f * std::sin(x * 0.04f + band));
    }
}

// Crystal Caverns: a cave roof with hanging rock, glowing cyan and violet crystals on the back
// wall, a slate floor with cracks.
void PaintCaverns(Canvas& c) {
    c.Gradient(0, HorizonRow, Color::Rgb(24, 20, 40), Color::Rgb(48, 44, 72));
    c.Gradient(HorizonRow, H, Color::Rgb(62, 62, 84), Color::Rgb(30, 30, 44));
    for (int x = 0; x < W; ++x) {
        // The roof hangs at least 4 rows down in every column and at most 18.
        const int drop = 4 + static_cast<int>(std::fabs(Ridge(x, 31.0f, 1.3f, 14.0f)));
        for (int y = 0; y < drop; ++y) c.Blend(x, y, Color::Rgb(14, 12, 24), 1.0f);
    }
    const Color crystals[] = {Color::Rgb(90, 214, 230), Color::Rgb(176, 112, 236), Color::Rgb(120, 180, 250)};
    for (int i = 0; i < 9; ++i) {
        const int cx = 10 + i * 24 + static_cast<int>(Hash(i, 1, 7) % 9);
        const int height = 10 + static_cast<int>(Hash(i, 2, 7) % 12);
        const Color col = crystals[i % 3];
        for (int k = 0; k < height; ++k) {
            // Narrows the crystal toward its tip: with height 12, half is 4 at the base (9 pixels
            // wide) and would reach 0 at the top, where the minimum of 1 keeps it 3 pixels wide.
            const int half = std::max(1, (height - k) / 3);
            for (int dx = -half; dx <= half; ++dx) c.Blend(cx + dx, HorizonRow - k, col, dx == 0 ? 1.0f : 0.75f);
        }
        for (int gy = -9; gy <= 9; ++gy)
            for (int gx = -11; gx <= 11; ++gx) {
                // Distance scaled to an ellipse of 11 by 9 pixels, so 1 is its rim; the glow falls
                // from 0.12 at the middle to nothing there.
                const float d = std::sqrt(static_cast<float>(gx * gx) / 121.0f + static_cast<float>(gy * gy) / 81.0f);
                if (d < 1.0f) c.Blend(cx + gx, HorizonRow - height / 2 + gy, col, 0.12f * (1.0f - d));
            }
    }
    for (int y = HorizonRow; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Hashing x / 9 and y / 5 gives all pixels of a 9 by 5 block the same answer, so whole
            // blocks are picked. The second test leaves only diagonal strokes inside them.
            if (Hash(x / 9, y / 5, 31) % 13 == 0 && (x + y) % 3 == 0) c.Blend(x, y, Color::Rgb(20, 20, 30), 0.6f);
            if (Hash(x, y, 32) % 211 == 0) c.Blend(x, y, crystals[Hash(x, y, 33) % 3], 0.6f);
        }
}

// Forgotten Citadel: a starry night behind a crenellated wall of cut stone, a tiled courtyard.
void PaintCitadel(Canvas& c) {
    c.Gradient(0, HorizonRow, Color::Rgb(20, 26, 58), Color::Rgb(60, 70, 112));
    c.Gradient(HorizonRow, H, Color::Rgb(78, 78, 90), Color::Rgb(40, 40, 50));
    for (int y = 0; y < HorizonRow - 20; ++y)
        for (int x = 0; x < W; ++x)
            if (Hash(x, y, 41) % 173 == 0) c.Blend(x, y, Color::Rgb(236, 236, 210), 0.8f);
    const int wallTop = HorizonRow - 22;
    // The wall is painted over the stars, which stay visible through the gaps between the
    // battlements.
    for (int y = wallTop - 6; y <= HorizonRow; ++y)
        for (int x = 0; x < W; ++x) {
            if (y < wallTop && (x / 9) % 2 == 1) continue;  // the crenels
            // Adding 6 starts the count at 0 in the top row of the battlements. Stones are 12 by 5
            // pixels, and every second course shifts by 6, half a stone, so the upright joints do
            // not line up.
            const int row = (y - wallTop + 6) / 5;
            const bool joint = (y - wallTop + 6) % 5 == 0 || (x + (row % 2) * 6) % 12 == 0;
            c.Blend(x, y, joint ? Color::Rgb(44, 46, 60) : Color::Rgb(86, 88, 104), 1.0f);
        }
    for (int wx = 30; wx < W; wx += 52)
        for (int y = wallTop + 4; y < wallTop + 14; ++y)
            for (int x = wx; x < wx + 5; ++x) c.Blend(x, y, Color::Rgb(236, 190, 96), 0.85f);
    // Starts one row below the horizon; at the horizon row itself the joint test would draw a full
    // line along the foot of the wall. Tiles are 18 by 10, with odd rows shifted by half a tile.
    for (int y = HorizonRow + 1; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int ty = (y - HorizonRow) / 10;
            if ((y - HorizonRow) % 10 == 0 || (x + (ty % 2) * 9) % 18 == 0) c.Blend(x, y, Color::Rgb(28, 28, 36), 0.55f);
        }
}

// Dragon's Nest: an ember sky behind jagged peaks, dark basalt with glowing cracks of lava.
void PaintNest(Canvas& c) {
    c.Gradient(0, HorizonRow, Color::Rgb(96, 30, 30), Color::Rgb(214, 114, 54));
    c.Gradient(HorizonRow, H, Color::Rgb(54, 40, 40), Color::Rgb(24, 18, 20));
    for (int x = 0; x < W; ++x) {
        // With an amplitude of 26 the peaks top out between rows 17 and 43. The clamp to 0 below
        // matters only if a larger amplitude pushes them above the picture.
        const int peak = HorizonRow - 6 - static_cast<int>(std::fabs(Ridge(x, 17.0f, 0.6f, 26.0f)));
        for (int y = std::max(0, peak); y <= HorizonRow; ++y) c.Blend(x, y, Color::Rgb(46, 26, 28), 1.0f);
    }
    for (int y = 0; y < HorizonRow; ++y)
        for (int x = 0; x < W; ++x)
            if (Hash(x, y, 51) % 307 == 0) c.Blend(x, y, Color::Rgb(255, 200, 90), 0.9f);  // drifting embers
    for (int crack = 0; crack < 6; ++crack) {
        int x = 8 + crack * 37 + static_cast<int>(Hash(crack, 0, 53) % 12);
        for (int y = HorizonRow + 4 + static_cast<int>(Hash(crack, 1, 53) % 30); y < H; ++y) {
            // Each row moves the crack by -1, 0 or 1 column. The hash takes the current x, so each
            // crack wanders along its own course.
            x += static_cast<int>(Hash(x, y, 54) % 3) - 1;
            c.Blend(x, y, Color::Rgb(232, 96, 36), 0.75f);
            c.Blend(x + 1, y, Color::Rgb(150, 50, 26), 0.5f);
        }
    }
}

std::shared_ptr<engine::Sprite> Paint(int stageIndex) {
    Canvas c;
    switch (stageIndex) {
        case 2: PaintMarsh(c); break;
        case 3: PaintCaverns(c); break;
        case 4: PaintCitadel(c); break;
        case 5: PaintNest(c); break;
        // Stage 1 has no case of its own and lands here, as would any other index.
        default: PaintWoods(c); break;
    }
    // Has to follow the painter, because it darkens the colours already on the canvas.
    c.Vignette();
    const std::string name = Catalogs::InGame::InGameStageBackgroundCatalog::ResolveStageTemplateResourceName(stageIndex);
    auto texture = engine::Texture::Create(W, H, Color::Clear(), name);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) texture->SetPixel(x, y, c.At(x, y));
    texture->MarkChanged();
    // The pivot at the middle centres the picture on its object's position.
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(W), static_cast<float>(H)}, {0.5f, 0.5f}, kBackdropPixelsPerUnit);
}

// Maps any index to 1 to StageCount: 5 stays 5, 6 becomes 1 and 7 becomes 2. Zero and negative
// values become 1, which also keeps the remainder from going negative.
int Wrap(int stageIndex) { return ((std::max(stageIndex, 1) - 1) % InGameStageBackgroundTemplates::StageCount) + 1; }

}  // namespace

std::shared_ptr<engine::Sprite> InGameStageBackgroundTemplates::StageSprite(int stageIndex) {
    // The array holds shared ownership, so a painted sprite stays alive after the last renderer
    // using it is gone.
    static std::array<std::shared_ptr<engine::Sprite>, StageCount> sprites;
    auto& sprite = sprites[static_cast<size_t>(Wrap(stageIndex) - 1)];
    if (!sprite) sprite = Paint(Wrap(stageIndex));
    return sprite;
}

engine::GameObject* InGameStageBackgroundTemplates::Build(int stageIndex, engine::Transform* parent) {
    const std::string name = Catalogs::InGame::InGameStageBackgroundCatalog::ResolveStageTemplateResourceName(stageIndex);
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    // The name above is resolved from the index as given, while the sprite wraps: index 6 shows
    // the scene of stage 1.
    renderer->sprite = StageSprite(stageIndex);
    renderer->sortingOrder = SortingOrder;
    return go;
}

void InGameStageBackgroundTemplates::RegisterAll() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (int stage = 1; stage <= StageCount; ++stage) {
        const std::string name = Catalogs::InGame::InGameStageBackgroundCatalog::ResolveStageTemplateResourceName(stage);
        engine::Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_Stage, name),
                                            [stage](engine::Transform* parent) { return Build(stage, parent); });
    }
}

}  // namespace Game::InGame
