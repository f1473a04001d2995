#pragma once
#include <string>
#include <string_view>

#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityDefinition.h"

namespace DRUV_table::Data {
struct AbilitySoulData;
}

namespace Game::Catalogs::AbilitySoul {

// The built-in ability of each of the 21 souls, keyed by the normalised soul id or name key;
// the soul row's Base_Value (B) is placed into the field the ability uses.
class AbilitySoulAbilityCatalog {
public:
    static constexpr int SoulCount = 21;

    // False for a null row; otherwise the ability of the row's key with B = its Base_Value.
    static bool TryGetDefinition(const DRUV_table::Data::AbilitySoulData* soulData,
                                 AbilitySoulAbilityDefinition& definition);
    // The ability of the normalised key, with B read from the soul table (0 when that fails).
    static bool TryGetDefinition(std::string_view lookupKey, AbilitySoulAbilityDefinition& definition);
    static std::string GetLookupKey(const DRUV_table::Data::AbilitySoulData* soulData);
    static std::string NormalizeKeyword(std::string_view raw);
    static bool TryResolveBaseValue(std::string_view rawLookupKey, std::string_view normalizedLookupKey,
                                    float& baseValue);
    static std::string TryResolveSoulStringId(std::string_view rawLookupKey, std::string_view normalizedLookupKey);
    // max(B, 0).
    static float ResolvePercentPoints(float baseValue);
    // B / 100 when B > 0, else 0.
    static float ResolveRatioFromPercent(float baseValue);

private:
    static bool TryBuild(std::string_view normalizedKey, float baseValue, AbilitySoulAbilityDefinition& definition);
};

}  // namespace Game::Catalogs::AbilitySoul
