#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/ITableData.h"

namespace DRUV_table::DataTable {

// Type-erased base so the table center can hold tables of every record type.
class ITableStore {
public:
    virtual ~ITableStore() = default;
    virtual size_t Count() const = 0;
};

// The rows of one record type keyed by `Id`, enumerated in the order in which each `Id` first
// appeared. Storing an `Id` that is already present replaces that row's content in place.
// Rows are also found by `StringId`: the first row in table order with that text id.
template <class T>
class IdTable final : public ITableStore {
public:
    void Set(int id, Data::RowPtr<T> row) {
        auto [it, inserted] = index_.try_emplace(id, rows_.size());
        if (inserted) {
            // A new row goes last, so an id already indexed keeps its earlier row.
            stringIndex_.try_emplace(row->StringId, rows_.size());
            rows_.push_back(std::move(row));
        } else {
            rows_[it->second] = std::move(row);
            RebuildStringIndex();
        }
    }

    Data::RowPtr<T> Get(int id) const {
        const auto it = index_.find(id);
        return it == index_.end() ? nullptr : rows_[it->second];
    }
    // The first row in table order whose StringId equals `stringId` exactly (ordinal, no trim).
    Data::RowPtr<T> FindByStringId(std::string_view stringId) const {
        const auto it = stringIndex_.find(stringId);
        return it == stringIndex_.end() ? nullptr : rows_[it->second];
    }
    bool ContainsKey(int id) const { return index_.count(id) != 0; }
    const std::vector<Data::RowPtr<T>>& Rows() const { return rows_; }
    size_t Count() const override { return rows_.size(); }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // A replaced row may change which row is first for its old and new text ids.
    void RebuildStringIndex() {
        stringIndex_.clear();
        for (size_t i = 0; i < rows_.size(); ++i) stringIndex_.try_emplace(rows_[i]->StringId, i);
    }

    std::vector<Data::RowPtr<T>> rows_;
    std::unordered_map<int, size_t> index_;
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> stringIndex_;
};

}  // namespace DRUV_table::DataTable
