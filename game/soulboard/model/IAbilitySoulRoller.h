#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Game::InGame::SoulBoard {

// Rolls the board's starting ability souls.
class IAbilitySoulRoller {
public:
    virtual ~IAbilitySoulRoller() = default;
    // Appends up to `count` souls that differ from each other.
    virtual void RollUniqueAbilitySoulsInto(std::vector<std::string>& sink, int count) = 0;
    // Appends one soul of the trimmed rarity (rolled when blank); false when none exists.
    virtual bool TryRollAbilitySoulWithRarity(std::vector<std::string>& sink, std::string_view rarity) = 0;
};

}  // namespace Game::InGame::SoulBoard
