#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cloud/AccessRules.h"
#include "engine/cloud/Value.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/player/RankEntry.h"
#include "game/player/UserRank.h"

namespace DRUV::Ranking {

// The ranking of total clears: the top of "users" by "TotalClearCount", the player's own
// standing and the time to the next daily refresh. Read once per UTC day and kept in the
// player data's ranking cache. Only the ranking fields of other accounts are asked for.
class RankingManager {
public:
    static constexpr const char* USER_ID_KEY = "Ranking_UserId";
    static constexpr const char* UsersCollection = "users";
    static constexpr const char* ScoreField = "TotalClearCount";
    static constexpr int DefaultTopRankCount = 30;
    // What the ranking keeps of other players' documents (the cloud refuses longer ranking
    // fields; older or operator-written documents may still hold them): nicknames are cut to
    // this many bytes, longer icon ids are dropped, and a document whose id is longer than
    // MaxKeptUserIdBytes is left out of the list.
    static constexpr size_t MaxKeptTextBytes = engine::cloud::AccessRules::MaxRankingTextBytes;
    static constexpr size_t MaxKeptUserIdBytes = 128;

    static inline engine::Event<const std::vector<RankEntry>&> OnTopRanksUpdated;
    static inline engine::Event<const UserRank&> OnUserRankUpdated;
    static inline engine::Event<std::chrono::seconds> OnNextUpdateCountdown;

    static engine::Task<engine::Void> RefreshIfNeededAsync();
    static engine::Task<engine::Void> LoadRankingDataAsync();
    static engine::Task<engine::Void> RefreshRankingDataAsync();
    static engine::Task<engine::Void> ForceRefreshAsync();
    static std::vector<RankEntry> GetCachedTopRanks();
    static UserRank GetCurrentUserRank();
    static std::chrono::seconds GetRemainingCacheTime();
    static bool IsCacheValid();
    // The player's rows of the daily cache take a nickname just changed, so that the ranking
    // lists the player under it before the next refresh reads it back from the cloud.
    static void RenameCurrentUserInCache(const std::string& nickname);
    static void ForceUpdateCountdown() { UpdateCountdown(); }

    // Field readers over a document's fields (exposed for tests).
    static std::string GetStringFromDict(const engine::cloud::FieldMap* data, const std::string& key1,
                                         const std::string& key2);
    // An integer field; a value beyond 32 bits is clamped, a text is parsed, anything else is 0.
    static int32_t GetIntFromDict(const engine::cloud::FieldMap* data, const std::string& key);
    // The fields a ranking read asks for.
    static const std::vector<std::string>& RankingFields();

    static int TopRankCount() { return _topRankCount; }
    static bool IsInitialized() { return _isInitialized; }
    // Forgets the initialization, as a restarted process would (tests).
    static void ResetForTest();

private:
    static void Initialize();
    static std::string GetCurrentUserId();
    static void UpdateCountdown();
    static engine::Task<std::vector<RankEntry>> GetTopRanksFromServerAsync();
    static engine::Task<UserRank> GetUserRankFromServerAsync(std::string userId);
    static UserRank LocalFallback();

    static inline int32_t _topRankCount = DefaultTopRankCount;
    static inline bool _isInitialized = false;
};

}  // namespace DRUV::Ranking
