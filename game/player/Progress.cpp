/*
 * Moves the shard and fast-clear data between the in-memory maps and the saved lists, and keeps
 * the two party arrays at their fixed length. Each direction clears its target first, so changes
 * made only on the side being filled are lost.
 */
#include "game/player/Progress.h"

namespace Tavek_Data {

void Progress::EnsureOutGamePartySlotArrays() {
    // The ids and levels are checked separately, and a wrong length is replaced rather than
    // padded: two saved ids become three empty ones.
    if (OutGamePartyHeroStringIds.size() != PartySlotCount)
        OutGamePartyHeroStringIds.assign(PartySlotCount, std::string());
    if (OutGamePartyHeroLevels.size() != PartySlotCount) OutGamePartyHeroLevels.assign(PartySlotCount, 0);
}

void Progress::OnBeforeSerialize() {
    DailyFastClearCountsList.clear();
    // Stage ids are copied even when empty, while the shard loops below skip empty ids.
    for (const auto& [stage, count] : DailyFastClearCounts) DailyFastClearCountsList.push_back({stage, count});
    LastFastClearResetTimesList.clear();
    for (const auto& [stage, time] : LastFastClearResetTimes) LastFastClearResetTimesList.push_back({stage, time});
    HeroOwnedShardCountsList.clear();
    for (const auto& [hero, count] : HeroOwnedShardCounts) {
        if (!hero.empty()) HeroOwnedShardCountsList.push_back({hero, count});
    }
    RelicOwnedShardCountsList.clear();
    for (const auto& [relic, count] : RelicOwnedShardCounts) {
        if (!relic.empty()) RelicOwnedShardCountsList.push_back({relic, count});
    }
}

void Progress::OnAfterDeserialize() {
    DailyFastClearCounts.Clear();
    for (const auto& e : DailyFastClearCountsList) DailyFastClearCounts.Set(e.StageId, e.Count);
    LastFastClearResetTimes.Clear();
    for (const auto& e : LastFastClearResetTimesList) LastFastClearResetTimes.Set(e.StageId, e.ResetTime);
    HeroOwnedShardCounts.Clear();
    for (const auto& e : HeroOwnedShardCountsList) {
        if (!e.HeroStringId.empty()) HeroOwnedShardCounts.Set(e.HeroStringId, e.Count);
    }
    RelicOwnedShardCounts.Clear();
    for (const auto& e : RelicOwnedShardCountsList) {
        if (!e.RelicStringId.empty()) RelicOwnedShardCounts.Set(e.RelicStringId, e.Count);
    }
    // Needed on load because the stored arrays can have another length.
    EnsureOutGamePartySlotArrays();
}

}  // namespace Tavek_Data
