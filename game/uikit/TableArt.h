#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace DRUV_UI {

// Drawn icons for the tables' sprite names while their atlases have no art: each exploration
// node kind, soul, item, relic, hero portrait, class buff and hero skill gets a picture of what
// it is on its own colour (a soul on its type's colour, an item on its rarity's, a hero's buff
// and skills on the hero's theme colour, its portrait its own figure inside that colour's rim),
// shop packs a coin or gem pile that grows with the amount, the hero and relic shards a crystal
// each and the ad marker a play badge.
class TableArt {
public:
    // The drawn icon of a sprite name the tables use, else none.
    static std::shared_ptr<engine::Sprite> ForIcon(std::string_view spriteName);
    // The name of the picture a sprite name is drawn with ("sword", "crowned_skull", ...), empty
    // when ForIcon has none; two icons with the same glyph and colour read as one.
    static std::string GlyphOf(std::string_view spriteName);
    // The picture of a tutorial page (1: the party of three heroes, 2: the map with its node
    // kinds, 3: a soul dragged onto the board and a link with its direction, 4: a battle against
    // the boss), drawn with the same icons; none for another page.
    static std::shared_ptr<engine::Sprite> TutorialPicture(int page);
};

}  // namespace DRUV_UI
