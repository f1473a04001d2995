#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/StringUtil.h"
#include "game/data/ITableData.h"

namespace DRUV_table::Data {



// One column of a record type: its key in the table file and the member it fills.
template <class T>
struct TableColumn {
    using Member = std::variant<int T::*, float T::*, bool T::*, std::string T::*>;
    std::string_view name;
    Member member;
};

// The columns of a record type. `Id` and `StringId` come first for every type.
// A key finds its column by exact name first, then by name ignoring (ASCII) case.
template <class T>
class TableSchema {
public:
    TableSchema(std::initializer_list<TableColumn<T>> columns) {
        columns_.push_back({"Id", static_cast<int T::*>(&ITableData::Id)});
        columns_.push_back({"StringId", static_cast<std::string T::*>(&ITableData::StringId)});
        columns_.insert(columns_.end(), columns.begin(), columns.end());
    }

    const TableColumn<T>* Find(std::string_view key) const {
        for (const auto& c : columns_)
            if (c.name == key) return &c;
        for (const auto& c : columns_)
            if (engine::StringUtil::EqualsOrdinalIgnoreCase(c.name, key)) return &c;
        return nullptr;
    }

    const std::vector<TableColumn<T>>& Columns() const { return columns_; }

private:
    std::vector<TableColumn<T>> columns_;
};

}  // namespace DRUV_table::Data
