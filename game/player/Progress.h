/*
 * Holds the player's progress as plain fields, some of them kept twice: as maps for lookup by id
 * and as lists for the save file. Code changes the maps, and the two serialize hooks bring one
 * side in line with the other. The remaining fields are stored as they are and take no part in
 * that copying.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/player/OrderedStringMap.h"

namespace Tavek_Data {

// Stored with these defaults; nothing reads or changes them (sound and language live in prefs).
struct UserSettings {
    float BgmVolume = 1.0f;
    float SfxVolume = 1.0f;
    std::string Language = "en";
    int64_t FirstLaunchTime = 0;
    bool IsHoneymoonEnabled = true;

    bool operator==(const UserSettings&) const = default;
};

// The entry structs are filled by position, as in {hero, count}, so the id has to stay the first
// field and the value the second.
struct HeroOwnedShardEntry {
    std::string HeroStringId;
    int32_t Count = 0;
    bool operator==(const HeroOwnedShardEntry&) const = default;
};
struct RelicOwnedShardEntry {
    std::string RelicStringId;
    int32_t Count = 0;
    bool operator==(const RelicOwnedShardEntry&) const = default;
};
struct FastClearCountEntry {
    std::string StageId;
    int32_t Count = 0;
    bool operator==(const FastClearCountEntry&) const = default;
};
struct FastClearResetTimeEntry {
    std::string StageId;
    int64_t ResetTime = 0;
    bool operator==(const FastClearResetTimeEntry&) const = default;
};

// Flags, lobby party, shards, daily counters and main stages.
class Progress {
public:
    // The two party array defaults below spell out three elements, so they must change along with
    // this count. Saved arrays of the old length would then be reset on load.
    static constexpr int PartySlotCount = 3;

    bool TutorialCompleted = false;
    bool TermsAndPrivacyAgreed = false;
    UserSettings Settings;
    std::vector<std::string> OutGamePartyHeroStringIds = {"", "", ""};
    std::vector<int32_t> OutGamePartyHeroLevels = {0, 0, 0};
    std::vector<HeroOwnedShardEntry> HeroOwnedShardCountsList;
    std::vector<RelicOwnedShardEntry> RelicOwnedShardCountsList;
    // Each daily count is paired with a reset time; this class only stores both and applies no
    // reset itself.
    int32_t DailyCoinGachaAdCount = 0;
    int64_t LastCoinGachaResetTime = 0;
    int32_t DailyCoinFreeCount = 0;
    int64_t LastCoinFreeResetTime = 0;
    int32_t DailyGemAdCount = 0;
    int64_t LastGemAdResetTime = 0;
    int32_t DailyGemFreeCount = 0;
    int64_t LastGemFreeResetTime = 0;
    int32_t DailyStaminaAdCount = 0;
    int64_t LastStaminaResetTime = 0;
    int32_t DailyHeroGachaAdCount = 0;
    int64_t LastHeroGachaResetTime = 0;
    int32_t DailyRelicGachaAdCount = 0;
    int64_t LastRelicGachaResetTime = 0;
    std::vector<FastClearCountEntry> DailyFastClearCountsList;
    std::vector<FastClearResetTimeEntry> LastFastClearResetTimesList;
    int32_t DailyEventCoinStageCount = 0;
    int64_t LastEventCoinStageResetTime = 0;
    int32_t DailyEventCoreStageCount = 0;
    int64_t LastEventCoreStageResetTime = 0;
    std::vector<std::string> ClearedMainStages;
    std::string LastEnteredMainStageStringId;

    // In-memory maps behind the shard and fast-clear lists.
    OrderedStringMap<int32_t> HeroOwnedShardCounts;
    OrderedStringMap<int32_t> RelicOwnedShardCounts;
    OrderedStringMap<int32_t> DailyFastClearCounts;
    OrderedStringMap<int64_t> LastFastClearResetTimes;

    // A party array that is not three long is replaced by three empty ids / three zeros.
    void EnsureOutGamePartySlotArrays();

    // Call before saving, or the lists still hold the state of the last copy.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // Compares maps as well as lists, so two objects with equal maps differ when only one has
    // refreshed its lists. Insertion order in the maps counts too.
    bool operator==(const Progress&) const = default;
};

}  // namespace Tavek_Data
