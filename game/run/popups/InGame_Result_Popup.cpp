/*
 * Fills the end-of-run popup from a run's totals and offers the ways out of it. FromRunState
 * gathers the numbers, Open creates the popup and Configure copies them in, resets the per-opening
 * flags and stops running count-ups. The numbers and rewards then appear when the popup's
 * animation raises its two events, which start coroutines reading the values Configure stored.
 * While the popup is active, Update keeps the game paused. Leaving and restarting share one flag
 * so that a single request goes out, and a successful revive resumes the game before closing.
 */
#include "game/run/popups/InGame_Result_Popup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/StageData.h"
#include "game/data/catalogs/ingame/InGameRunResultRewardCatalog.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameManager.h"
#include "game/uikit/RewardNames.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ResourcePathTableIconHelper.h"
#include "game/uikit/Result_Reward_Item_Slot.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame {

using engine::StringUtil;

namespace {

// The id is trimmed before the lookup, so padding around it does not lose the row. A null
// bootstrap, a blank id or an absent data manager gives null, which callers treat as no stage
// data.
DRUV_table::Data::RowPtr<DRUV_table::Data::StageData> StageRow(const Core::InGameSessionBootstrap* bootstrap) {
    if (!bootstrap || StringUtil::IsNullOrWhiteSpace(bootstrap->StageStringId)) return nullptr;
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    return data ? data->GetDataByStringId<DRUV_table::Data::StageData>(StringUtil::Trim(bootstrap->StageStringId)) : nullptr;
}

// The bootstrap comes from the live InGameManager and is handed on as a shared pointer, so a
// caller that holds the result keeps it alive while reading the stage row.
std::shared_ptr<Core::InGameSessionBootstrap> SceneBootstrap() {
    InGameManager* root = InGameManager::Instance();
    return root ? root->SessionBootstrap() : nullptr;
}

}  // namespace

// Works without a run state or a stage row: counts fall back to 0, the stage to 1 and the rewards
// stay 0. Run coins left over from the run are reported apart from the coins granted for the
// stage.
RunResultPopupData RunResultPopupData::FromRunState(const Core::InRunState* runState, bool isVictory) {
    RunResultPopupData data;
    data.UnusedRunCoinAmount = runState ? std::max(0, runState->RunCoin) : 0;
    data.MonstersKilled = runState ? std::max(0, runState->MonstersKilledCount) : 0;
    data.StageIndex = 1;
    const auto bootstrap = SceneBootstrap();
    if (bootstrap && !StringUtil::IsNullOrWhiteSpace(bootstrap->StageStringId)) {
        // The lower bound of 1 covers an id from which no usable index is resolved.
        data.StageIndex = std::max(1, Catalogs::InGame::InGameStageBackgroundCatalog::ResolveStageIndexFromStringId(bootstrap->StageStringId));
        if (const auto row = StageRow(bootstrap.get())) {
            if (isVictory) {
                // The relic bonus goes through the coin service and applies to the victory coins
                // alone; victory gems and both defeat amounts are taken from the row as they are.
                data.RunCoinAmount = Services::InGameRunCoinService::GetStageClearCoinRewardWithRelicBonus(row->WinCoin, bootstrap.get());
                data.BonusGemAmount = row->WinGem;
            } else {
                data.RunCoinAmount = row->LoseCoin;
                data.BonusGemAmount = row->LoseGem;
            }
        }
    }
    // Integer division drops the remainder: 23 kills give 4 experience, and fewer than 5 give
    // none.
    data.EarnedExp = data.MonstersKilled / 5;
    data.IsVictory = isVictory;
    return data;
}

// Returns null when there is no popup manager or the popup could not be opened, so callers must
// check the result. Configure runs only on a popup that was really opened.
InGame_Result_Popup* InGame_Result_Popup::Open(const RunResultPopupData& data) {
    DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance();
    if (!manager) return nullptr;
    auto* popup = manager->OpenPopup<InGame_Result_Popup>(PopupResourceKey, DRUV_Data::CommonPreset::Format(PopupPathPattern, PopupResourceKey),
                                                          false);
    if (popup) popup->Configure(data);
    return popup;
}

