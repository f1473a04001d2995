#pragma once
#include <string>

#include "game/soulboard/model/SoulSelectOfferEntry.h"

namespace DRUV_table::Data {
struct AbilitySoulData;
struct ItemData;
}  // namespace DRUV_table::Data

namespace Game::InGame::Services {

// One offer of a shop visit: a soul or item to buy, or an owned soul to sell.
class RunShopOfferEntry {
public:
    SoulSelectOfferKind Kind = SoulSelectOfferKind::AbilitySoul;
    std::string StringId;
    int Cost = 0;  // never negative
    std::string Rarity;
    std::string TypeLabelKey;
    std::string NameKey;
    std::string DescKey;
    std::string SpriteAtlas;
    std::string IconPath;
    bool IsPurchased = false;

    bool IsDefined() const { return !StringId.empty() && !IsPurchased; }

    // A soul to buy (its Cost) or to sell (its SellCost), and an item to buy.
    static RunShopOfferEntry ForSoulPurchase(const DRUV_table::Data::AbilitySoulData& row);
    static RunShopOfferEntry ForSoulSale(const DRUV_table::Data::AbilitySoulData& row);
    static RunShopOfferEntry ForItemPurchase(const DRUV_table::Data::ItemData& row);
};

}  // namespace Game::InGame::Services
