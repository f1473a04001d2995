/*
 * Builds and refreshes the rows of the hero table. RebuildFromHeroTable destroys the old rows and
 * creates new ones from the template, while RefreshBoundRows binds the existing rows again with a
 * new callback and the current unlock state. Both work through _spawnedRows, which is also the
 * list that ClearSpawnedRows destroys from.
 */
#include "game/outgame/OutGameHeroTableSlotContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/outgame/OutGameHeroTableSlotView.h"
#include "game/player/GameDatabaseHelper.h"

namespace Game::OutGame::Popups {

using DRUV_table::Data::HeroData;
using Tavek_Data::GameDatabaseHelper;

namespace {

// An empty callback stays empty, so the row is given no click handler at all. Otherwise callback
// and id are captured by value, so the click does not depend on the caller's variables.
std::function<void()> ClickFor(const OutGameHeroTableSlotContainer::RowClicked& onRowClicked, const std::string& heroStringId) {
    if (!onRowClicked) return nullptr;
    return [onRowClicked, heroStringId] { onRowClicked(heroStringId); };
}

}  // namespace

int OutGameHeroTableSlotContainer::CompareHeroDataById(const HeroData* a, const HeroData* b) {
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    // Compares instead of subtracting, which could overflow for Ids far apart; Ids 3 and 7 give
    // -1.
    return a->Id < b->Id ? -1 : (a->Id > b->Id ? 1 : 0);
}

void OutGameHeroTableSlotContainer::ClearSpawnedRows() {
    for (const auto& ref : _spawnedRows)
        if (OutGameHeroTableSlotView* row = ref.get()) engine::Destroy(row->gameObject());
    // Emptied so that later refreshes do not walk over destroyed rows.
    _spawnedRows.clear();
}

// The old rows go first, so each early return leaves an empty table, not an outdated one.
void OutGameHeroTableSlotContainer::RebuildFromHeroTable(RowClicked onRowClicked) {
    ClearSpawnedRows();
    engine::Transform* content = _contentRoot.get();
    if (!content || !_heroTableRowTemplate) return;
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) {
        engine::Log::Warning("[OutGameHeroTableSlotContainer] GameDataManager가 없습니다.");
        return;
    }
    auto heroes = data->GetAllData<HeroData>();
    if (heroes.empty()) return;
    // Heroes with equal Ids keep the order in which the data manager returned them.
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const auto& a, const auto& b) { return CompareHeroDataById(a.get(), b.get()) < 0; });
    for (const auto& hero : heroes) {
        // A hero without an id is left out, as both the unlock check and the click need one.
        if (!hero || engine::StringUtil::IsNullOrWhiteSpace(hero->StringId)) continue;
        engine::GameObject* object = engine::Instantiate(_heroTableRowTemplate, content);
        if (!object) continue;
        object->SetActive(true);
        auto* row = object->GetComponent<OutGameHeroTableSlotView>();
        if (!row) continue;
        // Done before Bind, so the portrait references are already resolved when the hero is
        // bound.
        row->ResolvePortraitReferences();
        row->Bind(hero, ClickFor(onRowClicked, hero->StringId), GameDatabaseHelper::IsHeroUnlocked(hero->StringId));
        _spawnedRows.emplace_back(row);
    }
}

// Creates, removes and reorders nothing, so a change in the hero table itself needs
// RebuildFromHeroTable.
void OutGameHeroTableSlotContainer::RefreshBoundRows(RowClicked onRowClicked) {
    for (const auto& ref : _spawnedRows) {
        OutGameHeroTableSlotView* row = ref.get();
        if (!row || !row->BoundHero()) continue;
        const auto hero = row->BoundHeroRow();
        row->Bind(hero, ClickFor(onRowClicked, hero->StringId), GameDatabaseHelper::IsHeroUnlocked(hero->StringId));
    }
}

}  // namespace Game::OutGame::Popups
