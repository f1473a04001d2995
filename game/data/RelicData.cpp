/*
 * Lists the relic table's own columns; Id and StringId come from the base record and have no entry
 * here.
 */
#include "game/data/RelicData.h"

namespace DRUV_table::Data {

const TableSchema<RelicData>& RelicData::Schema() {
    // One schema covers every level of a relic, since Level is an ordinary column.
    static const TableSchema<RelicData> schema{
        {"Level", &RelicData::Level},
        {"UpgradeCost", &RelicData::UpgradeCost},
        {"FragmentCost", &RelicData::FragmentCost},
        {"Relic_Name", &RelicData::Relic_Name},
        {"Relic_Desc", &RelicData::Relic_Desc},
        {"IconPath", &RelicData::IconPath},
        {"PrefabPath", &RelicData::PrefabPath},
        {"SpriteAtlas", &RelicData::SpriteAtlas},
    };
    return schema;
}

}  // namespace DRUV_table::Data
