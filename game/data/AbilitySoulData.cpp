/*
 * Pairs column names with the AbilitySoulData members they belong to, in one schema that the whole
 * program shares by reference.
 */
#include "game/data/AbilitySoulData.h"

namespace DRUV_table::Data {

const TableSchema<AbilitySoulData>& AbilitySoulData::Schema() {
    // Built once at the first call, even if threads arrive together, and kept until the program
    // ends, so the returned reference stays valid.
    static const TableSchema<AbilitySoulData> schema{
        {"Base_Value", &AbilitySoulData::Base_Value},
        {"SoulType", &AbilitySoulData::SoulType},
        {"Rarity", &AbilitySoulData::Rarity},
        {"Cost", &AbilitySoulData::Cost},
        {"SellCost", &AbilitySoulData::SellCost},
        {"Soul_Name", &AbilitySoulData::Soul_Name},
        {"Soul_Desc", &AbilitySoulData::Soul_Desc},
        {"IconPath", &AbilitySoulData::IconPath},
        {"PrefabPath", &AbilitySoulData::PrefabPath},
        {"SpriteAtlas", &AbilitySoulData::SpriteAtlas},
    };
    return schema;
}

}  // namespace DRUV_table::Data