// Makes the popup ready for one result and can run again on the same object. Negative amounts are
// clamped to 0 here, which lets the count-ups and reward slots rely on non-negative values.
void InGame_Result_Popup::Configure(const RunResultPopupData& data) {
    _isVictory = data.IsVictory;
    _monstersKilled = std::max(0, data.MonstersKilled);
    _unusedRunCoin = std::max(0, data.UnusedRunCoinAmount);
    _earnedExp = std::max(0, data.EarnedExp);
    _runCoinAmount = std::max(0, data.RunCoinAmount);
    _bonusGemAmount = std::max(0, data.BonusGemAmount);
    _stageIndex = data.StageIndex < 2 ? 1 : data.StageIndex;
    // Clearing these flags is what lets a newly configured popup accept one more leave or restart
    // and count its rewards afresh.
    _exitRequested = false;
    _coinRewardGranted = _gemRewardGranted = false;
    _coinRewardShown = _gemRewardShown = 0;
    // Count-ups of an earlier configuration are stopped before the labels go back to 0; otherwise
    // they would keep writing the old numbers over them.
    _statsRoutine.Stop();
    _rewardRoutine.Stop();

    if (auto* t = _titleText.get()) t->SetText(_isVictory ? "GameClear_Title" : "GameOver_Title");
    if (auto* t = _stageText.get()) {
        // The temporary shared pointer lives until the end of this statement, long enough for the
        // lookup. A missing row or blank stage name falls back to a label built from the stage
        // index.
        const auto row = StageRow(SceneBootstrap().get());
        if (row && !StringUtil::IsNullOrWhiteSpace(row->Stage_Name)) t->SetText(StringUtil::Trim(row->Stage_Name));
        else t->SetDisplayText(Catalogs::InGame::InGameRunResultRewardCatalog::FormatStageLabel(_stageIndex));
    }
    for (auto* t : {_killCountText.get(), _unusedRunCoinText.get(), _expCountText.get()})
        if (t) t->SetDisplayText("0");
    BindButtons();
    // Restart is offered after a defeat only.
    if (auto* b = _restartStageButton.get()) b->gameObject()->SetActive(!_isVictory);
    RefreshReviveButtons();
    HideRewardSlots();
}

// Old listeners go first, so configuring the popup twice does not make one click run its handler
// twice.
void InGame_Result_Popup::BindButtons() {
    UnbindButtons();
    if (auto* b = _goToOutGameButton.get()) _buttonTokens[0] = b->onClick.Add(this, [this] { OnGoToOutGameClicked(); });
    if (auto* b = _restartStageButton.get()) _buttonTokens[1] = b->onClick.Add(this, [this] { OnRestartStageClicked(); });
    if (auto* b = _rewardAdReviveButton.get()) _buttonTokens[2] = b->onClick.Add(this, [this] { OnRewardAdReviveClicked(); });
    if (auto* b = _relicReviveButton.get()) _buttonTokens[3] = b->onClick.Add(this, [this] { OnRelicReviveClicked(); });
}

// The array lists the buttons in the same order in which BindButtons fills the tokens. A button
// added to one must take the same position in the other, or a token would be removed from the
// wrong button. Token 0 means nothing is bound.
void InGame_Result_Popup::UnbindButtons() {
    const std::array<DRUV_UI::UIButton*, 4> buttons{_goToOutGameButton.get(), _restartStageButton.get(), _rewardAdReviveButton.get(),
                                                    _relicReviveButton.get()};
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && _buttonTokens[i]) buttons[i]->onClick.Remove(_buttonTokens[i]);
    _buttonTokens.fill(0);
}

void InGame_Result_Popup::RefreshReviveButtons() {
    InGameManager* root = InGameManager::Instance();
    // Including root in the flag lets the two conditions below short-circuit before they
    // dereference it. After a victory, or without a manager, both revive buttons are hidden.
    const bool defeat = !_isVictory && root;
    if (auto* b = _rewardAdReviveButton.get()) b->gameObject()->SetActive(defeat && root->CanOfferRewardAdRevive());
    if (auto* b = _relicReviveButton.get()) b->gameObject()->SetActive(defeat && root->CanOfferMetaRelicRevive());
}

