#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulType.h"

namespace DRUV_table::Data {
struct AbilitySoulData;
}

namespace Game::Catalogs::AbilitySoul {

// The soul types: the table words, their localization keys (the same words) and theme colours.
class AbilitySoulTypeCatalog {
public:
    // The trimmed text compared exactly with the six type words; Unknown and false otherwise.
    static bool TryParse(std::string_view soulTypeRaw, AbilitySoulType& soulType);
    static AbilitySoulType GetSoulType(const DRUV_table::Data::AbilitySoulData* row);
    // The type's word; false and an empty key for Unknown or any other value.
    static bool TryGetLocalizationKey(AbilitySoulType soulType, std::string& localizationKey);
    static bool TryGetLocalizationKeyFromTable(std::string_view soulTypeRaw, std::string& localizationKey);
    static bool TryGetLocalizationKey(const DRUV_table::Data::AbilitySoulData* row, std::string& localizationKey);
    // The type's colour as hex text; "#717171" for any other value.
    static std::string_view GetThemeColorHex(AbilitySoulType soulType);
    static engine::Color GetThemeColor(AbilitySoulType soulType);
    static engine::Color GetThemeColor(const DRUV_table::Data::AbilitySoulData* row);
};

}  // namespace Game::Catalogs::AbilitySoul
