#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ITableData.h"

namespace DRUV_table::Data {
struct QuestTable;
}

namespace Game::Mission {

// The mission table's steps grouped for display: main missions by id, stage missions by type.
// One instance for the app run, kept across scene loads.
class MissionManager : public engine::Component {
public:
    using QuestRow = DRUV_table::Data::RowPtr<DRUV_table::Data::QuestTable>;

    static MissionManager* Instance() { return _instance.get(); }
    // A start-up hook: creates "MissionManager" when there is none.
    static void AutoCreate();

    void EnsureInitialized();
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // The visible step of each chain (its first unclaimed step, else its last), by Priority.
    std::vector<QuestRow> GetMainMissions(const std::string& category);
    bool HasClaimableMainMission();
    QuestRow GetMission(const std::string& missionId);
    std::vector<QuestRow> GetMissionsByType(const std::string& questType, const std::string& category);
    std::vector<QuestRow> GetAllMissionsByType(const std::string& questType) { return GetMissionsByType(questType, ""); }
    std::vector<QuestRow> GetStageMissions(const std::string& stageId);
    bool HasClaimableStageMission(const std::string&) const { return false; }

    void Awake() override;
    void Start() override { EnsureInitialized(); }
    void OnDestroy() override;

private:
    void LoadMainMissions();
    void LoadStageMissions();

    static inline engine::Ref<MissionManager> _instance;
    // Keys in first-seen order; a later row with the same id replaces the earlier in place.
    std::vector<std::pair<std::string, QuestRow>> _mainMissions;
    std::map<std::string, std::vector<QuestRow>> _stageMissions;
    bool _initialized = false;
};

}  // namespace Game::Mission
