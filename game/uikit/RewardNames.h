#pragma once
#include <string>
#include <string_view>

namespace DRUV_UI {

// What a reward icon grants, in the table's words in the current language: the resource's name
// for a balance ("Coin", "Gem", "Stamina") and the packs that fill it, "<hero> shard" for a
// hero's portrait, "<relic> shard" for a relic's icon, the item's or soul's name; empty for a
// sprite name no table uses.
class RewardNames {
public:
    static std::string NameOf(std::string_view spriteName);
};

}  // namespace DRUV_UI
