/*
 * Holds one row of the ability soul table as plain fields with defaults, and supplies the table
 * name and column schema that tie the row to its data.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One ability soul. Columns in file order.
struct AbilitySoulData final : ITableData {
    float Base_Value = 0.0f;
    std::string SoulType;
    std::string Rarity;
    int Cost = 0;
    int SellCost = 0;
    std::string Soul_Name;
    std::string Soul_Desc;
    std::string IconPath;
    std::string PrefabPath;
    std::string SpriteAtlas;

    // RecordTypeName returns this same constant, so the two names cannot drift apart.
    static constexpr std::string_view TableName = "AbilitySoulData";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<AbilitySoulData>& Schema();
};

}  // namespace DRUV_table::Data