void InGame_Result_Popup::HideRewardSlots() {
    for (const auto& slot : _rewardSlots)
        if (auto* s = slot.get()) s->gameObject()->SetActive(false);
}

void InGame_Result_Popup::Awake() {
    UIPopupBase::Awake();
    if (engine::AnimationPlayer* player = animator.get()) {
        // The handlers hold a Ref and look the popup up when the event fires, so an event that
        // arrives once the popup is gone does nothing.
        engine::Ref<InGame_Result_Popup> self(this);
        player->AddEventHandler("OnStatsAnimationStart", this, [self](const engine::AnimationEvent&) {
            if (InGame_Result_Popup* popup = self.get()) popup->OnStatsAnimationStart();
        });
        player->AddEventHandler("OnRewardAnimationStart", this, [self](const engine::AnimationEvent&) {
            if (InGame_Result_Popup* popup = self.get()) popup->OnRewardAnimationStart();
        });
    }
}

void InGame_Result_Popup::OnEnable() {
    _isPopupActive = true;
    _pauseGuardTimer = 0.0f;
    if (InGameManager* root = InGameManager::Instance()) root->PauseGame();
}

void InGame_Result_Popup::OnDisable() {
    _isPopupActive = false;
    _isReviving = false;
}

// Pauses the game again if something else has set the time scale running while the result is
// shown. The check runs about every 0.2 seconds and uses unscaled time, because scaled time stands
// still during the pause. It is skipped during a revive, which resumes the game on purpose.
void InGame_Result_Popup::Update() {
    if (!_isPopupActive || _isReviving) return;
    _pauseGuardTimer += engine::Time::unscaledDeltaTime();
    if (_pauseGuardTimer < PauseGuardInterval) return;
    _pauseGuardTimer = 0.0f;
    if (engine::Time::timeScale() != 0.0f)
        if (InGameManager* root = InGameManager::Instance()) root->PauseGame();
}

// The button listeners capture this popup by pointer, so they are removed before the base class
// tears it down.
void InGame_Result_Popup::Teardown() {
    UnbindButtons();
    UIPopupBase::Teardown();
}

void InGame_Result_Popup::OnStatsAnimationStart() {
    // A repeated animation event restarts the count rather than running two that write to the same
    // labels.
    _statsRoutine.Stop();
    _statsRoutine = StartCoroutine(CountStatsRoutine());
}

// Counts a label from 0 to the target in StatCountSeconds of unscaled time, so it moves while the
// game is paused. The label is looked up again every frame because it may disappear between
// frames.
engine::Routine InGame_Result_Popup::CountUp(engine::Ref<DRUV_table::Localization::BaseTextFont> text, int to) {
    if (!text) co_return;
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float t = std::clamp(elapsed / StatCountSeconds, 0.0f, 1.0f);
        // Cubic ease-out, fast at first and slow at the end. Halfway through, t = 0.5 gives 1 -
        // 0.125 = 0.875, so a target of 40 already reads 35.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        auto* label = text.get();
        if (!label) co_return;
        // The last step writes the exact target, leaving no rounding from the eased value.
        if (elapsed >= StatCountSeconds) {
            label->SetDisplayText(std::to_string(to));
            co_return;
        }
        label->SetDisplayText(std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(to) * eased))));
        co_await engine::NextFrame{};
    }
}

// Awaiting the counts one after another makes kills, leftover coins and experience run in turn,
// about one second apiece. A missing label ends its own count at once and the next begins.
engine::Routine InGame_Result_Popup::CountStatsRoutine() {
    co_await CountUp(_killCountText, _monstersKilled);
    co_await CountUp(_unusedRunCoinText, _unusedRunCoin);
    co_await CountUp(_expCountText, _earnedExp);
}

void InGame_Result_Popup::OnRewardAnimationStart() {
    _rewardRoutine.Stop();
    _rewardRoutine = StartCoroutine(ShowRewardsRoutine());
}

