/*
 * Flattens an ability soul table row into the text fields of an offer, so the offer stays usable
 * without the row.
 */
#include "game/soulboard/model/SoulSelectOfferEntry.h"

#include "game/data/AbilitySoulData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"

namespace Game::InGame::Services {

std::string SoulSelectOfferEntry::ResolveSoulTypeLabelKey(const DRUV_table::Data::AbilitySoulData& row) {
    std::string key;
    if (::Game::Catalogs::AbilitySoul::AbilitySoulTypeCatalog::TryGetLocalizationKey(&row, key)) return key;
    // A type the catalog does not know still gets a label this way.
    return row.SoulType;
}

SoulSelectOfferEntry SoulSelectOfferEntry::FromAbilitySoul(const DRUV_table::Data::AbilitySoulData& row) {
    SoulSelectOfferEntry entry;
    entry.Kind = SoulSelectOfferKind::AbilitySoul;
    entry.StringId = row.StringId;
    // Copied as written, without the Trim the offer service applies when it sorts rows into pools.
    entry.Rarity = row.Rarity;
    entry.TypeLabelKey = ResolveSoulTypeLabelKey(row);
    entry.NameKey = row.Soul_Name;
    entry.DescKey = row.Soul_Desc;
    entry.SpriteAtlas = row.SpriteAtlas;
    entry.IconPath = row.IconPath;
    return entry;
}

}  // namespace Game::InGame::Services
