/*
 * Declares the record for one row of the item table together with the schema that names its
 * columns.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One run item. Columns in file order.
struct ItemData final : ITableData {
    // ItemType, Rarity and Consumable are held as plain text; this record does not restrict their
    // values.
    std::string ItemType;
    std::string Rarity;
    std::string Consumable;
    int Cost = 0;
    std::string Item_Name;
    std::string Item_Desc;
    std::string IconPath;
    std::string PrefabPath;
    std::string SpriteAtlas;

    static constexpr std::string_view TableName = "ItemData";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<ItemData>& Schema();
};

}  // namespace DRUV_table::Data
