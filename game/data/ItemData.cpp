/*
 * Ties the column names of the item table to the ItemData members that hold their values, built on
 * the first call and shared afterwards.
 */
#include "game/data/ItemData.h"

namespace DRUV_table::Data {

const TableSchema<ItemData>& ItemData::Schema() {
    static const TableSchema<ItemData> schema{
        {"ItemType", &ItemData::ItemType},
        {"Rarity", &ItemData::Rarity},
        {"Consumable", &ItemData::Consumable},
        {"Cost", &ItemData::Cost},
        {"Item_Name", &ItemData::Item_Name},
        {"Item_Desc", &ItemData::Item_Desc},
        {"IconPath", &ItemData::IconPath},
        {"PrefabPath", &ItemData::PrefabPath},
        {"SpriteAtlas", &ItemData::SpriteAtlas},
    };
    // The reference stays valid until the program's statics are destroyed.
    return schema;
}

}  // namespace DRUV_table::Data
