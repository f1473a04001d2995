/*
 * Pairs the column names of the icon and text table with its record's members.
 */
#include "game/data/ResourcePathTable.h"

namespace DRUV_table::Data {

const TableSchema<ResourcePathTable>& ResourcePathTable::Schema() {
    // All five columns are text, so each entry points to a string member.
    static const TableSchema<ResourcePathTable> schema{
        {"IconPath", &ResourcePathTable::IconPath},
        {"PrefabPath", &ResourcePathTable::PrefabPath},
        {"SpriteAtlas", &ResourcePathTable::SpriteAtlas},
        {"Name", &ResourcePathTable::Name},
        {"Desc", &ResourcePathTable::Desc},
    };
    return schema;
}

}  // namespace DRUV_table::Data
