#include "game/data/TableDataCenter.h"

#include <exception>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/data/TableRecordRegistry.h"
#include "game/data/TableRowBinder.h"

namespace DRUV_table::DataTable {

namespace {

// The bound table of each file text read before, by file name: rows are read-only once bound,
// so a file whose text is unchanged shares the table bound from it instead of being parsed again.
struct ParsedTable {
    std::string text;
    std::shared_ptr<ITableStore> table;
};

std::map<std::string, ParsedTable, std::less<>>& ParsedTables() {
    static std::map<std::string, ParsedTable, std::less<>> parsed;
    return parsed;
}

}  // namespace

void TableDataCenter::ForgetParsedTables() { ParsedTables().clear(); }

void TableDataCenter::LoadAllTables() { LoadTables(engine::Resources::LoadAllText(Folder)); }

void TableDataCenter::LoadTables(const std::vector<engine::TextAsset>& files) {
    tableMap.clear();
    for (const engine::TextAsset& file : files) {
        const std::string& name = file.name;
        if (engine::StringUtil::EqualsOrdinalIgnoreCase(name, "Localization")) continue;
        const TableRecordRegistry::Entry* entry = TableRecordRegistry::Find(name);
        if (!entry) {
            engine::Log::Warning("[TableDataCenter] " + name + "는 유효한 ITableData 타입이 아닙니다.");
            continue;
        }
        auto& parsed = ParsedTables();
        if (const auto it = parsed.find(name); it != parsed.end() && it->second.text == file.text) {
            tableMap[entry->type] = it->second.table;
            continue;
        }
        try {
            const TableRowBinder::Json array = TableRowBinder::ParseArray(file.text);
            std::shared_ptr<ITableStore> table = entry->bind(array);
            tableMap[entry->type] = table;
            parsed[name] = ParsedTable{file.text, std::move(table)};
        } catch (const std::exception& e) {
            engine::Log::Error("[TableDataCenter] " + name + " 파싱 실패: " + e.what());
        }
    }
}

}  // namespace DRUV_table::DataTable
