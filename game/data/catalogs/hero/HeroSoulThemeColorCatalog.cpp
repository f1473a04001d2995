/*
 * Maps a hero id to a preset colour through a small fixed table. The hex text lookup is the base:
 * the colour overloads convert its result, and the one taking a row feeds it the row's id. Ids
 * that match nothing end in the same gray as a null row.
 */
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"

#include <array>
#include <string>
#include <utility>

#include "game/data/CommonPreset.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Hero {
namespace {

using DRUV_Data::CommonPreset;

// The ids are compared as they stand here, with no case folding, so " Hero_03 " matches after
// trimming but "hero_03" doesn't.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kHeroColors = {{
    {"Hero_01", CommonPreset::Hero_01},
    {"Hero_02", CommonPreset::Hero_02},
    {"Hero_03", CommonPreset::Hero_03},
    {"Hero_04", CommonPreset::Hero_04},
    {"Hero_05", CommonPreset::Hero_05},
    {"Hero_06", CommonPreset::Hero_06},
    {"Hero_07", CommonPreset::Hero_07},
    {"Hero_08", CommonPreset::Hero_08},
    {"Hero_09", CommonPreset::Hero_09},
    {"Hero_10", CommonPreset::Hero_10},
    {"Hero_11", CommonPreset::Hero_11},
}};

}  // namespace

std::string_view HeroSoulThemeColorCatalog::GetThemeColorHex(std::string_view heroStringId) {
    if (!CatalogText::IsBlank(heroStringId)) {
        const std::string id = CatalogText::Trim(heroStringId);
        for (const auto& [hero, color] : kHeroColors) {
            // The view returned refers to the constant preset text and not to the local id, so it
            // stays valid after the call.
            if (id == hero) return color;
        }
    }
    return CommonPreset::Default_COLOR_Gray_01;
}

engine::Color HeroSoulThemeColorCatalog::GetThemeColor(std::string_view heroStringId) {
    return CommonPreset::HexToColor(GetThemeColorHex(heroStringId));
}

engine::Color HeroSoulThemeColorCatalog::GetThemeColor(const DRUV_table::Data::HeroData* row) {
    return row != nullptr ? GetThemeColor(row->StringId) : GetFallbackColor();
}

// Uses the same preset as the last line of GetThemeColorHex; change both together, or null rows
// and unknown ids will differ in colour.
engine::Color HeroSoulThemeColorCatalog::GetFallbackColor() {
    return CommonPreset::HexToColor(CommonPreset::Default_COLOR_Gray_01);
}

}  // namespace Game::Catalogs::Hero
