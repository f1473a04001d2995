/*
 * Copies the display and price fields of a soul or item row into an offer. Buying and selling a
 * soul share one path and differ only in the price column; nothing in the offer tells the two
 * apart, so callers must keep their lists separate.
 */
#include "game/run/RunShopOfferEntry.h"

#include <algorithm>

#include "game/data/AbilitySoulData.h"
#include "game/data/ItemData.h"

namespace Game::InGame::Services {

namespace {

RunShopOfferEntry FromSoul(const DRUV_table::Data::AbilitySoulData& row, int cost) {
    RunShopOfferEntry entry;
    entry.Kind = SoulSelectOfferKind::AbilitySoul;
    entry.StringId = row.StringId;
    // A negative table price becomes 0, so a purchase can't add coins.
    entry.Cost = std::max(cost, 0);
    entry.Rarity = row.Rarity;
    entry.TypeLabelKey = SoulSelectOfferEntry::ResolveSoulTypeLabelKey(row);
    entry.NameKey = row.Soul_Name;
    entry.DescKey = row.Soul_Desc;
    entry.SpriteAtlas = row.SpriteAtlas;
    entry.IconPath = row.IconPath;
    return entry;
}

}  // namespace

RunShopOfferEntry RunShopOfferEntry::ForSoulPurchase(const DRUV_table::Data::AbilitySoulData& row) {
    return FromSoul(row, row.Cost);
}

RunShopOfferEntry RunShopOfferEntry::ForSoulSale(const DRUV_table::Data::AbilitySoulData& row) {
    return FromSoul(row, row.SellCost);
}

RunShopOfferEntry RunShopOfferEntry::ForItemPurchase(const DRUV_table::Data::ItemData& row) {
    RunShopOfferEntry entry;
    entry.Kind = SoulSelectOfferKind::Item;
    entry.StringId = row.StringId;
    entry.Cost = std::max(row.Cost, 0);
    entry.Rarity = row.Rarity;
    // The item type column serves as the label key as it stands, while souls resolve theirs.
    entry.TypeLabelKey = row.ItemType;
    entry.NameKey = row.Item_Name;
    entry.DescKey = row.Item_Desc;
    entry.SpriteAtlas = row.SpriteAtlas;
    entry.IconPath = row.IconPath;
    return entry;
}

}  // namespace Game::InGame::Services
