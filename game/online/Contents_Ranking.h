/*
 * Holds the state of a popup that turns rank entries into rows and drives timed work beside them.
 * The scene references are public fields set from outside, while the rows, the coroutine handles,
 * the service tokens and the cached top list stay private. Countdown, loading and row spawning
 * each have their own coroutine handle, so one can be stopped without touching the others.
 */
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/player/RankEntry.h"
#include "game/player/UserRank.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class Transform;
struct Template;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace DRUV::Ranking {

// Incomplete here: code that uses members of the row or overlay types must include their own
// headers.
class RankingItem;
class RankLoading;

// The ranking popup "UI_Ranking": the top players by total clears, the player's own row below the
// list, and the countdown to the next daily refresh. Rows appear one by one once the loading
// overlay has hidden.
class Contents_Ranking : public DRUV_UI::UIPopupBase {
public:
    static constexpr float LoadingSeconds = 3.0f;
    static constexpr float RowIntervalSeconds = 0.05f;

    engine::Ref<engine::Transform> _rankingListContent;
    // Non-owning pointer, null until it is assigned.
    const engine::Template* _rankingItemTemplate = nullptr;
    engine::Ref<RankingItem> _userRankItem;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _countdownText;
    engine::Ref<RankLoading> _rankLoading;

    void Open(std::function<void()> onClosed) override;
    void Close() override;
    void Teardown() override;

    void PopulateTopRanks(const std::vector<RankEntry>& topRanks);
    void PopulateUserRank(const UserRank& userRank);
    void UpdateCountdown(std::chrono::seconds remainingTime);
    void ShowLoading(bool show);
    RankingItem* CreateRankingItem(const RankEntry& rankEntry, bool isUserRank);
    void ClearRankingItems();
    static std::string FormatCountdown(std::chrono::seconds remaining);

    // Hands out the live vector, not a copy: iterators held by a caller break once rows are added
    // or cleared.
    const std::vector<engine::Ref<RankingItem>>& Items() const { return _rankingItems; }

private:
    void BindService();
    void UnbindService();
    void StartCountdownUpdate();
    void StopCountdownUpdate();
    void LoadRankingData();
    void StartSpawningRankingItems();
    void OnLoadingHideComplete();
    engine::Routine CountdownUpdateRoutine();
    engine::Routine HideLoadingAfterDelay(float seconds);
    engine::Routine SpawnRankingItemsRoutine();

    std::vector<engine::Ref<RankingItem>> _rankingItems;
    engine::Coroutine _countdownRoutine;
    engine::Coroutine _loadingRoutine;
    engine::Coroutine _itemSpawnRoutine;
    // The optional tells "no list received" apart from a received list that is empty.
    std::optional<std::vector<RankEntry>> _cachedTopRanks;
    uint64_t _topToken = 0, _userToken = 0, _countdownToken = 0, _hideToken = 0;
};

}  // namespace DRUV::Ranking
