/*
 * Drives the settings and pause popup shown during a run. It loads the sound and vibration flags
 * from the same preferences as the lobby popup, and shows the kill count read from the run's
 * state. Leaving and restarting go through the run root when there is one, and otherwise load a
 * scene directly. Disabling the popup is what sets the game going again, whichever way it was
 * closed.
 */
#include "game/outgame/settings/Setting_InGamePopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/VibrationUtil.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InRunState.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame {

using Game::Core::IInGameRunRoot;

void Setting_InGamePopup::Start() {
    InitializeSettings();
    InitializeButtons();
    UpdateButtonUI();
    _started = true;
}

void Setting_InGamePopup::OnEnable() {
    UIPopupBase::OnEnable();
    // On the first enable Start has not yet run and will load the flags itself. The kill count
    // lies outside this check because it changes between openings and must be read each time.
    if (_started) {
        RefreshSettingsFromPlayerPrefs();
        UpdateButtonUI();
    }
    UpdateGameStatsUI();
}

void Setting_InGamePopup::OnDisable() {
    // The run root resumes its own run. Only without one is the time scale restored directly, to
    // the value given through SetPreviousTimeScale or 1 if none was given.
    if (IInGameRunRoot* root = IInGameRunRoot::Instance()) root->ResumeRun();
    else engine::Time::SetTimeScale(_prevTimeScale);
    UIPopupBase::OnDisable();
}

void Setting_InGamePopup::RefreshSettingsFromPlayerPrefs() {
    _isBgmOn = SettingPrefs::Read(SettingPrefs::BgmEnabled, true);
    _isSfxOn = SettingPrefs::Read(SettingPrefs::SfxEnabled, true);
    _isVibrationOn = SettingPrefs::Read(SettingPrefs::VibrationEnabled, true);
}

void Setting_InGamePopup::InitializeSettings() {
    // The flags must be read first, since the two volume calls below use them.
    RefreshSettingsFromPlayerPrefs();
    SettingPrefs::ApplyBgm(_isBgmOn);
    SettingPrefs::ApplySfx(_isSfxOn);
}

void Setting_InGamePopup::InitializeButtons() {
    // Unassigned buttons are skipped, so the popup also works with a layout that lacks some of
    // them.
    auto wire = [this](const engine::Ref<DRUV_UI::UIButton>& ref, void (Setting_InGamePopup::*handler)()) {
        if (DRUV_UI::UIButton* button = ref.get()) button->onClick.Add(this, [this, handler] { (this->*handler)(); });
    };
    wire(_bgmButton, &Setting_InGamePopup::OnBgmToggle);
    wire(_sfxButton, &Setting_InGamePopup::OnSfxToggle);
    wire(_vibrationButton, &Setting_InGamePopup::OnVibrationToggle);
    wire(_gameExitButton, &Setting_InGamePopup::OnGameExit);
    wire(_restartButton, &Setting_InGamePopup::OnRestart);
    InitializeExtraButtons();
}

void Setting_InGamePopup::InitializeExtraButtons() {
    if (DRUV_UI::UIButton* button = _statisticsButton.get()) button->onClick.Add(this, [this] { OnStatisticsButtonClick(); });
    if (DRUV_UI::UIButton* button = _replayTutorialButton.get()) button->onClick.Add(this, [this] { OnReplayTutorialButtonClick(); });
}

void Setting_InGamePopup::UpdateButtonUI() {
    // A covered button means off, hence the inverted flags.
    if (auto* b = _vibrationButton.get()) b->SetCover(!_isVibrationOn);
    if (auto* b = _bgmButton.get()) b->SetCover(!_isBgmOn);
    if (auto* b = _sfxButton.get()) b->SetCover(!_isSfxOn);
}

void Setting_InGamePopup::UpdateGameStatsUI() {
    // Stays 0 when there is no run root or no run state. A negative count is also shown as 0: -2
    // gives "0", 37 gives "37".
    int kills = 0;
    if (IInGameRunRoot* root = IInGameRunRoot::Instance())
        if (Game::Core::InRunState* state = root->RunState()) kills = std::max(0, state->MonstersKilledCount);
    if (auto* text = _killCountText.get()) text->SetDisplayText(std::to_string(kills));
}

void Setting_InGamePopup::OnBgmToggle() {
    _isBgmOn = !_isBgmOn;
    // Writing at once lets the lobby popup pick up the change the next time it reads the
    // preferences.
    SettingPrefs::Write(SettingPrefs::BgmEnabled, _isBgmOn);
    SettingPrefs::ApplyBgm(_isBgmOn);
    UpdateButtonUI();
}

void Setting_InGamePopup::OnSfxToggle() {
    _isSfxOn = !_isSfxOn;
    SettingPrefs::Write(SettingPrefs::SfxEnabled, _isSfxOn);
    SettingPrefs::ApplySfx(_isSfxOn);
    UpdateButtonUI();
}

void Setting_InGamePopup::OnVibrationToggle() {
    _isVibrationOn = !_isVibrationOn;
    SettingPrefs::Write(SettingPrefs::VibrationEnabled, _isVibrationOn);
    // The pulse is given only when vibration has just been switched on, as a sample of the
    // setting.
    if (_isVibrationOn) DRUV_System::VibrationUtil::VibrateLight();
    UpdateButtonUI();
}

void Setting_InGamePopup::OnGameExit() {
    Close();
    // With a run root the scene change is left to it, and the return keeps the direct load below
    // from running as well.
    if (IInGameRunRoot* root = IInGameRunRoot::Instance()) {
        root->ExitRunToScene(OutGameSceneName);
        return;
    }
    // The loading screen is requested before the scene load begins, and the load goes ahead
    // without a loading manager too.
    if (auto* loading = DRUV_UI::LoadingManager::Instance()) loading->ShowLoading();
    engine::SceneManager::LoadScene(OutGameSceneName);
}

void Setting_InGamePopup::OnRestart() {
    Close();
    if (IInGameRunRoot* root = IInGameRunRoot::Instance()) {
        root->RestartRun();
        return;
    }
    if (auto* loading = DRUV_UI::LoadingManager::Instance()) loading->ShowLoading();
    // Without a run root, restarting means loading the current scene again by its name.
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void Setting_InGamePopup::OnReplayTutorialButtonClick() {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    // Checked before Close, so a missing manager leaves this popup open rather than closing it
    // with nothing to follow.
    if (!popups) {
        engine::Log::Warning("[Setting_InGamePopup] PopupManager가 없어 튜토리얼을 열 수 없습니다.");
        return;
    }
    Close();
    // The popup's key and the name of its layout are separate constants here, so the path is built
    // from TemplateName and not from PopupKey.
    popups->OpenPopup<DRUV_UI::UI_TutorialPopup>(
        DRUV_UI::UI_TutorialPopup::PopupKey,
        DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::UI_TutorialPopup::TemplateName));
}

}  // namespace Game::OutGame
