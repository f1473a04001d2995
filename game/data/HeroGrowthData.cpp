/*
 * Ties the column names of the hero growth table to the HeroGrowthData members that hold their
 * values, as one list shared by callers.
 */
#include "game/data/HeroGrowthData.h"

namespace DRUV_table::Data {

const TableSchema<HeroGrowthData>& HeroGrowthData::Schema() {
    // Built on the first call and kept until the program ends.
    static const TableSchema<HeroGrowthData> schema{
        {"Level", &HeroGrowthData::Level},
        {"Atk", &HeroGrowthData::Atk},
        {"HP", &HeroGrowthData::HP},
        {"Crit", &HeroGrowthData::Crit},
        {"CritDmg", &HeroGrowthData::CritDmg},
        {"UnlockSkill", &HeroGrowthData::UnlockSkill},
        {"Coin_Cost", &HeroGrowthData::Coin_Cost},
        {"Shard_Cost", &HeroGrowthData::Shard_Cost},
        {"Growth_Desc", &HeroGrowthData::Growth_Desc},
    };
    return schema;
}

}  // namespace DRUV_table::Data
