/*
 * Declares the in-run settings popup, which is both a regular popup and an implementation of the
 * in-game settings interface. Through that interface the opener can hand over the earlier time
 * scale, which the popup keeps until it is disabled.
 */
#pragma once
#include "engine/core/Object.h"
#include "game/uikit/IInGameSettingPopup.h"
#include "game/uikit/UIPopupBase.h"

namespace DRUV_table::Localization {
// A forward declaration is enough, as this header only holds a Ref to the type; the source file
// includes the full definition.
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::OutGame {

// The in-run settings and pause popup "UI_Setting_Ingame": music, effects and vibration, the
// run's kill count, leave, restart and replay the tutorial. Closing it resumes the run.
class Setting_InGamePopup : public DRUV_UI::UIPopupBase, public DRUV_UI::IInGameSettingPopup {
public:
    // Taken from the interface, so the two keys cannot drift apart.
    static constexpr const char* PopupKey = DRUV_UI::IInGameSettingPopup::PopupKey;
    static constexpr const char* OutGameSceneName = "OutGame";

    engine::Ref<DRUV_UI::UIButton> _bgmButton, _sfxButton, _vibrationButton, _gameExitButton, _restartButton;
    // Used by OnDisable only when no run root exists; 1 is the value restored if nobody sets it.
    float _prevTimeScale = 1.0f;
    engine::Ref<DRUV_UI::UIButton> _statisticsButton, _replayTutorialButton;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _killCountText;

    void InitializeSettings();
    void InitializeButtons();
    void InitializeExtraButtons();
    void UpdateButtonUI();
    void RefreshSettingsFromPlayerPrefs();
    void UpdateGameStatsUI();
    void OnEnableExtra() { UpdateGameStatsUI(); }
    void SetPreviousTimeScale(float timeScale) override { _prevTimeScale = timeScale; }
    void Close() override { UIPopupBase::Close(); }
    void OnBgmToggle();
    void OnSfxToggle();
    void OnVibrationToggle();
    void OnGameExit();
    void OnRestart();
    void OnStatisticsButtonClick() {}
    void OnReplayTutorialButtonClick();

    bool IsBgmOn() const { return _isBgmOn; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // These match the defaults used when reading the preferences, and hold until Start loads the
    // stored values.
    bool _isBgmOn = true, _isSfxOn = true, _isVibrationOn = true;
    // Set at the end of Start; until then OnEnable leaves the flags and covers alone.
    bool _started = false;
};

}  // namespace Game::OutGame
