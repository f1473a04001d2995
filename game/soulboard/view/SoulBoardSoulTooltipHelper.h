#pragma once
#include <string>
#include <string_view>

namespace Game::InGame::SoulBoard {

// Tooltip texts of heroes, ability souls and items from their table rows.
class SoulBoardSoulTooltipHelper {
public:
    // Keys of the first of HeroData, AbilitySoulData, ItemData with a row of the id.
    static bool TryGetLocalizationKeys(std::string_view id, std::string& nameKey, std::string& descKey);
    // Title key and the description text in the current language (souls at their unscaled value).
    static bool TryBuildTooltipContent(std::string_view id, std::string& titleLocalizationKey, std::string& contentDisplayText);
    static bool TryGetAbilitySoulTypeLocalizationKey(std::string_view id, std::string& key);
};

}  // namespace Game::InGame::SoulBoard
