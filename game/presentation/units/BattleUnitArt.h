#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace Game::InGame::Battle {

// The battle units' field sprites: each unit's one figure (DRUV_UI::UnitFigureArt, which the
// portraits draw too), facing right, with its feet at the sprite's pivot.
class BattleUnitArt {
public:
    // Texture pixels of one world unit.
    static constexpr float PixelsPerUnit = 150.0f;
    // Canvas pixels of one world unit for the widgets above the units (screen pixels on the
    // 1080 x 1920 battle layout).
    static constexpr float WidgetPixelsPerUnit = 125.0f;

    static std::shared_ptr<engine::Sprite> SpriteFor(std::string_view unitStringId);
    // The unit's main colour (widgets and effects use it as an accent).
    static engine::Color ColorFor(std::string_view unitStringId);
    // Drawn size on the field, 1 for ordinary units (bosses are larger).
    static float ScaleFor(std::string_view unitStringId);
    // Height of the drawn figure above its feet, in sprite texture pixels (before ScaleFor).
    static float FigureHeightPixels(std::string_view unitStringId);
};

}  // namespace Game::InGame::Battle
