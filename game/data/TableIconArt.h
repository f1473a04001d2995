#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace Game {

class GameDataManager;

// The colours of the generated icons that stand in for missing art: a hero takes its theme
// colour; a soul, an item and a monster the colour of its rarity, shaded per id so that rows of
// one rarity still differ. Looked up by row id and by the row's icon names.
class TableIconArt {
public:
    // Reads the rows of `data` and makes them the generated art's colours.
    static void InstallFrom(GameDataManager& data);
    // Back to colours derived from the names alone.
    static void Uninstall();
    // The colour of a rarity word ("Common" .. "Mythic", "Normal", "Elite", "Boss"; case ignored).
    static std::optional<engine::Color> RarityColor(std::string_view rarity);
    // A rarity colour shaded by the id, brightness between 80 % and 110 %.
    static engine::Color ShadeForId(engine::Color base, std::string_view id);
};

}  // namespace Game
