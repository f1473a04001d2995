#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"

#include <array>

#include "game/data/AbilitySoulData.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::AbilitySoul {
namespace {

struct TypeEntry {
    AbilitySoulType type;
    std::string_view word;
    std::string_view colorHex;
};

constexpr std::array<TypeEntry, 6> kTypes = {{
    {AbilitySoulType::Offensive, "Offensive", "#9E5C60"},
    {AbilitySoulType::Defensive, "Defensive", "#5D6D9F"},
    {AbilitySoulType::Utility, "Utility", "#6D5C9D"},
    {AbilitySoulType::Special, "Special", "#9A6B7F"},
    {AbilitySoulType::Health, "Health", "#5D8A72"},
    {AbilitySoulType::Tempo, "Tempo", "#5D7F8C"},
}};

constexpr std::string_view kFallbackColorHex = "#717171";

}  // namespace

bool AbilitySoulTypeCatalog::TryParse(std::string_view soulTypeRaw, AbilitySoulType& soulType) {
    soulType = AbilitySoulType::Unknown;
    if (CatalogText::IsBlank(soulTypeRaw)) return false;
    const std::string word = CatalogText::Trim(soulTypeRaw);
    for (const TypeEntry& e : kTypes) {
        if (word == e.word) {
            soulType = e.type;
            return true;
        }
    }
    return false;
}

AbilitySoulType AbilitySoulTypeCatalog::GetSoulType(const DRUV_table::Data::AbilitySoulData* row) {
    AbilitySoulType type = AbilitySoulType::Unknown;
    if (row != nullptr) TryParse(row->SoulType, type);
    return type;
}

bool AbilitySoulTypeCatalog::TryGetLocalizationKey(AbilitySoulType soulType, std::string& localizationKey) {
    localizationKey.clear();
    for (const TypeEntry& e : kTypes) {
        if (e.type == soulType) {
            localizationKey = std::string(e.word);
            return true;
        }
    }
    return false;
}

bool AbilitySoulTypeCatalog::TryGetLocalizationKeyFromTable(std::string_view soulTypeRaw,
                                                            std::string& localizationKey) {
    AbilitySoulType type = AbilitySoulType::Unknown;
    TryParse(soulTypeRaw, type);
    return TryGetLocalizationKey(type, localizationKey);
}

bool AbilitySoulTypeCatalog::TryGetLocalizationKey(const DRUV_table::Data::AbilitySoulData* row,
                                                   std::string& localizationKey) {
    return TryGetLocalizationKey(GetSoulType(row), localizationKey);
}

std::string_view AbilitySoulTypeCatalog::GetThemeColorHex(AbilitySoulType soulType) {
    for (const TypeEntry& e : kTypes) {
        if (e.type == soulType) return e.colorHex;
    }
    return kFallbackColorHex;
}

}  // namespace Game::Catalogs::AbilitySoul
