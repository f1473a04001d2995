/*
 * Declares the record for one mission: its kind, goal numbers, reward and display key.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One mission. Columns in file order.
struct QuestTable final : ITableData {
    std::string Category;
    std::string QuestType;
    int Count = 0;
    int TargetValue = 0;
    std::string RewardType;
    int RewardAmount = 0;
    int Priority = 0;
    // False until set, so a row made in code counts as inactive unless something turns it on.
    bool IsActive = false;
    std::string LocalizationKey;

    static constexpr std::string_view TableName = "QuestTable";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<QuestTable>& Schema();
};

}  // namespace DRUV_table::Data
