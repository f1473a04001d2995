/*
 * Fetches the top ranks and the player's own rank from the cloud, stores them through
 * GameDatabaseHelper and announces them by events. A load first makes sure the list size and a
 * user id are set up, then either announces the cached data at once or refreshes it. A refresh
 * reads the top list, then the player's document, saves what succeeded, stamps the cache time and
 * raises the events last, so listeners see the finished cache. Failed reads turn into an empty
 * list or a locally built entry.
 */
#include "game/online/RankingManager.h"

#include <cctype>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/cloud/TaskFlow.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/online/LoginManager.h"
#include "game/online/OnlineTasks.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/Ranking.h"

namespace DRUV::Ranking {
namespace {

using engine::Task;
using engine::Void;
using engine::cloud::DocumentSnapshot;
using engine::cloud::FieldMap;
using engine::cloud::Value;
using Tavek_Data::GameDatabaseHelper;

// Saturates where a plain cast would wrap: 3000000000 becomes 2147483647 instead of a negative
// score.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The longest prefix of `text` within `maxBytes` that ends on a character boundary.
std::string CutToBytes(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Steps back while the first byte to be cut is a UTF-8 continuation byte. With two 3-byte
    // characters and a limit of 4, the end moves from 4 to 3 and one whole character remains.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Other players' texts are kept only as large as the cloud lets anyone write them: a longer
// nickname is cut, a longer icon id (which names no hero) is dropped.
RankEntry EntryOf(const DocumentSnapshot& doc, int32_t rank) {
    const FieldMap& f = doc.Fields();
    std::string icon = RankingManager::GetStringFromDict(&f, "ProfileIcon", "profileIcon");
    if (icon.size() > RankingManager::MaxKeptTextBytes) icon.clear();
    return RankEntry(rank, doc.Id(),
                     CutToBytes(RankingManager::GetStringFromDict(&f, "Nickname", "nickname"), RankingManager::MaxKeptTextBytes),
                     icon, RankingManager::GetIntFromDict(&f, RankingManager::ScoreField));
}

void Fail(const std::string& what) { engine::Log::Error("[RankingManager] " + what); }

}  // namespace

// The queries below request these fields, so a field that EntryOf starts to read has to be added
// here too. Both spellings are listed because the lookup tries both.
const std::vector<std::string>& RankingManager::RankingFields() {
    static const std::vector<std::string> fields = {"Nickname", "nickname", "ProfileIcon", "profileIcon", ScoreField};
    return fields;
}

// Resets the memory state alone; the cached ranks and the stored user id stay.
void RankingManager::ResetForTest() {
    _isInitialized = false;
    _topRankCount = DefaultTopRankCount;
}

std::string RankingManager::GetStringFromDict(const FieldMap* data, const std::string& key1, const std::string& key2) {
    if (!data) return "";
    const Value* v = data->Find(key1);
    // The second spelling is tried when the first is absent; a first key that is present but null
    // gives "".
    if (!v) v = data->Find(key2);
    if (!v || v->IsNull()) return "";
    return v->IsString() ? v->AsString() : v->ToText();
}

// Accepts an integer, or text made of an optional sign and digits: " -42 " gives -42, while "12.5"
// gives 0 because of the point.
int32_t RankingManager::GetIntFromDict(const FieldMap* data, const std::string& key) {
    if (!data) return 0;
    const Value* v = data->Find(key);
    if (!v || v->IsNull()) return 0;
    if (v->IsInteger()) return Clamp32(v->AsInteger());
    const std::string text = engine::StringUtil::Trim(v->ToText());
    if (text.empty()) return 0;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size()) return 0;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        // The cap of 2^40 keeps the next multiplication by ten well inside 64 bits, however long
        // the text is. It lies above the 32-bit range, so Clamp32 still saturates such a number.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 40);
    }
    return Clamp32(negative ? -value : value);
}

