/*
 * Builds a row's log name: a StageData row with Id 7 and StringId "S1" gives "StageData.7.S1".
 */
#include "game/data/TableDataExtension.h"

namespace DRUV_table::DataTable {

std::string TableDataExtension::DisplayName(const Data::ITableData& row) {
    return std::string(row.RecordTypeName()) + "." + std::to_string(row.Id) + "." + row.StringId;
}

}  // namespace DRUV_table::DataTable
