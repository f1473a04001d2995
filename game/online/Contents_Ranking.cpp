/*
 * Runs the ranking popup: it listens to the ranking manager while open and shows a loading
 * overlay, the countdown, the player's own row and the list. A list that arrives is only
 * remembered; rows are built from it one by one after the overlay has finished hiding.
 * Subscriptions are made before the refresh starts so that its results are heard. Close stops the
 * routines before it clears the rows, since a running one could add more.
 */
#include "game/online/Contents_Ranking.h"

#include <cstdio>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/BaseTextFont.h"
#include "game/online/LoginManager.h"
#include "game/online/RankLoading.h"
#include "game/online/RankingItem.h"
#include "game/online/RankingManager.h"
#include "game/player/GameDatabaseHelper.h"

namespace DRUV::Ranking {
namespace {

bool SameIdIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts keep bytes above 127 from becoming negative, for which tolower is undefined.
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

}  // namespace

// Hours are not wrapped into days: 3725 seconds give "01:02:05" and 90000 give "25:00:00". Zero
// and negative times give "00:00:00".
std::string Contents_Ranking::FormatCountdown(std::chrono::seconds remaining) {
    const long long total = remaining.count();
    if (total <= 0) return "00:00:00";
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}

// Old subscriptions are dropped first, so opening twice does not make each update arrive twice.
// The callbacks go through a Ref and test it, because the popup may be gone when an event is
// raised.
void Contents_Ranking::BindService() {
    UnbindService();
    engine::Ref<Contents_Ranking> self(this);
    _topToken = RankingManager::OnTopRanksUpdated.Add(this, [self](const std::vector<RankEntry>& top) {
        if (auto* p = self.get()) p->PopulateTopRanks(top);
    });
    _userToken = RankingManager::OnUserRankUpdated.Add(this, [self](const UserRank& rank) {
        if (auto* p = self.get()) p->PopulateUserRank(rank);
    });
    _countdownToken = RankingManager::OnNextUpdateCountdown.Add(this, [self](std::chrono::seconds left) {
        if (auto* p = self.get()) p->UpdateCountdown(left);
    });
}

void Contents_Ranking::UnbindService() {
    RankingManager::OnTopRanksUpdated.Remove(_topToken);
    RankingManager::OnUserRankUpdated.Remove(_userToken);
    RankingManager::OnNextUpdateCountdown.Remove(_countdownToken);
    _topToken = _userToken = _countdownToken = 0;
}

void Contents_Ranking::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    BindService();
    // Asks for the countdown at once, because the routine started next waits a full second before
    // its first request.
    RankingManager::ForceUpdateCountdown();
    StartCountdownUpdate();
    LoadRankingData();
}

void Contents_Ranking::StartCountdownUpdate() {
    StopCountdownUpdate();
    _countdownRoutine = StartCoroutine(CountdownUpdateRoutine());
}

void Contents_Ranking::StopCountdownUpdate() { _countdownRoutine.Stop(); }

// The loop has no end of its own; StopCountdownUpdate ends it.
engine::Routine Contents_Ranking::CountdownUpdateRoutine() {
    while (true) {
        const engine::WaitForSeconds second(1.0);
        co_await second;
        RankingManager::ForceUpdateCountdown();
    }
}

void Contents_Ranking::LoadRankingData() {
    ShowLoading(true);
    engine::Ref<Contents_Ranking> self(this);
    // Success needs no handling here: the data comes through the subscribed events and the overlay
    // hides on its timer. A failure hides the overlay without waiting for that timer.
    RankingManager::RefreshIfNeededAsync().ContinueWith([self](const engine::Task<engine::Void>& done) {
        if (!done.IsFaulted()) return;
        engine::Log::Error("[Contents_Ranking] 랭킹 로드 실패: " + done.Error());
        if (auto* p = self.get()) p->ShowLoading(false);
    });
}

void Contents_Ranking::ShowLoading(bool show) {
    RankLoading* overlay = _rankLoading.get();
    if (!overlay) return;
    if (show) {
        overlay->gameObject()->SetActive(true);
        // The former handler is removed before a new one is added, so one hide does not start the
        // row building twice.
        overlay->OnHideComplete.Remove(_hideToken);
        engine::Ref<Contents_Ranking> self(this);
        _hideToken = overlay->OnHideComplete.Add(this, [self] {
            if (auto* p = self.get()) p->OnLoadingHideComplete();
        });
        _loadingRoutine.Stop();
        _loadingRoutine = StartCoroutine(HideLoadingAfterDelay(LoadingSeconds));
    } else {
        overlay->Hide();
        // Stopping the timer keeps it from hiding the overlay a second time.
        _loadingRoutine.Stop();
    }
}

engine::Routine Contents_Ranking::HideLoadingAfterDelay(float seconds) {
    const engine::WaitForSeconds wait(seconds);
    co_await wait;
    if (auto* overlay = _rankLoading.get()) overlay->Hide();
}