void RankingManager::Initialize() {
    if (_isInitialized) return;
    // A missing table or a count below 1 leaves the default size in place.
    if (auto* ranking = GameDatabaseHelper::GetRankingData(); ranking && ranking->TopRankCount >= 1)
        _topRankCount = ranking->TopRankCount;
    // This may be the login's id or the one stored earlier. An id is generated when neither gives
    // one and the key does not exist yet.
    const std::string id = GetCurrentUserId();
    if (!id.empty()) {
        engine::Prefs::SetString(USER_ID_KEY, id);
        engine::Prefs::Save();
    } else if (!engine::Prefs::HasKey(USER_ID_KEY)) {
        // 100-ns ticks since 0001-01-01T00:00:00, modulo a million.
        const int64_t ticks = (engine::Clock::UtcNowMilliseconds() + 62135596800000LL) * 10000LL;
        char buf[32];
        // Zero-padded to six digits: a remainder of 50000 gives "user_050000".
        std::snprintf(buf, sizeof(buf), "user_%06lld", static_cast<long long>(ticks % 1000000));
        engine::Prefs::SetString(USER_ID_KEY, buf);
        engine::Prefs::Save();
    }
    _isInitialized = true;
}

// A logged-in account takes precedence over the stored id. The login is asked on each call, so a
// later login counts even though Initialize runs once.
std::string RankingManager::GetCurrentUserId() {
    auto* login = DRUV_Login::Runtime::Core::LoginManager::Instance();
    if (login && login->IsLoggedIn() && !login->CurrentUid().empty()) return login->CurrentUid();
    return engine::Prefs::GetString(USER_ID_KEY, "");
}

std::chrono::seconds RankingManager::GetRemainingCacheTime() { return GameDatabaseHelper::GetRankingRemainingTime(); }

void RankingManager::UpdateCountdown() { OnNextUpdateCountdown.Invoke(GetRemainingCacheTime()); }

std::vector<RankEntry> RankingManager::GetCachedTopRanks() { return GameDatabaseHelper::GetTopRanks(); }
UserRank RankingManager::GetCurrentUserRank() { return GameDatabaseHelper::GetCurrentUserRank(); }

// An empty list is invalid even before it expires, so the next load asks the server again.
bool RankingManager::IsCacheValid() {
    return !GameDatabaseHelper::IsRankingCacheExpired() && !GameDatabaseHelper::GetTopRanks().empty();
}

// A missing database or a failed query is logged and gives an empty list, so callers cannot tell a
// failure from a ranking without entries.
Task<std::vector<RankEntry>> RankingManager::GetTopRanksFromServerAsync() {
    auto db = engine::cloud::CloudServices::Database();
    if (!db) {
        Fail("클라우드 데이터베이스가 없습니다.");
        return Task<std::vector<RankEntry>>::FromResult({});
    }
    return Game::Online::Settle(
        db->QuerySelect(UsersCollection, ScoreField, engine::cloud::QueryDirection::Descending, _topRankCount, RankingFields()),
        [](const Task<std::vector<DocumentSnapshot>>& done) {
            std::vector<RankEntry> list;
            if (!done.IsCompletedSuccessfully()) {
                Fail("상위 랭킹 조회 실패: " + done.Error());
                return list;
            }
            for (const DocumentSnapshot& doc : done.Result())
                if (doc.Id().size() <= MaxKeptUserIdBytes) list.push_back(EntryOf(doc, -1));
            // Ranks are given after the filter, so a skipped document leaves no gap: if the second
            // of three is dropped, the others get 1 and 2.
            for (size_t i = 0; i < list.size(); ++i) list[i].Rank = static_cast<int32_t>(i + 1);
            return list;
        });
}

