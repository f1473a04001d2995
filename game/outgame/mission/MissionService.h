#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/data/ITableData.h"

namespace DRUV_table::Data {
struct QuestTable;
}

namespace Game::Mission {

// Mission progress from the player's statistics, completion and claims.
class MissionService {
public:
    enum class ClaimResult : int { Success = 0, InvalidMission = 1, AlreadyClaimed = 2, NotCompleted = 3 };
    using StatReader = std::function<int()>;

    // Registers the five statistic readers once (a start-up hook).
    static void AutoInitialize() { EnsureInitialized(); }
    static void EnsureInitialized();
    static void RegisterStatReader(const std::string& questType, StatReader reader);
    static bool IsStatBasedQuestType(const std::string& questType);
    static bool TryGetStatValue(const std::string& questType, int& value);

    static int GetMissionProgress(const DRUV_table::Data::QuestTable* mission);
    static int GetMissionProgress(const std::string& questStringId);
    static bool IsMissionClaimed(const DRUV_table::Data::QuestTable* mission);
    static bool IsMissionCompleted(const DRUV_table::Data::QuestTable* mission);
    static bool CanClaim(const DRUV_table::Data::QuestTable* mission);
    static ClaimResult TryClaim(const DRUV_table::Data::QuestTable* mission);
    // Coin or gem (any case) with a positive amount; other types pay nothing.
    static void GrantReward(const DRUV_table::Data::QuestTable* mission);

private:
    static std::map<std::string, StatReader>& Readers();
    static inline bool s_initialized = false;
};

}  // namespace Game::Mission
