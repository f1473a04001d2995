#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/data/IdTable.h"
#include "game/data/TableRowBinder.h"

namespace DRUV_table::DataTable {

// The record types that are loaded from table files, found by the exact file name.
class TableRecordRegistry {
public:
    struct Entry {
        std::string_view name;
        std::type_index type;
        std::shared_ptr<ITableStore> (*bind)(const TableRowBinder::Json& array);
    };

    // The entry named exactly `name` (case counts), or null.
    static const Entry* Find(std::string_view name);
    static const std::vector<Entry>& All();
};

}  // namespace DRUV_table::DataTable
