/*
 * Keeps quest progress and claimed counts in two forms, maps for lookup and entry lists for
 * storage, next to plain lists of finished quests and claimed rewards. The forms match only after
 * one of the two hooks has run.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/player/OrderedStringMap.h"

namespace Tavek_Data {

struct QuestProgressEntry {
    std::string QuestId;
    int32_t Progress = 0;
    bool operator==(const QuestProgressEntry&) const = default;
};
struct QuestClaimedCountEntry {
    std::string QuestType;
    int32_t Count = 0;
    bool operator==(const QuestClaimedCountEntry&) const = default;
};

// Mission bookkeeping.
class QuestState {
public:
    std::vector<QuestProgressEntry> QuestProgressList;
    std::vector<std::string> CompletedQuestIds;
    std::vector<std::string> ClaimedRewardIds;  // each once; "{type}_{count}" for chained missions
    std::vector<QuestClaimedCountEntry> ClaimedQuestCountList;
    int64_t LastDailyResetTime = 0;
    int64_t LastWeeklyResetTime = 0;

    OrderedStringMap<int32_t> QuestProgress;       // quest id -> progress
    OrderedStringMap<int32_t> ClaimedQuestCount;   // chain type -> highest claimed step

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // Compares the lists as well as the maps, so two states with equal maps differ while only one
    // has rebuilt its lists.
    bool operator==(const QuestState&) const = default;
};

}  // namespace Tavek_Data
