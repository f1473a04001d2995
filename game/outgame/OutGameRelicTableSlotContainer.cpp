/*
 * Fills the relic table with one spawned row per distinct relic and keeps references to those
 * rows. A rebuild destroys the old rows, reduces the table data to one entry per id, then
 * instantiates and binds a view for each. A refresh keeps the objects and binds them again with
 * current ownership. Both wrap the caller's handler so that each row reports its own relic id.
 */
#include "game/outgame/OutGameRelicTableSlotContainer.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/RelicData.h"
#include "game/outgame/OutGameRelicTableSlotView.h"
#include "game/player/GameDatabaseHelper.h"

namespace Game::OutGame::Popups {

using DRUV_table::Data::RelicData;
using Tavek_Data::GameDatabaseHelper;

namespace {

// An empty handler yields an empty function, which the row's Bind checks before adding a listener.
// The handler and id are captured by value because the result outlives this call.
std::function<void()> ClickForRelic(const OutGameRelicTableSlotContainer::RowClicked& onRowClicked, const std::string& relicStringId) {
    if (!onRowClicked) return nullptr;
    return [onRowClicked, relicStringId] { onRowClicked(relicStringId); };
}

}  // namespace

// Orders null before a real row and uses comparisons, not a subtraction, so extreme Ids cannot
// overflow.
int OutGameRelicTableSlotContainer::CompareRelicDataById(const RelicData* a, const RelicData* b) {
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    return a->Id < b->Id ? -1 : (a->Id > b->Id ? 1 : 0);
}

std::vector<OutGameRelicTableSlotContainer::RelicRow> OutGameRelicTableSlotContainer::BuildDistinctRelicRowsByStringId(
    const std::vector<RelicRow>& rows) {
    std::map<std::string, RelicRow> byId;
    for (const auto& row : rows) {
        if (!row || engine::StringUtil::IsNullOrWhiteSpace(row->StringId)) continue;
        // A new id gets an empty entry here, which the test below treats as free. Rows of one id
        // with Level 2 Id 5, Level 1 Id 9 and Level 1 Id 7 are kept in turn, so Id 7 remains.
        RelicRow& kept = byId[engine::StringUtil::Trim(row->StringId)];
        if (!kept || row->Level < kept->Level || (row->Level == kept->Level && row->Id < kept->Id)) kept = row;
    }
    std::vector<RelicRow> out;
    out.reserve(byId.size());
    for (auto& [id, row] : byId) out.push_back(row);
    // The map hands the rows out in text order of their string ids, so they are sorted again by
    // Id. Rows with equal Ids keep the text order.
    std::stable_sort(out.begin(), out.end(), [](const RelicRow& a, const RelicRow& b) { return CompareRelicDataById(a.get(), b.get()) < 0; });
    return out;
}

void OutGameRelicTableSlotContainer::ClearSpawnedRows() {
    // A row destroyed elsewhere gives a null reference and is skipped, so this can be called
    // repeatedly.
    for (const auto& ref : _spawnedRows)
        if (OutGameRelicTableSlotView* row = ref.get()) engine::Destroy(row->gameObject());
    _spawnedRows.clear();
}

void OutGameRelicTableSlotContainer::RebuildFromRelicTable(RowClicked onRowClicked) {
    // Clearing comes before the checks, so an early return leaves an empty table and not outdated
    // rows.
    ClearSpawnedRows();
    engine::Transform* content = _contentRoot.get();
    if (!content || !_relicTableRowTemplate) return;
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) {
        engine::Log::Warning("[OutGameRelicTableSlotContainer] GameDataManager가 없습니다.");
        return;
    }
    data->EnsureInitialized();
    const auto all = data->GetAllData<RelicData>();
    if (all.empty()) {
        engine::Log::Warning(
            "[OutGameRelicTableSlotContainer] RelicData 테이블이 비어 있습니다. Resources/TableDatas/RelicData.json 및 "
            "TableDataCenter 로드를 확인하세요.");
        return;
    }
    for (const auto& relic : BuildDistinctRelicRowsByStringId(all)) {
        engine::GameObject* object = engine::Instantiate(_relicTableRowTemplate, content);
        if (!object) continue;
        object->SetActive(true);
        auto* row = object->GetComponent<OutGameRelicTableSlotView>();
        if (!row) continue;
        row->Bind(relic, ClickForRelic(onRowClicked, relic->StringId), GameDatabaseHelper::HasRelic(relic->StringId));
        _spawnedRows.emplace_back(row);
    }
}

void OutGameRelicTableSlotContainer::RefreshBoundRows(RowClicked onRowClicked) {
    for (const auto& ref : _spawnedRows) {
        OutGameRelicTableSlotView* row = ref.get();
        if (!row || !row->BoundRelic()) continue;
        // Holds its own copy of the row pointer, because Bind replaces the one stored in the view
        // while relic is still in use.
        const auto relic = row->BoundRelicRow();
        row->Bind(relic, ClickForRelic(onRowClicked, relic->StringId), GameDatabaseHelper::HasRelic(relic->StringId));
    }
}

}  // namespace Game::OutGame::Popups
