#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
namespace DRUV_table::Data {
struct HeroData;
}

namespace Game::OutGame::Popups {

class OutGameHeroTableSlotView;

// The hero roster's table: one row per hero of the hero table, in ascending Id, owned or not.
class OutGameHeroTableSlotContainer : public engine::Component {
public:
    using RowClicked = std::function<void(const std::string& heroStringId)>;

    engine::Ref<engine::Transform> _contentRoot;
    engine::TemplateFactory _heroTableRowTemplate;  // builds one row (an object with OutGameHeroTableSlotView)

    void RebuildFromHeroTable(RowClicked onRowClicked);
    void RefreshBoundRows(RowClicked onRowClicked);
    void ClearSpawnedRows();
    const std::vector<engine::Ref<OutGameHeroTableSlotView>>& SpawnedRows() const { return _spawnedRows; }

    // Ascending Id; a null row sorts first, two nulls are equal.
    static int CompareHeroDataById(const DRUV_table::Data::HeroData* a, const DRUV_table::Data::HeroData* b);

    void OnDestroy() override { ClearSpawnedRows(); }

private:
    std::vector<engine::Ref<OutGameHeroTableSlotView>> _spawnedRows;
};

}  // namespace Game::OutGame::Popups
