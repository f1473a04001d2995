/*
 * Finds the localised name behind a reward icon by scanning tables for a row whose trimmed
 * IconPath equals the sprite name. The order of the scans decides which name wins when tables
 * share an icon: resource paths, purchase packs, heroes, relics, items, then souls. Hero and relic
 * names are worded as shards through Shard, the others are used as they are. Nothing is cached, so
 * each call walks the rows again.
 */
#include "game/uikit/RewardNames.h"

#include "game/data/AbilitySoulData.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/PurchaseTable.h"
#include "game/data/RelicData.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/catalogs/CatalogText.h"

namespace DRUV_UI {

namespace {

using Game::Catalogs::CatalogText;
using DRUV_table::Locale::DLocalization;

constexpr const char* ShardNamedKey = "Reward_Shard_Named";

// A blank key gives empty text without a localisation lookup.
std::string LocalizedText(const std::string& key) { return CatalogText::IsBlank(key) ? std::string() : DLocalization::GetCurrentLanguageString(CatalogText::Trim(key)); }

// Both parts are localised separately: the wording under ShardNamedKey and the name that is
// composed into it.
std::string Shard(const std::string& nameKey) {
    return DRUV_table::Localization::BaseTextFont::ComposeText(DLocalization::GetCurrentLanguageString(ShardNamedKey), LocalizedText(nameKey));
}

}  // namespace

std::string RewardNames::NameOf(std::string_view spriteName) {
    auto* data = Game::GameDataManager::Instance();
    const std::string name = CatalogText::Trim(spriteName);
    if (!data || name.empty()) return "";
    using namespace DRUV_table::Data;
    // The first matching row settles the result even when its Name is blank; the answer is then
    // empty and no later table is tried.
    for (const auto& row : data->GetAllData<ResourcePathTable>())
        if (row && CatalogText::Trim(row->IconPath) == name) return LocalizedText(row->Name);
    // A shop pack or pull names the resource it fills.
    for (const auto& pack : data->GetAllData<PurchaseTable>()) {
        if (!pack || CatalogText::Trim(pack->IconPath) != name) continue;
        // A matching pack whose RewardItemId has no resource row does not end the search: the
        // remaining packs and then the later tables still get their turn.
        if (const auto resource = data->GetDataByStringId<ResourcePathTable>(CatalogText::Trim(pack->RewardItemId)))
            return LocalizedText(resource->Name);
    }
    for (const auto& hero : data->GetAllData<HeroData>())
        if (hero && CatalogText::Trim(hero->IconPath) == name) return Shard(hero->Hero_Name);
    for (const auto& relic : data->GetAllData<RelicData>())
        if (relic && CatalogText::Trim(relic->IconPath) == name) return Shard(relic->Relic_Name);
    for (const auto& item : data->GetAllData<ItemData>())
        if (item && CatalogText::Trim(item->IconPath) == name) return LocalizedText(item->Item_Name);
    for (const auto& soul : data->GetAllData<AbilitySoulData>())
        if (soul && CatalogText::Trim(soul->IconPath) == name) return LocalizedText(soul->Soul_Name);
    return "";
}

}  // namespace DRUV_UI
