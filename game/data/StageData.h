/*
 * Declares the record for one stage, with members for its size, its display and the coins and gems
 * of a win or a loss.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One stage: waves, board layout and rewards. Columns in file order.
struct StageData final : ITableData {
    std::string Type;
    int Wave = 0;
    int SoulSlots = 0;
    int Hex_Count = 0;
    int LockSlots = 0;
    int Mon_TypeCount = 0;
    std::string Stage_Name;
    std::string Stage_Desc;
    std::string IconPath;
    std::string PrefabPath;
    std::string SpriteAtlas;
    int WinCoin = 0;
    int LoseCoin = 0;
    int WinGem = 0;
    int LoseGem = 0;

    static constexpr std::string_view TableName = "StageData";
    // Returns a view of a string literal, which outlives every row, so callers may keep it.
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<StageData>& Schema();
};

}  // namespace DRUV_table::Data