// The handler takes itself off the event, so it serves one hide per ShowLoading(true), and then
// hands over to the row building.
void Contents_Ranking::OnLoadingHideComplete() {
    if (auto* overlay = _rankLoading.get()) {
        overlay->gameObject()->SetActive(false);
        overlay->OnHideComplete.Remove(_hideToken);
        _hideToken = 0;
    }
    StartSpawningRankingItems();
}

void Contents_Ranking::StartSpawningRankingItems() {
    _itemSpawnRoutine.Stop();
    _itemSpawnRoutine = StartCoroutine(SpawnRankingItemsRoutine());
}

engine::Routine Contents_Ranking::SpawnRankingItemsRoutine() {
    if (!_cachedTopRanks || _cachedTopRanks->empty()) co_return;
    auto* login = DRUV_Login::Runtime::Core::LoginManager::Instance();
    const std::string me = login ? login->CurrentUid() : std::string();
    // A copy: a list arriving meanwhile replaces the remembered one.
    const std::vector<RankEntry> entries = *_cachedTopRanks;
    for (const RankEntry& entry : entries) {
        // Both ids must be non-empty; otherwise a signed-out player would match an entry that has
        // no id.
        const bool isUser = !me.empty() && !entry.UserId.empty() && SameIdIgnoringCase(me, entry.UserId);
        RankingItem* row = CreateRankingItem(entry, isUser);
        // Rows are remembered as they are made, so a routine stopped halfway leaves none that
        // ClearRankingItems would miss.
        if (row && row != _userRankItem.get()) _rankingItems.emplace_back(row);
        const engine::WaitForSeconds gap(RowIntervalSeconds);
        co_await gap;
    }
}

// An empty list changes nothing: rows and remembered list stay as they were. A filled one removes
// the old rows but builds none itself.
void Contents_Ranking::PopulateTopRanks(const std::vector<RankEntry>& topRanks) {
    if (topRanks.empty()) {
        engine::Log::Warning("[Contents_Ranking] 랭킹 목록이 비어 있습니다.");
        return;
    }
    ClearRankingItems();
    _cachedTopRanks = topRanks;
}

void Contents_Ranking::PopulateUserRank(const UserRank& userRank) {
    RankingItem* own = _userRankItem.get();
    if (!own) return;
    own->gameObject()->SetActive(true);
    const RankEntry local = Tavek_Data::GameDatabaseHelper::CreateRankingDataForCurrentUser();
    // Rank, id and clear count come from the ranking entry, while nickname and icon come from the
    // local data. Without a valid entry the row shows rank 0 and the local clear count, with "나"
    // for an empty nickname.
    RankEntry shown = userRank.Entry.IsValid()
                          ? RankEntry(userRank.Entry.Rank, userRank.Entry.UserId, local.Nickname, local.ProfileIcon,
                                      userRank.Entry.TotalClearCount)
                          : RankEntry(0, "user", local.Nickname.empty() ? "나" : local.Nickname, local.ProfileIcon,
                                      local.TotalClearCount);
    own->Initialize(&shown, true);
}

void Contents_Ranking::UpdateCountdown(std::chrono::seconds remainingTime) {
    if (auto* text = _countdownText.get()) text->SetDisplayText(FormatCountdown(remainingTime));
}

RankingItem* Contents_Ranking::CreateRankingItem(const RankEntry& rankEntry, bool isUserRank) {
    engine::Transform* content = _rankingListContent.get();
    if (!_rankingItemTemplate || !content) return nullptr;
    engine::GameObject* go = engine::Instantiate(_rankingItemTemplate, content);
    if (!go) return nullptr;
    auto* item = go->GetComponent<RankingItem>();
    if (!item) {
        // An instance without a RankingItem is destroyed here, since no caller would learn of it.
        engine::Destroy(go);
        return nullptr;
    }
    item->Initialize(&rankEntry, isUserRank);
    return item;
}

void Contents_Ranking::ClearRankingItems() {
    for (auto& ref : _rankingItems)
        if (RankingItem* item = ref.get(); item && item != _userRankItem.get()) engine::Destroy(item->gameObject());
    _rankingItems.clear();
}

void Contents_Ranking::Close() {
    StopCountdownUpdate();
    _loadingRoutine.Stop();
    _itemSpawnRoutine.Stop();
    if (auto* overlay = _rankLoading.get()) {
        overlay->gameObject()->SetActive(false);
        // Without this, an overlay still hiding could start building rows in a closed popup.
        overlay->OnHideComplete.Remove(_hideToken);
        _hideToken = 0;
    }
    UnbindService();
    ClearRankingItems();
    // Forgetting the list keeps the next opening from building rows out of this one's.
    _cachedTopRanks.reset();
    UIPopupBase::Close();
}

// Covers a popup torn down without Close: the manager's events are static and would otherwise keep
// its callbacks.
void Contents_Ranking::Teardown() {
    StopCountdownUpdate();
    UIPopupBase::Teardown();
    UnbindService();
}

}  // namespace DRUV::Ranking
