#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Game::Catalogs::AbilitySoul {

// The rarity roll of the soul offer: a whole number 0..9999 mapped to a rarity word.
class AbilitySoulOfferCatalog {
public:
    static constexpr int SlotCount = 3;
    static constexpr int RollScale = 10000;
    static constexpr int SoulKindThreshold = 8000;
    static constexpr int RarityCommonMax = 7000;
    static constexpr int RarityRareMax = 9000;
    static constexpr int RarityEpicMax = 9700;
    static constexpr int RarityLegendaryMax = 9950;
    static constexpr std::array<std::string_view, 5> RarityOrder = {"Common", "Rare", "Epic", "Legendary", "Mythic"};

    static int RarityCount() { return static_cast<int>(RarityOrder.size()); }
    static bool IsAbilitySoulRoll(int roll) { return roll < SoulKindThreshold; }
    static std::string GetRarityForRoll(int roll);
    // Index in the rarity order, ignoring case; -1 for a blank or unlisted rarity.
    static int GetRarityIndex(std::string_view rarity);
    // The rarity `steps` places higher, capped at "Mythic"; the argument itself when steps < 1,
    // it is empty or it is not in the order.
    static std::string ShiftRarityUp(std::string_view rarity, int steps);
};

}  // namespace Game::Catalogs::AbilitySoul
