#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One relic at one tier (several rows share a StringId). Columns in file order.
struct RelicData final : ITableData {
    int Level = 0;
    int UpgradeCost = 0;
    int FragmentCost = 0;
    std::string Relic_Name;
    std::string Relic_Desc;
    std::string IconPath;
    std::string PrefabPath;
    std::string SpriteAtlas;

    static constexpr std::string_view TableName = "RelicData";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<RelicData>& Schema();
};

}  // namespace DRUV_table::Data
