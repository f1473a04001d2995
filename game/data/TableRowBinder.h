#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "game/data/IdTable.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::DataTable {

// Why a table file could not be read; the loader drops the whole file and logs the message.
class TableParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a table file (a JSON array of row objects) into an IdTable, binding keys to columns
// through the record type's schema. Throws TableParseError (or a JSON parse error) on failure.
class TableRowBinder {
public:
    using Json = nlohmann::ordered_json;

    // Value readers; each throws TableParseError when the value cannot be read as its type.
    static int ReadInt(const Json& value);
    static float ReadFloat(const Json& value);
    static bool ReadBool(const Json& value);
    static std::string ReadText(const Json& value);

    // The document must be a non-empty-text JSON array whose elements are all objects.
    static Json ParseArray(std::string_view text);

    template <class T>
    static std::shared_ptr<IdTable<T>> BindTable(const Json& array) {
        auto table = std::make_shared<IdTable<T>>();
        const auto& schema = T::Schema();
        size_t index = 0;
        for (const Json& element : array) {
            if (!element.is_object())
                throw TableParseError("row " + std::to_string(index) + " is not a JSON object");
            auto row = std::make_shared<T>();
            for (auto it = element.begin(); it != element.end(); ++it) {
                const auto* column = schema.Find(it.key());
                if (!column) continue;
                try {
                    std::visit([&](auto member) { Assign(*row, member, it.value()); }, column->member);
                } catch (const TableParseError& e) {
                    throw TableParseError("row " + std::to_string(index) + ", column '" + it.key() +
                                          "': " + e.what());
                }
            }
            const int id = row->Id;
            table->Set(id, std::move(row));
            ++index;
        }
        return table;
    }

private:
    template <class T, class M>
    static void Assign(T& row, M T::*member, const Json& value) {
        if constexpr (std::is_same_v<M, int>) {
            row.*member = ReadInt(value);
        } else if constexpr (std::is_same_v<M, float>) {
            row.*member = ReadFloat(value);
        } else if constexpr (std::is_same_v<M, bool>) {
            row.*member = ReadBool(value);
        } else {
            row.*member = ReadText(value);
        }
    }
};

}  // namespace DRUV_table::DataTable
