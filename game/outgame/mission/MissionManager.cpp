/*
 * Turns the active QuestTable rows into two cached lists and answers queries on them.
 * EnsureInitialized loads both lists once a data manager exists; GetMainMissions and
 * HasClaimableMainMission call it themselves, while the other lookups read whatever is loaded.
 * Claim state is not cached but read from the player data at each query, so a new claim shows
 * without a reload. Awake and OnDestroy maintain the static reference to the single instance.
 */
#include "game/outgame/mission/MissionManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/QuestTable.h"
#include "game/outgame/mission/MissionService.h"
#include "game/player/GameDatabaseHelper.h"

namespace Game::Mission {

using DRUV_table::Data::QuestTable;
using Tavek_Data::GameDatabaseHelper;

namespace {

bool IsMainCategory(const std::string& category) {
    // A blank category counts as main, so a row without one is still listed. The match is
    // case-sensitive.
    return category.empty() || category == "Main" || category == "Daily" || category == "Weekly";
}

}  // namespace

void MissionManager::AutoCreate() {
    if (_instance) return;
    engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
}

void MissionManager::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MissionManager::OnDestroy() {
    // A rejected duplicate passes through here too, and must not clear the reference to the
    // surviving instance.
    if (_instance.get() == this) _instance.reset();
}

void MissionManager::EnsureInitialized() {
    if (_initialized) return;
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    // Returns without setting the flag, so a later call tries again once the data manager exists.
    if (!data) return;
    data->EnsureInitialized();
    LoadMainMissions();
    LoadStageMissions();
    _initialized = true;
}

// Reloads both lists even when they are already loaded, and leaves the flag false if there was no
// data manager to load from.
void MissionManager::Initialize() {
    LoadMainMissions();
    LoadStageMissions();
    _initialized = Game::GameDataManager::Instance() != nullptr;
}

void MissionManager::LoadMainMissions() {
    _mainMissions.clear();
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) {
        engine::Log::Error("[MissionManager] GameDataManager가 없어 미션을 불러오지 못했습니다.");
        return;
    }
    for (const auto& row : data->GetAllData<QuestTable>()) {
        if (!row || !row->IsActive || !IsMainCategory(row->Category)) continue;
        auto it = std::find_if(_mainMissions.begin(), _mainMissions.end(), [&](const auto& e) { return e.first == row->StringId; });
        // Rows A, B and a second A give the order A, B, with the later row's data in the first
        // place.
        if (it != _mainMissions.end()) it->second = row;
        else _mainMissions.emplace_back(row->StringId, row);
    }
}

void MissionManager::LoadStageMissions() {
    _stageMissions.clear();
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) {
        engine::Log::Error("[MissionManager] GameDataManager가 없어 미션을 불러오지 못했습니다.");
        return;
    }
    // The key is the row's QuestType, so GetStageMissions finds rows only when the stage id passed
    // in equals that text.
    for (const auto& row : data->GetAllData<QuestTable>())
        if (row && row->IsActive && row->Category == "Stage") _stageMissions[row->QuestType].push_back(row);
    for (auto& [key, list] : _stageMissions)
        std::stable_sort(list.begin(), list.end(), [](const QuestRow& a, const QuestRow& b) { return a->TargetValue < b->TargetValue; });
}

std::vector<MissionManager::QuestRow> MissionManager::GetMainMissions(const std::string& category) {
    EnsureInitialized();
    std::vector<std::pair<std::string, std::vector<QuestRow>>> groups;
    for (const auto& [id, row] : _mainMissions) {
        // An empty filter lets every row through, and a row with a blank category answers to
        // "Main".
        const bool passes = category.empty() || row->Category == category || (row->Category.empty() && category == "Main");
        if (!passes) continue;
        const std::string& questType = row->QuestType;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == questType; });
        if (it == groups.end()) groups.emplace_back(row->QuestType, std::vector<QuestRow>{row});
        else it->second.push_back(row);
    }
    std::vector<QuestRow> visible;
    for (auto& [type, steps] : groups) {
        std::stable_sort(steps.begin(), steps.end(), [](const QuestRow& a, const QuestRow& b) { return a->Count < b->Count; });
        // Each group is created with a row in it, so back() is valid. It stands when every step is
        // claimed: with Counts 1, 2 and 3, claiming the first shows 2, and claiming all three
        // keeps 3 on show.
        QuestRow shown = steps.back();
        for (const auto& step : steps) {
            if (!GameDatabaseHelper::IsQuestClaimed(step->QuestType, step->Count)) {
                shown = step;
                break;
            }
        }
        visible.push_back(shown);
    }
    std::stable_sort(visible.begin(), visible.end(), [](const QuestRow& a, const QuestRow& b) { return a->Priority < b->Priority; });
    return visible;
}

bool MissionManager::HasClaimableMainMission() {
    EnsureInitialized();
    MissionService::EnsureInitialized();
    // Only the step on show in each chain is tested, so a later step cannot report a claim before
    // its turn.
    for (const auto& mission : GetMainMissions(""))
        if (MissionService::CanClaim(mission.get())) return true;
    return false;
}

// Null for an id that is not among the main missions, and for any id before the lists are loaded.
MissionManager::QuestRow MissionManager::GetMission(const std::string& missionId) {
    for (const auto& [id, row] : _mainMissions)
        if (id == missionId) return row;
    return nullptr;
}

std::vector<MissionManager::QuestRow> MissionManager::GetMissionsByType(const std::string& questType, const std::string& category) {
    std::vector<QuestRow> out;
    for (const auto& [id, row] : _mainMissions)
        if (row->QuestType == questType && (category.empty() || row->Category == category)) out.push_back(row);
    return out;
}

std::vector<MissionManager::QuestRow> MissionManager::GetStageMissions(const std::string& stageId) {
    const auto it = _stageMissions.find(stageId);
    return it == _stageMissions.end() ? std::vector<QuestRow>{} : it->second;
}

}  // namespace Game::Mission
