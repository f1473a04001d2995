#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// Ad probability row; loaded, read by nothing in the game. Columns in file order.
struct AdProbabilityInfo final : ITableData {
    std::string AdType;
    int DaysAfterInstall = 0;
    float Probability = 0.0f;
    int HoneymoonDuration = 0;
    bool IsEnabled = false;
    std::string Description;

    static constexpr std::string_view TableName = "AdProbabilityInfo";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<AdProbabilityInfo>& Schema();
};

}  // namespace DRUV_table::Data
