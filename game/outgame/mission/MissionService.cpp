/*
 * Answers how far a mission has come and whether its reward can be taken, and pays that reward.
 * Progress is looked up by quest type in a shared table of reader functions, with the counter
 * stored under the mission's id as the fallback. The progress and claim paths fill that table
 * themselves through EnsureInitialized. Claims are keyed by quest type and Count instead of the
 * id.
 */
#include "game/outgame/mission/MissionService.h"

#include <algorithm>

#include "engine/core/StringUtil.h"
#include "game/data/GameDataManager.h"
#include "game/data/QuestTable.h"
#include "game/outgame/mission/MissionQuestTypes.h"
#include "game/player/GameDatabaseHelper.h"

namespace Game::Mission {

using DRUV_table::Data::QuestTable;
using Tavek_Data::GameDatabaseHelper;

// A function-local static is built on the first call, so a reader can be registered even during
// another file's static initialization.
std::map<std::string, MissionService::StatReader>& MissionService::Readers() {
    static std::map<std::string, StatReader> readers;
    return readers;
}

// Runs its body once. A reader registered earlier for one of these types is replaced here, while
// one registered afterwards stays.
void MissionService::EnsureInitialized() {
    if (s_initialized) return;
    s_initialized = true;
    RegisterStatReader(MissionQuestTypes::LevelReach, [] { return GameDatabaseHelper::GetUserLevel(); });
    RegisterStatReader(MissionQuestTypes::TotalClear, [] { return GameDatabaseHelper::GetTotalClearCount(); });
    RegisterStatReader(MissionQuestTypes::MonsterKill, [] { return GameDatabaseHelper::GetTotalKilledEnemies(); });
    RegisterStatReader(MissionQuestTypes::HeroLevel, [] { return GameDatabaseHelper::GetTotalHeroLevelSum(); });
    RegisterStatReader(MissionQuestTypes::RelicLevel, [] { return GameDatabaseHelper::GetTotalRelicLevelSum(); });
}

// Ignores an empty type or an empty function; registering a type again replaces its reader.
void MissionService::RegisterStatReader(const std::string& questType, StatReader reader) {
    if (questType.empty() || !reader) return;
    Readers()[questType] = std::move(reader);
}

bool MissionService::IsStatBasedQuestType(const std::string& questType) { return !questType.empty() && Readers().count(questType) != 0; }

// Does not fill the table itself, so the built-in types are found only after EnsureInitialized has
// run. On failure value is 0.
bool MissionService::TryGetStatValue(const std::string& questType, int& value) {
    value = 0;
    if (questType.empty()) return false;
    const auto it = Readers().find(questType);
    if (it == Readers().end()) return false;
    value = it->second();
    return true;
}

// A negative statistic is raised to 0; the stored counter is returned as it is.
int MissionService::GetMissionProgress(const QuestTable* mission) {
    EnsureInitialized();
    if (!mission) return 0;
    int value = 0;
    if (TryGetStatValue(mission->QuestType, value)) return std::max(0, value);
    return GameDatabaseHelper::GetQuestProgress(mission->StringId);
}

// An id without a table row still yields its stored counter.
int MissionService::GetMissionProgress(const std::string& questStringId) {
    if (questStringId.empty()) return 0;
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) return 0;
    if (const auto row = data->GetDataByStringId<QuestTable>(questStringId)) return GetMissionProgress(row.get());
    return GameDatabaseHelper::GetQuestProgress(questStringId);
}

bool MissionService::IsMissionClaimed(const QuestTable* mission) {
    return mission && GameDatabaseHelper::IsQuestClaimed(mission->QuestType, mission->Count);
}

// A target of 0 or less is complete without reading any progress.
bool MissionService::IsMissionCompleted(const QuestTable* mission) {
    if (!mission) return false;
    return mission->TargetValue <= 0 || GetMissionProgress(mission) >= mission->TargetValue;
}

bool MissionService::CanClaim(const QuestTable* mission) { return IsMissionCompleted(mission) && !IsMissionClaimed(mission); }

MissionService::ClaimResult MissionService::TryClaim(const QuestTable* mission) {
    EnsureInitialized();
    if (!mission) return ClaimResult::InvalidMission;
    if (IsMissionClaimed(mission)) return ClaimResult::AlreadyClaimed;
    if (!IsMissionCompleted(mission)) return ClaimResult::NotCompleted;
    GrantReward(mission);
    // Uses the same type and Count pair that IsMissionClaimed asks for, so the two must change
    // together.
    GameDatabaseHelper::MarkQuestClaimed(mission->QuestType, mission->Count);
    return ClaimResult::Success;
}

void MissionService::GrantReward(const QuestTable* mission) {
    if (!mission || mission->RewardType.empty() || mission->RewardAmount <= 0) return;
    const std::string type = engine::StringUtil::ToLowerInvariant(mission->RewardType);
    if (type == "coin") GameDatabaseHelper::AddCoin(mission->RewardAmount);
    else if (type == "gem") GameDatabaseHelper::AddGem(mission->RewardAmount);
}

}  // namespace Game::Mission
