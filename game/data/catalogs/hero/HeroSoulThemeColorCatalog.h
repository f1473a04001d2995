#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace DRUV_table::Data {
struct HeroData;
}

namespace Game::Catalogs::Hero {

// The theme colour of each hero, by the trimmed hero id compared exactly.
class HeroSoulThemeColorCatalog {
public:
    // The hero's colour as hex text; "#717171" for a blank, unlisted or differently cased id.
    static std::string_view GetThemeColorHex(std::string_view heroStringId);
    static engine::Color GetThemeColor(std::string_view heroStringId);
    // By the row's StringId; a null row gives the fallback.
    static engine::Color GetThemeColor(const DRUV_table::Data::HeroData* row);
    static engine::Color GetFallbackColor();
};

}  // namespace Game::Catalogs::Hero
