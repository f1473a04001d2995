/*
 * Maps item ids to rule kinds and reads item rows. ResolveEffectKind works on the id text alone
 * and needs no tables, whereas IsConsumable goes through ResolveItemData and so answers false when
 * no row can be found.
 */
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"

#include "game/data/GameDataManager.h"
#include "game/data/ItemData.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Item {

InGameItemEffectKind ItemRuntimeCatalog::ResolveEffectKind(std::string_view itemStringId) {
    if (CatalogText::IsBlank(itemStringId)) return InGameItemEffectKind::Unknown;
    const std::string id = CatalogText::Trim(itemStringId);
    // Exactly "Item_" followed by two digits 01..18.
    if (id.size() != 7 || id.compare(0, 5, "Item_") != 0) return InGameItemEffectKind::Unknown;
    const char tens = id[5];
    const char ones = id[6];
    // The digit check has to precede the arithmetic below, which gives a meaningful number only
    // for '0' to '9'.
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return InGameItemEffectKind::Unknown;
    const int number = (tens - '0') * 10 + (ones - '0');
    if (number < 1 || number > 18) return InGameItemEffectKind::Unknown;
    // "Item_07" gives 0 * 10 + 7 = 7, which is ShadowCloak. The cast relies on the enum values
    // matching the id numbers, so adding a kind means keeping both its value and the limit of 18
    // in step.
    return static_cast<InGameItemEffectKind>(number);
}

DRUV_table::Data::RowPtr<DRUV_table::Data::ItemData> ItemRuntimeCatalog::ResolveItemData(std::string_view itemStringId) {
    if (CatalogText::IsBlank(itemStringId)) return nullptr;
    GameDataManager* tables = GameDataManager::Instance();
    if (tables == nullptr) return nullptr;
    return tables->GetDataByStringId<DRUV_table::Data::ItemData>(CatalogText::Trim(itemStringId));
}

bool ItemRuntimeCatalog::IsConsumable(std::string_view itemStringId) {
    const auto row = ResolveItemData(itemStringId);
    if (!row || CatalogText::IsBlank(row->Consumable)) return false;
    return CatalogText::EqualsIgnoreCase(CatalogText::Trim(row->Consumable), "TRUE");
}

bool ItemRuntimeCatalog::IsEquipEffectHandledOutsideRunRules(InGameItemEffectKind kind) {
    return kind == InGameItemEffectKind::ExtraSocket || kind == InGameItemEffectKind::EditDisplaySlotExpansion;
}

}  // namespace Game::Catalogs::Item
