#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/data/IdTable.h"

namespace DRUV_table::DataTable {

// Reads every table file of the resource folder "TableDatas" and holds one Id-keyed table per
// record type. Rows are shared and read-only after loading.
class TableDataCenter {
public:
    static constexpr std::string_view Folder = "TableDatas";

    TableDataCenter() = default;

    // Clears the tables and reads every file of the table folder.
    void LoadAllTables();
    // Clears the tables and reads the given files (name without extension, text), in order.
    // A file whose text was bound before in this process shares that table.
    void LoadTables(const std::vector<engine::TextAsset>& files);
    // Drops the tables kept from earlier loads: the next load parses every file again.
    static void ForgetParsedTables();

    // The table of `T`, or null when no file of that type was loaded.
    template <class T>
    const IdTable<T>* GetTable() const {
        const auto it = tableMap.find(std::type_index(typeid(T)));
        return it == tableMap.end() ? nullptr : static_cast<const IdTable<T>*>(it->second.get());
    }

    template <class T>
    Data::RowPtr<T> Get(int id) const {
        const IdTable<T>* table = GetTable<T>();
        return table ? table->Get(id) : nullptr;
    }

    // The first row in table order whose StringId equals `stringId` exactly (ordinal, no trim).
    template <class T>
    Data::RowPtr<T> GetByStringId(std::string_view stringId) const {
        const IdTable<T>* table = GetTable<T>();
        return table ? table->FindByStringId(stringId) : nullptr;
    }

    size_t TableCount() const { return tableMap.size(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<ITableStore>> tableMap;
};

}  // namespace DRUV_table::DataTable
