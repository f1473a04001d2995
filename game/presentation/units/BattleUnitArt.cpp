/*
 * Turns a unit id into its field sprite and the measurements that go with it. Sprites and figure
 * heights are worked out on the first request and then answered from static maps, which keep their
 * entries for the whole run. Measuring a height goes through SpriteFor, so it also builds and
 * caches the sprite.
 */
#include "game/presentation/units/BattleUnitArt.h"

#include <map>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/uikit/UnitFigureArt.h"

namespace Game::InGame::Battle {

namespace {
constexpr int W = DRUV_UI::UnitFigureArt::Width;
constexpr int H = DRUV_UI::UnitFigureArt::Height;
}  // namespace

std::shared_ptr<engine::Sprite> BattleUnitArt::SpriteFor(std::string_view unitStringId) {
    // std::less<> lets find take the string_view directly, without building a string for each
    // lookup.
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cache;
    if (auto it = cache.find(unitStringId); it != cache.end()) return it->second;
    auto texture = DRUV_UI::UnitFigureArt::FigureTexture(unitStringId);
    // Feet (8 px above the bottom edge) at the pivot.
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(W), static_cast<float>(H)},
                                         {DRUV_UI::UnitFigureArt::FeetX / W, 8.0f / H}, PixelsPerUnit);
    sprite->name = std::string(unitStringId);
    cache.emplace(std::string(unitStringId), sprite);
    return sprite;
}

engine::Color BattleUnitArt::ColorFor(std::string_view unitStringId) { return DRUV_UI::UnitFigureArt::ColorFor(unitStringId); }

float BattleUnitArt::FigureHeightPixels(std::string_view unitStringId) {
    static std::map<std::string, float, std::less<>> heights;
    if (auto it = heights.find(unitStringId); it != heights.end()) return it->second;
    // Kept when there is no sprite texture or no row has a visible pixel.
    float height = static_cast<float>(H - 8);
    if (const auto sprite = SpriteFor(unitStringId); sprite && sprite->texture) {
        const engine::Texture& texture = *sprite->texture;
        for (int y = 0; y < H; ++y) {
            bool any = false;
            // Rows are scanned from the top of the figure, and pixels with alpha of 0.1 or less do
            // not count. If row 20 is the first hit, the height is H - 28.
            for (int x = 0; x < W && !any; ++x) any = texture.GetPixel(x, y).a > 0.1f;
            if (any) {
                height = static_cast<float>(H - 8 - y);
                break;
            }
        }
    }
    heights.emplace(std::string(unitStringId), height);
    return height;
}

float BattleUnitArt::ScaleFor(std::string_view unitStringId) { return DRUV_UI::UnitFigureArt::ScaleFor(unitStringId); }

}  // namespace Game::InGame::Battle
