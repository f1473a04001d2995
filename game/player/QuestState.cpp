/*
 * Copies the two quest maps into flat entry lists before a save and rebuilds the maps from those
 * lists after a load. The side being filled is cleared first, so entries from an earlier pass do
 * not linger.
 */
#include "game/player/QuestState.h"

namespace Tavek_Data {

void QuestState::OnBeforeSerialize() {
    QuestProgressList.clear();
    for (const auto& [quest, progress] : QuestProgress) QuestProgressList.push_back({quest, progress});
    ClaimedQuestCountList.clear();
    for (const auto& [type, count] : ClaimedQuestCount) ClaimedQuestCountList.push_back({type, count});
}

void QuestState::OnAfterDeserialize() {
    QuestProgress.Clear();
    for (const auto& e : QuestProgressList) QuestProgress.Set(e.QuestId, e.Progress);
    ClaimedQuestCount.Clear();
    for (const auto& e : ClaimedQuestCountList) ClaimedQuestCount.Set(e.QuestType, e.Count);
}

}  // namespace Tavek_Data
