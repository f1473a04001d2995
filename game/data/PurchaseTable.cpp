/*
 * Maps the shop table's column names to the members of its record.
 */
#include "game/data/PurchaseTable.h"

namespace DRUV_table::Data {

const TableSchema<PurchaseTable>& PurchaseTable::Schema() {
    // The function-local static is initialised once, even if several threads make the first call
    // together; later calls return the same object.
    static const TableSchema<PurchaseTable> schema{
        {"CostType", &PurchaseTable::CostType},
        {"Cost", &PurchaseTable::Cost},
        {"RewardItemId", &PurchaseTable::RewardItemId},
        {"RewardItemValue", &PurchaseTable::RewardItemValue},
        {"RewardPrc", &PurchaseTable::RewardPrc},
        {"AdChance", &PurchaseTable::AdChance},
        {"LocalizationKey", &PurchaseTable::LocalizationKey},
        {"IconPath", &PurchaseTable::IconPath},
        {"SpriteAtlas", &PurchaseTable::SpriteAtlas},
    };
    return schema;
}

}  // namespace DRUV_table::Data
