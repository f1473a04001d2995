/*
 * Declares the record for one shop row: a cost, a reward and the columns used to display it.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One lobby shop row. Columns in file order.
struct PurchaseTable final : ITableData {
    std::string CostType;
    // The initialiser matters: without it a default-initialised row would hold an indeterminate
    // number.
    int Cost = 0;
    std::string RewardItemId;
    int RewardItemValue = 0;
    int RewardPrc = 0;
    int AdChance = 0;
    std::string LocalizationKey;
    std::string IconPath;
    std::string SpriteAtlas;

    static constexpr std::string_view TableName = "PurchaseTable";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<PurchaseTable>& Schema();
};

}  // namespace DRUV_table::Data
