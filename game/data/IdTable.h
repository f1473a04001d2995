#pragma once
#include <cstddef>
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
template <class T>
class IdTable final : public ITableStore {
public:
    void Set(int id, Data::RowPtr<T> row) {
        auto [it, inserted] = index_.try_emplace(id, rows_.size());
        if (inserted) {
            rows_.push_back(std::move(row));
        } else {
            rows_[it->second] = std::move(row);
        }
    }

    Data::RowPtr<T> Get(int id) const {
        const auto it = index_.find(id);
        return it == index_.end() ? nullptr : rows_[it->second];
    }
    bool ContainsKey(int id) const { return index_.count(id) != 0; }
    const std::vector<Data::RowPtr<T>>& Rows() const { return rows_; }
    size_t Count() const override { return rows_.size(); }

private:
    std::vector<Data::RowPtr<T>> rows_;
    std::unordered_map<int, size_t> index_;
};

}  // namespace DRUV_table::DataTable
