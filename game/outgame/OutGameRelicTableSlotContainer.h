#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ITableData.h"

namespace engine {
class Transform;
}
namespace DRUV_table::Data {
struct RelicData;
}

namespace Game::OutGame::Popups {

class OutGameRelicTableSlotView;

// The relic collection's table: one row per relic (its lowest tier's row), in ascending Id.
class OutGameRelicTableSlotContainer : public engine::Component {
public:
    using RowClicked = std::function<void(const std::string& relicStringId)>;
    using RelicRow = DRUV_table::Data::RowPtr<DRUV_table::Data::RelicData>;

    engine::Ref<engine::Transform> _contentRoot;
    engine::TemplateFactory _relicTableRowTemplate;  // builds one row (an object with OutGameRelicTableSlotView)

    void RebuildFromRelicTable(RowClicked onRowClicked);
    void RefreshBoundRows(RowClicked onRowClicked);
    void ClearSpawnedRows();
    const std::vector<engine::Ref<OutGameRelicTableSlotView>>& SpawnedRows() const { return _spawnedRows; }

    // Per trimmed StringId the row of the lowest Level (the lower Id on a tie), sorted by Id;
    // rows without an id are dropped.
    static std::vector<RelicRow> BuildDistinctRelicRowsByStringId(const std::vector<RelicRow>& rows);
    static int CompareRelicDataById(const DRUV_table::Data::RelicData* a, const DRUV_table::Data::RelicData* b);

    void OnDestroy() override { ClearSpawnedRows(); }

private:
    std::vector<engine::Ref<OutGameRelicTableSlotView>> _spawnedRows;
};

}  // namespace Game::OutGame::Popups
