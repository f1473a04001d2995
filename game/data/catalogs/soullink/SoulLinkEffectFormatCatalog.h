#pragma once
#include <string>
#include <string_view>

namespace Game::Catalogs::SoulLink {

// The description value of a board piece (a hero's class ability or a soul's ability) by its id.
class SoulLinkEffectFormatCatalog {
public:
    // A hero row with this id and a class ability gives the ability's value; otherwise an
    // ability soul row with an ability gives the soul's. "" and false for a blank id, without
    // tables, or when neither applies.
    static bool TryGetFormatArg(std::string_view sourceStringId, float transferMultiplier, std::string& formatArg);
};

}  // namespace Game::Catalogs::SoulLink
