/*
 * Declares the result popup and the plain data it is opened with. Callers build
 * RunResultPopupData, pass it to the static Open and leave the rest to animation events and button
 * clicks. The popup works on its own clamped copy of the values, so later changes to the data have
 * no effect on it.
 */
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}
namespace Game::InGame::UI {
class Result_Reward_Item_Slot;
}
namespace Game::Core {
class InRunState;
}

namespace Game::InGame {

// What the result popup shows of a finished run.
struct RunResultPopupData {
    bool IsVictory = false;
    int StageIndex = 1;
    int MonstersKilled = 0;
    int UnusedRunCoinAmount = 0;
    int EarnedExp = 0;
    int RunCoinAmount = 0;
    int BonusGemAmount = 0;

    // Accepts a null run state; the stage and its rewards are read from the current session rather
    // than from the run state.
    static RunResultPopupData FromRunState(const Core::InRunState* runState, bool isVictory);
};

// The end of every run: victory or defeat, the stage, the counted-up kills, leftover run coins and
// experience, the stage rewards, and the ways out (lobby, restart, revive by ad or relic).
class InGame_Result_Popup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "Ingame_Result";
    static constexpr const char* PopupPathPattern = "Prefabs/01_UI/Popup/00_InGame/{0}";
    static constexpr const char* ResourcePathCoin = "Coin";
    static constexpr const char* ResourcePathGem = "Gem";
    // Seconds of unscaled time between two checks that the game is still paused.
    static constexpr float PauseGuardInterval = 0.2f;
    // Length of one count-up. The three run in sequence, so the whole takes about three seconds.
    static constexpr float StatCountSeconds = 1.0f;
    static constexpr float RewardGapSeconds = 0.3f;

    engine::Ref<DRUV_table::Localization::BaseTextFont> _titleText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _stageText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _killCountText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _unusedRunCoinText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _expCountText;
    engine::Ref<DRUV_UI::UIButton> _goToOutGameButton;
    engine::Ref<DRUV_UI::UIButton> _restartStageButton;
    engine::Ref<DRUV_UI::UIButton> _rewardAdReviveButton;
    engine::Ref<DRUV_UI::UIButton> _relicReviveButton;
    // Filled from the front: coins first, then gems in the next free slot. With a single slot,
    // gems appear only if there are no coins.
    std::vector<engine::Ref<UI::Result_Reward_Item_Slot>> _rewardSlots;

    static InGame_Result_Popup* Open(const RunResultPopupData& data);

    void OnStatsAnimationStart();
    void OnRewardAnimationStart();
    void OnGoToOutGameClicked();
    void OnRestartStageClicked();
    void OnRewardAdReviveClicked();
    void OnRelicReviveClicked();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Teardown() override;

    // How many times each reward was handed to a slot since the popup was configured.
    int CoinRewardShownCount() const { return _coinRewardShown; }
    int GemRewardShownCount() const { return _gemRewardShown; }

private:
    void Configure(const RunResultPopupData& data);
    void BindButtons();
    void UnbindButtons();
    void RefreshReviveButtons();
    void HideRewardSlots();
    // Returns whether the slot was filled; showing it is the caller's job.
    bool FillRewardSlot(UI::Result_Reward_Item_Slot* slot, const char* resourceKey, int amount);
    void AfterRevive(bool revived);
    engine::Routine CountStatsRoutine();
    engine::Routine ShowRewardsRoutine();
    // Static, and takes the label as a Ref, so the coroutine depends on the label's lifetime and
    // not on members of the popup.
    static engine::Routine CountUp(engine::Ref<DRUV_table::Localization::BaseTextFont> text, int to);

    bool _isVictory = false;
    int _monstersKilled = 0;
    int _unusedRunCoin = 0;
    int _earnedExp = 0;
    int _runCoinAmount = 0;
    int _bonusGemAmount = 0;
    int _stageIndex = 1;
    bool _isPopupActive = false;
    // Holds off the pause guard from a successful revive until the popup is disabled.
    bool _isReviving = false;
    float _pauseGuardTimer = 0.0f;
    bool _exitRequested = false;  // leave or restart asked once per opening
    // Guards the shown counters, so replaying the reward animation does not raise them above 1.
    bool _coinRewardGranted = false;
    bool _gemRewardGranted = false;
    int _coinRewardShown = 0;
    int _gemRewardShown = 0;
    // Handles are kept so that a new start or a new configuration can stop the running sequence.
    engine::Coroutine _statsRoutine;
    engine::Coroutine _rewardRoutine;
    // In order: lobby, restart, ad revive, relic revive. Zero marks a button without a listener.
    std::array<engine::Event<>::Token, 4> _buttonTokens{};
};

}  // namespace Game::InGame
