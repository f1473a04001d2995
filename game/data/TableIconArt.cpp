/*
 * Collects colours for the names and icon paths of heroes, ability souls, items and monsters, and
 * for the icons of map nodes, then hands the lookup to the placeholder art. InstallFrom fills one
 * map from the loaded rows and is done changing it before it installs the lookup. Rarity rows get
 * their rarity's colour in a shade picked from the id; heroes use their theme colour and nodes a
 * fixed one. Rows loaded later have no effect until InstallFrom runs again.
 */
#include "game/data/TableIconArt.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/catalogs/CatalogText.h"
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"

namespace Game {
namespace {

using Catalogs::CatalogText;

// The size must match the rows: a spare entry would have an empty word, which a blank rarity could
// match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kRarityColors = {{
    {"Common", "#8FA3B0"},
    {"Rare", "#4F9FE0"},
    {"Epic", "#A56CDB"},
    {"Legendary", "#F2A93B"},
    {"Mythic", "#E85468"},
    {"Normal", "#7FA46A"},
    {"Elite", "#D9893A"},
    {"Boss", "#C23A4E"},
}};

// The exploration map's node kinds, one hue each so they read apart at a glance.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kNodeColors = {{
    {"Node_Normal_Battle", "#E04848"},
    {"Node_Boss_Battle", "#9A3FD0"},
    {"Node_Rest", "#4FC46A"},
    {"Node_Shop", "#F2C23B"},
    {"Node_Event", "#4F8FF0"},
}};

// FNV-1a over the bytes, read as unsigned so that non-ASCII ids hash alike on every platform;
// std::hash gives no such promise.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

using ColorMap = std::map<std::string, engine::Color, std::less<>>;

void Put(ColorMap& colors, const std::string& name, engine::Color color) {
    // The first colour stored for a name stays, as emplace does not overwrite. Heroes are added
    // first, so they win over later rows with the same icon path.
    if (!CatalogText::IsBlank(name)) colors.emplace(CatalogText::Trim(name), color);
}

template <class Row>
void PutRarityRows(ColorMap& colors, GameDataManager& data, std::string Row::*rarity) {
    for (const auto& row : data.GetAllData<Row>()) {
        if (!row) continue;
        const std::optional<engine::Color> base = TableIconArt::RarityColor((*row).*rarity);
        if (!base) continue;
        // The shade comes from the id, so the row's id and its icon path are offered the same
        // colour.
        const engine::Color color = TableIconArt::ShadeForId(*base, CatalogText::Trim(row->StringId));
        Put(colors, row->StringId, color);
        Put(colors, row->IconPath, color);
    }
}

}  // namespace

std::optional<engine::Color> TableIconArt::RarityColor(std::string_view rarity) {
    const std::string trimmed = CatalogText::Trim(rarity);
    for (const auto& [word, hex] : kRarityColors) {
        if (CatalogText::EqualsIgnoreCase(trimmed, word)) return DRUV_Data::CommonPreset::HexToColor(hex);
    }
    return std::nullopt;
}

engine::Color TableIconArt::ShadeForId(engine::Color base, std::string_view id) {
    // Remainders 0 to 3 give the factors 0.8, 0.9, 1.0 and 1.1; a channel of 0.95 at 1.1 reaches
    // 1.045 and is clamped to 1.
    const float factor = 0.8f + 0.1f * static_cast<float>(Hash(id) % 4u);
    auto shade = [factor](float channel) { return std::clamp(channel * factor, 0.0f, 1.0f); };
    return {shade(base.r), shade(base.g), shade(base.b), base.a};
}

void TableIconArt::InstallFrom(GameDataManager& data) {
    auto colors = std::make_shared<ColorMap>();
    for (const auto& hero : data.GetAllData<DRUV_table::Data::HeroData>()) {
        if (!hero) continue;
        const engine::Color theme = Catalogs::Hero::HeroSoulThemeColorCatalog::GetThemeColor(hero.get());
        Put(*colors, hero->StringId, theme);
        Put(*colors, hero->IconPath, theme);
        Put(*colors, hero->IconBuffPath, theme);
    }
    PutRarityRows(*colors, data, &DRUV_table::Data::AbilitySoulData::Rarity);
    PutRarityRows(*colors, data, &DRUV_table::Data::ItemData::Rarity);
    PutRarityRows(*colors, data, &DRUV_table::Data::MonsterData::Mon_Rarity);
    for (const auto& row : data.GetAllData<DRUV_table::Data::ResourcePathTable>()) {
        if (!row) continue;
        const std::string id = CatalogText::Trim(row->StringId);
        for (const auto& [node, hex] : kNodeColors) {
            // The trimmed id must match exactly, case included, and only the icon path gets the
            // colour, not the id.
            if (id == node) Put(*colors, row->IconPath, DRUV_Data::CommonPreset::HexToColor(hex));
        }
    }
    // Capturing the shared pointer by value keeps the map alive after this method returns. Names
    // are looked up as given, while the stored keys are trimmed.
    engine::PlaceholderArt::SetColorSource([colors](std::string_view name) -> std::optional<engine::Color> {
        if (auto it = colors->find(name); it != colors->end()) return it->second;
        return std::nullopt;
    });
}

void TableIconArt::Uninstall() { engine::PlaceholderArt::SetColorSource(nullptr); }

}  // namespace Game
