#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One hero soul level, shared by all heroes. Columns in file order.
struct HeroGrowthData final : ITableData {
    int Level = 0;
    float Atk = 0.0f;
    float HP = 0.0f;
    float Crit = 0.0f;
    float CritDmg = 0.0f;
    int UnlockSkill = 0;
    int Coin_Cost = 0;
    int Shard_Cost = 0;
    std::string Growth_Desc;

    static constexpr std::string_view TableName = "HeroGrowthData";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<HeroGrowthData>& Schema();
};

}  // namespace DRUV_table::Data
