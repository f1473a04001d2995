#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
class Texture;
}

namespace DRUV_UI {

// Generated sprites of the UI kit's templates: panels, badges and the balance icons, drawn
// once with smooth edges and shared.
class UiArt {
public:
    // A rounded panel with a vertical gradient and a rim, sliced so any size keeps its corners.
    static std::shared_ptr<engine::Sprite> Panel(engine::Color top, engine::Color bottom, engine::Color rim,
                                                 int radius, int rimWidth);
    // The dark inset panel (the palette's inset colours, a rim of 3).
    static std::shared_ptr<engine::Sprite> Inset(int radius = 28);
    // A soft round glow fading out to the edge.
    static std::shared_ptr<engine::Sprite> Glow(engine::Color color);
    // Light rays around a centre, for reward backdrops.
    static std::shared_ptr<engine::Sprite> Rays(engine::Color color);
    static std::shared_ptr<engine::Sprite> CoinIcon();
    static std::shared_ptr<engine::Sprite> GemIcon();
    static std::shared_ptr<engine::Sprite> StaminaIcon();
    static std::shared_ptr<engine::Sprite> RunCoinIcon();
    // The drawn coin, gem, stamina or status icon when spriteName is the tables' icon of that
    // resource (the resource path rows "Coin", "Gem", "Stamina" and the statuses, the stamina
    // offer row), else the tables' other drawn icons (TableArt), else none.
    // Atlases without art show it under the tables' names.
    static std::shared_ptr<engine::Sprite> DrawnResourceIcon(std::string_view spriteName);
    // A round badge with its own glyph for each battle status ("B_AttackUp", "D_Poison", ...), or
    // none for a key that is not a status.
    static std::shared_ptr<engine::Sprite> StatusIcon(std::string_view statusKey);
    static std::shared_ptr<engine::Sprite> PlusBadge();
    // One tile of a link rail: a chevron pointing along +u (towards the link's target) on a
    // dimmer body, to be repeated along the lane and tinted by its colours.
    static std::shared_ptr<engine::Texture> RailChevronTile();
};

}  // namespace DRUV_UI
