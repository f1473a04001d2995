#include "game/data/TableDataCenter.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/data/TableRecordRegistry.h"
#include "game/data/TableRowBinder.h"

namespace DRUV_table::DataTable {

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
        try {
            const TableRowBinder::Json array = TableRowBinder::ParseArray(file.text);
            tableMap[entry->type] = entry->bind(array);
        } catch (const std::exception& e) {
            engine::Log::Error("[TableDataCenter] " + name + " 파싱 실패: " + e.what());
        }
    }
}

}  // namespace DRUV_table::DataTable
