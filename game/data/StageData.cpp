/*
 * Describes the stage table's columns as pairs of a name and a record member.
 */
#include "game/data/StageData.h"

namespace DRUV_table::Data {

const TableSchema<StageData>& StageData::Schema() {
    // Entries follow the member order of the header. A new column has to be added in both places,
    // since a member without an entry here is not part of the schema.
    static const TableSchema<StageData> schema{
        {"Type", &StageData::Type},
        {"Wave", &StageData::Wave},
        {"SoulSlots", &StageData::SoulSlots},
        {"Hex_Count", &StageData::Hex_Count},
        {"LockSlots", &StageData::LockSlots},
        {"Mon_TypeCount", &StageData::Mon_TypeCount},
        {"Stage_Name", &StageData::Stage_Name},
        {"Stage_Desc", &StageData::Stage_Desc},
        {"IconPath", &StageData::IconPath},
        {"PrefabPath", &StageData::PrefabPath},
        {"SpriteAtlas", &StageData::SpriteAtlas},
        {"WinCoin", &StageData::WinCoin},
        {"LoseCoin", &StageData::LoseCoin},
        {"WinGem", &StageData::WinGem},
        {"LoseGem", &StageData::LoseGem},
    };
    return schema;
}

}  // namespace DRUV_table::Data
