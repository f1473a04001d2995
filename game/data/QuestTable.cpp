/*
 * Ties the mission table's column names to the fields of its record.
 */
#include "game/data/QuestTable.h"

namespace DRUV_table::Data {

const TableSchema<QuestTable>& QuestTable::Schema() {
    // Entries hold pointers to members, not values, so the schema needs no row to exist when it is
    // built.
    static const TableSchema<QuestTable> schema{
        {"Category", &QuestTable::Category},
        {"QuestType", &QuestTable::QuestType},
        {"Count", &QuestTable::Count},
        {"TargetValue", &QuestTable::TargetValue},
        {"RewardType", &QuestTable::RewardType},
        {"RewardAmount", &QuestTable::RewardAmount},
        {"Priority", &QuestTable::Priority},
        {"IsActive", &QuestTable::IsActive},
        {"LocalizationKey", &QuestTable::LocalizationKey},
    };
    return schema;
}

}  // namespace DRUV_table::Data