// Returns false for a missing slot or an amount of 0 or less, and the caller then leaves the slot
// hidden. Without a sprite from the resource table, the slot is given the key itself to find an
// atlas image, and no name is set.
bool InGame_Result_Popup::FillRewardSlot(UI::Result_Reward_Item_Slot* slot, const char* resourceKey, int amount) {
    if (!slot || amount <= 0) return false;
    if (auto sprite = ResourcePathTableIconHelper::TryGetSprite(resourceKey)) {
        slot->SetRewardItem(sprite, amount);
        // The resource's name from its row, as the reward popups name what they grant.
        DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable> row;
        if (ResourcePathTableIconHelper::TryGetRow(resourceKey, row) && row) slot->SetRewardName(DRUV_UI::RewardNames::NameOf(row->IconPath));
    } else {
        slot->SetRewardItemFromAtlas("", resourceKey, amount);
    }
    return true;
}

engine::Routine InGame_Result_Popup::ShowRewardsRoutine() {
    HideRewardSlots();
    // Index of the slot for the gems. They take the second slot when coins were shown and the
    // first when there were none, so no gap is left.
    size_t next = 0;
    // Each reward is handed to its slot once per configuration, even when the sequence is cut
    // short by a close and started again.
    if (_runCoinAmount > 0 && !_rewardSlots.empty() && _rewardSlots[0]) {
        UI::Result_Reward_Item_Slot* slot = _rewardSlots[0].get();
        if (FillRewardSlot(slot, ResourcePathCoin, _runCoinAmount)) {
            if (!_coinRewardGranted) ++_coinRewardShown;
            _coinRewardGranted = true;
            slot->gameObject()->SetActive(true);
            slot->PlayShow();
        }
        // Realtime wait, since the game is paused and a scaled one would not end.
        co_await engine::WaitForSecondsRealtime(RewardGapSeconds);
        next = 1;
    }
    if (_bonusGemAmount > 0 && next < _rewardSlots.size() && _rewardSlots[next]) {
        UI::Result_Reward_Item_Slot* slot = _rewardSlots[next].get();
        if (FillRewardSlot(slot, ResourcePathGem, _bonusGemAmount)) {
            if (!_gemRewardGranted) ++_gemRewardShown;
            _gemRewardGranted = true;
            slot->gameObject()->SetActive(true);
            slot->PlayShow();
        }
    }
}

void InGame_Result_Popup::OnGoToOutGameClicked() {
    InGameManager* root = InGameManager::Instance();
    if (!root || _exitRequested) return;
    // Set before the call, so a second click on leave or restart is ignored even while the manager
    // is still working. Closing is left to the callback.
    _exitRequested = true;
    engine::Ref<InGame_Result_Popup> self(this);
    // Passes the amounts stored by Configure, so what is finalized matches what the popup
    // displayed.
    root->FinalizeRunResultAndExitToOutGame(_runCoinAmount, _bonusGemAmount, _monstersKilled, _earnedExp, _isVictory, [self] {
        if (InGame_Result_Popup* popup = self.get()) popup->Close();
    });
}

void InGame_Result_Popup::OnRestartStageClicked() {
    InGameManager* root = InGameManager::Instance();
    if (!root || _exitRequested) return;
    _exitRequested = true;
    engine::Ref<InGame_Result_Popup> self(this);
    root->RequestRestartGame([self] {
        if (InGame_Result_Popup* popup = self.get()) popup->Close();
    });
}

void InGame_Result_Popup::OnRewardAdReviveClicked() {
    InGameManager* root = InGameManager::Instance();
    if (root) AfterRevive(root->TryReviveRunAfterDefeat(false));
}

void InGame_Result_Popup::OnRelicReviveClicked() {
    InGameManager* root = InGameManager::Instance();
    if (root) AfterRevive(root->TryReviveRunAfterDefeat(true));
}

// A refused revive leaves the popup open with its buttons usable. On success the flag is raised
// before the game resumes, because Update would otherwise see a running time scale and pause it
// again.
void InGame_Result_Popup::AfterRevive(bool revived) {
    if (!revived) return;
    _isReviving = true;
    if (InGameManager* root = InGameManager::Instance()) root->ResumeGame();
    Close();
}

}  // namespace Game::InGame