// Puts a new nickname into the cached ranks without asking the server. It raises no event, so a
// visible list has to be refreshed by the caller.
void RankingManager::RenameCurrentUserInCache(const std::string& nickname) {
    const std::string me = GetCurrentUserId();
    if (me.empty() || nickname.empty()) return;
    // Ids are compared without regard to ASCII case. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF.
    auto isMe = [&me](const std::string& id) {
        return id.size() == me.size() && std::equal(id.begin(), id.end(), me.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    std::vector<RankEntry> top = GameDatabaseHelper::GetTopRanks();
    bool renamed = false;
    for (RankEntry& entry : top)
        if (isMe(entry.UserId) && entry.Nickname != nickname) {
            entry.Nickname = nickname;
            renamed = true;
        }
    if (renamed) GameDatabaseHelper::SaveTopRanks(top);
    // The player's own rank is cached apart from the top list and needs its own update, also when
    // the player is not in that list.
    UserRank own = GameDatabaseHelper::GetCurrentUserRank();
    if (isMe(own.Entry.UserId) && own.Entry.Nickname != nickname) {
        own.Entry.Nickname = nickname;
        GameDatabaseHelper::SaveCurrentUserRank(own);
    }
}

// Rank 0 marks the player as having no known position; real positions start at 1.
UserRank RankingManager::LocalFallback() {
    const RankEntry local = GameDatabaseHelper::CreateRankingDataForCurrentUser();
    return UserRank(0, RankEntry(0, local.UserId, local.Nickname, local.ProfileIcon, local.TotalClearCount));
}

// The position comes from the top list and the details from the player's own document. A player in
// third place gets 3; one outside the list keeps 0 but still gets the score from the cloud.
Task<UserRank> RankingManager::GetUserRankFromServerAsync(std::string userId) {
    auto db = engine::cloud::CloudServices::Database();
    if (!db) return Task<UserRank>::FromResult(LocalFallback());
    return engine::cloud::Then(GetTopRanksFromServerAsync(), [db, userId](const Task<std::vector<RankEntry>>& top) {
        int32_t position = 0;
        const auto list = top.TryResult().value_or(std::vector<RankEntry>{});
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].UserId == userId) {
                position = static_cast<int32_t>(i + 1);
                break;
            }
        if (userId.empty()) return Task<UserRank>::FromResult(LocalFallback());
        return Game::Online::Settle(db->GetSelect(UsersCollection, userId, RankingFields()),
                                    [position](const Task<DocumentSnapshot>& read) {
                                        if (!read.IsCompletedSuccessfully()) {
                                            Fail("내 랭킹 조회 실패: " + read.Error());
                                            return LocalFallback();
                                        }
                                        if (!read.Result().Exists()) return LocalFallback();
                                        return UserRank(position, EntryOf(read.Result(), position));
                                    });
    });
}

Task<Void> RankingManager::RefreshRankingDataAsync() {
    Initialize();
    return engine::cloud::Then(GetTopRanksFromServerAsync(), [](const Task<std::vector<RankEntry>>& top) {
        const auto list = top.TryResult().value_or(std::vector<RankEntry>{});
        // An empty list may mean a failed query, so the ranks already cached are left alone.
        if (!list.empty()) GameDatabaseHelper::SaveTopRanks(list);
        return Game::Online::Settle(GetUserRankFromServerAsync(GetCurrentUserId()), [](const Task<UserRank>& own) {
            if (auto rank = own.TryResult(); rank && rank->Entry.IsValid()) GameDatabaseHelper::SaveCurrentUserRank(*rank);
            // Stamped whatever the reads gave. If there are still no cached ranks, IsCacheValid
            // stays false regardless of this time.
            GameDatabaseHelper::SetLastCacheTime(engine::Clock::UtcNowSeconds());
            // Listeners get the cached values rather than the fetched ones, so after a failed read
            // they receive the older data.
            OnTopRanksUpdated.Invoke(GameDatabaseHelper::GetTopRanks());
            OnUserRankUpdated.Invoke(GameDatabaseHelper::GetCurrentUserRank());
            return Void{};
        });
    });
}

Task<Void> RankingManager::RefreshIfNeededAsync() {
    Initialize();
    // With a valid cache the events fire before this call returns, so subscribe first; waiting for
    // the task would be too late.
    if (IsCacheValid()) {
        OnTopRanksUpdated.Invoke(GameDatabaseHelper::GetTopRanks());
        OnUserRankUpdated.Invoke(GameDatabaseHelper::GetCurrentUserRank());
        UpdateCountdown();
        return Task<Void>::FromResult(Void{});
    }
    return Game::Online::Settle(RefreshRankingDataAsync(), [](const Task<Void>&) {
        UpdateCountdown();
        return Void{};
    });
}

Task<Void> RankingManager::LoadRankingDataAsync() {
    Initialize();
    if (!_isInitialized) return Task<Void>::FromResult(Void{});
    return RefreshIfNeededAsync();
}

// Skips the cache check, and unlike RefreshIfNeededAsync it does not announce the countdown
// afterwards.
Task<Void> RankingManager::ForceRefreshAsync() {
    Initialize();
    return RefreshRankingDataAsync();
}

}  // namespace DRUV::Ranking
