/*
 * Ties each soul type to its table word and theme colour through one table of six entries,
 * searched from front to back. Raw text and rows are first parsed into a type, and the key and
 * colour lookups then work from that type, so the overloads share one matching rule. Unknown has
 * no entry, which is why it gets no key and the fallback colour.
 */
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"

#include <array>

#include "game/data/AbilitySoulData.h"
#include "game/data/CommonPreset.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::AbilitySoul {
namespace {

// The word is both the text matched when parsing and the localization key handed out, so changing
// it affects both.
struct TypeEntry {
    AbilitySoulType type;
    std::string_view word;
    std::string_view colorHex;
};

using DRUV_Data::CommonPreset;

// The size must equal the number of entries. A larger size would add a zeroed entry whose type
// equals Unknown, and the key lookup would then succeed for Unknown with an empty word.
constexpr std::array<TypeEntry, 6> kTypes = {{
    {AbilitySoulType::Offensive, "Offensive", CommonPreset::Offensive},
    {AbilitySoulType::Defensive, "Defensive", CommonPreset::Defensive},
    {AbilitySoulType::Utility, "Utility", CommonPreset::Utility},
    {AbilitySoulType::Special, "Special", CommonPreset::Special},
    {AbilitySoulType::Health, "Health", CommonPreset::Health},
    {AbilitySoulType::Tempo, "Tempo", CommonPreset::Tempo},
}};

constexpr std::string_view kFallbackColorHex = CommonPreset::Default_COLOR_Gray_01;

}  // namespace

bool AbilitySoulTypeCatalog::TryParse(std::string_view soulTypeRaw, AbilitySoulType& soulType) {
    soulType = AbilitySoulType::Unknown;
    if (CatalogText::IsBlank(soulTypeRaw)) return false;
    const std::string word = CatalogText::Trim(soulTypeRaw);
    for (const TypeEntry& e : kTypes) {
        // Letter case counts here, unlike in the soul key lookup: " Health " matches after the
        // trim, "health" does not.
        if (word == e.word) {
            soulType = e.type;
            return true;
        }
    }
    return false;
}

AbilitySoulType AbilitySoulTypeCatalog::GetSoulType(const DRUV_table::Data::AbilitySoulData* row) {
    AbilitySoulType type = AbilitySoulType::Unknown;
    // The result can be ignored because a failed parse leaves Unknown, the same answer as for a
    // null row.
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
    // No check is needed: after a failed parse the type is Unknown, for which the next call clears
    // the key and returns false.
    TryParse(soulTypeRaw, type);
    return TryGetLocalizationKey(type, localizationKey);
}

bool AbilitySoulTypeCatalog::TryGetLocalizationKey(const DRUV_table::Data::AbilitySoulData* row,
                                                   std::string& localizationKey) {
    return TryGetLocalizationKey(GetSoulType(row), localizationKey);
}

// The returned view refers to constant text and stays valid after the call.
std::string_view AbilitySoulTypeCatalog::GetThemeColorHex(AbilitySoulType soulType) {
    for (const TypeEntry& e : kTypes) {
        if (e.type == soulType) return e.colorHex;
    }
    return kFallbackColorHex;
}

engine::Color AbilitySoulTypeCatalog::GetThemeColor(AbilitySoulType soulType) {
    return CommonPreset::HexToColor(GetThemeColorHex(soulType));
}

// A null row or an unlisted type word passes through as Unknown and ends in the fallback colour.
engine::Color AbilitySoulTypeCatalog::GetThemeColor(const DRUV_table::Data::AbilitySoulData* row) {
    return GetThemeColor(GetSoulType(row));
}

}  // namespace Game::Catalogs::AbilitySoul
