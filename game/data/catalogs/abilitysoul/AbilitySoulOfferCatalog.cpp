/*
 * Maps a roll to a rarity word and moves a rarity up the fixed order from Common to Mythic.
 */
#include "game/data/catalogs/abilitysoul/AbilitySoulOfferCatalog.h"

#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::AbilitySoul {

// The limits are exclusive and tested in rising order: 6999 is Common, 7000 is Rare and 9950 is
// Mythic. Over 0..9999 the shares are 70, 20, 7, 2.5 and 0.5 percent. The range is not checked, so
// a negative roll gives Common and a roll above 9999 gives Mythic.
std::string AbilitySoulOfferCatalog::GetRarityForRoll(int roll) {
    if (roll < RarityCommonMax) return std::string(RarityOrder[0]);
    if (roll < RarityRareMax) return std::string(RarityOrder[1]);
    if (roll < RarityEpicMax) return std::string(RarityOrder[2]);
    if (roll < RarityLegendaryMax) return std::string(RarityOrder[3]);
    return std::string(RarityOrder[4]);
}

int AbilitySoulOfferCatalog::GetRarityIndex(std::string_view rarity) {
    if (rarity.empty()) return -1;
    for (size_t i = 0; i < RarityOrder.size(); ++i) {
        if (CatalogText::EqualsIgnoreCase(rarity, RarityOrder[i])) return static_cast<int>(i);
    }
    return -1;
}

std::string AbilitySoulOfferCatalog::ShiftRarityUp(std::string_view rarity, int steps) {
    if (steps < 1 || rarity.empty()) return std::string(rarity);
    const int index = GetRarityIndex(rarity);
    if (index < 0) return std::string(rarity);
    // "rare" raised by 2 goes from index 1 to 3, "Legendary"; "Epic" raised by 5 stops at index 4,
    // "Mythic".
    const int last = RarityCount() - 1;
    // Compared before adding, so a huge step count cannot overflow.
    const int shifted = steps >= last - index ? last : index + steps;
    return std::string(RarityOrder[static_cast<size_t>(shifted)]);
}

}  // namespace Game::Catalogs::AbilitySoul
