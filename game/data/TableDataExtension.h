#pragma once
#include <string>

#include "game/data/ITableData.h"

namespace DRUV_table::DataTable {

class TableDataExtension {
public:
    // "{type}.{Id}.{StringId}", a row's name for logs.
    static std::string DisplayName(const Data::ITableData& row);
};

}  // namespace DRUV_table::DataTable
