#pragma once
#include <string_view>

namespace Game::Catalogs::Monster {

// The monster table's rarity words, compared trimmed and ignoring case.
class MonsterRarityCatalog {
public:
    static constexpr std::string_view Normal = "Normal";
    static constexpr std::string_view Elite = "Elite";
    static constexpr std::string_view Boss = "Boss";

    // False for a blank rarity; else the trimmed rarity equals `expected` ignoring case.
    static bool Matches(std::string_view monRarity, std::string_view expected);
    static bool IsNormal(std::string_view monRarity) { return Matches(monRarity, Normal); }
    static bool IsElite(std::string_view monRarity) { return Matches(monRarity, Elite); }
    static bool IsBoss(std::string_view monRarity) { return Matches(monRarity, Boss); }
    static bool IsBossRarity(std::string_view monRarity) { return IsBoss(monRarity); }
};

}  // namespace Game::Catalogs::Monster
