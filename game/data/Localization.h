#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// Row of the export tool's localization sheet. Its table file is never loaded: the game's texts
// come from the localization asset.
struct Localization final : ITableData {
    std::string KO;
    std::string EN;
    std::string JA;
    std::string ZH_CN;
    std::string ZH_TW;

    static constexpr std::string_view TableName = "Localization";
    std::string_view RecordTypeName() const override { return TableName; }
};

}  // namespace DRUV_table::Data
