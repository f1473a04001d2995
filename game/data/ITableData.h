#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace DRUV_table::Data {

// Common contract of every table row: the integer key of its table and the text id by which the
// rest of the program refers to it. Rows are read-only once loaded and shared by every reader.
struct ITableData {
    int Id = 0;
    std::string StringId;

    virtual ~ITableData() = default;
    // Name of the record type, as its table file is named ("HeroData").
    virtual std::string_view RecordTypeName() const = 0;
};

// A shared, read-only row; null means "no row".
template <class T>
using RowPtr = std::shared_ptr<const T>;

}  // namespace DRUV_table::Data
