#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// Icon and texts of one resource kind or map node kind. Columns in file order.
struct ResourcePathTable final : ITableData {
    std::string IconPath;
    std::string PrefabPath;
    std::string SpriteAtlas;
    std::string Name;
    std::string Desc;

    static constexpr std::string_view TableName = "ResourcePathTable";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<ResourcePathTable>& Schema();
};

}  // namespace DRUV_table::Data
