/*
 * Runs the lobby settings popup: switches for sound, notifications and vibration, plus buttons for
 * language, account, support and the legal pages. The preferences store holds the lasting values,
 * and the popup's flags are a working copy from which the button covers are drawn. Start loads the
 * flags, applies the volumes and wires the buttons; later enables only reload and redraw. Each
 * switch flips its flag, writes it to the store and then refreshes the covers. The SettingPrefs
 * helpers are also used by the in-run settings and language popups, so they share the same keys.
 */
#include "game/outgame/settings/Setting_DefaultPopup.h"

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/VibrationUtil.h"
#include "game/online/AccountPopups.h"
#include "game/outgame/services/CustomerSupportMail.h"
#include "game/outgame/services/OutGameServiceSettings.h"
#include "game/outgame/settings/Setting_LanguagePopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame {

using DRUV_Data::CommonPreset;

// A key that was never stored yields the default as 1 or 0, so the comparison returns defaultOn
// unchanged.
bool SettingPrefs::Read(const char* key, bool defaultOn) { return engine::Prefs::GetInt(key, defaultOn ? 1 : 0) == 1; }

void SettingPrefs::Write(const char* key, bool on) {
    engine::Prefs::SetInt(key, on ? 1 : 0);
    engine::Prefs::Save();
}

void SettingPrefs::ApplyBgm(bool on) {
    // Off sets the volume to 0.0001 rather than 0. Without a sound manager nothing is applied, but
    // the stored flag remains and is applied when a settings popup next starts.
    if (auto* sound = DRUV_System::SoundManager::Instance()) sound->SetBGMVolume(on ? VolumeOn : VolumeOff);
}

void SettingPrefs::ApplySfx(bool on) {
    if (auto* sound = DRUV_System::SoundManager::Instance()) sound->SetSFXVolume(on ? VolumeOn : VolumeOff);
}

// Looked up on each call, so a tap on the button uses the address configured at that moment.
std::string Setting_DefaultPopup::TERMS_URL() { return OutGameServiceSettings::Instance().termsUrl; }
std::string Setting_DefaultPopup::PRIVACY_URL() { return OutGameServiceSettings::Instance().privacyUrl; }

void Setting_DefaultPopup::Start() {
    // The flags must be loaded before UpdateUI draws from them. _started is set last, so an enable
    // that comes before this point does not redraw from unloaded flags.
    InitializeSettings();
    InitializeButtons();
    UpdateUI();
    _started = true;
}

void Setting_DefaultPopup::OnEnable() {
    UIPopupBase::OnEnable();
    if (!_started) return;  // the first frame reads the settings itself
    // The in-run popup writes the same keys, so flags kept from an earlier opening may be out of
    // date. Volumes are not applied again here, because each sound switch applies its own change
    // at once.
    RefreshSettingsFromPlayerPrefs();
    UpdateUI();
}

void Setting_DefaultPopup::RefreshSettingsFromPlayerPrefs() {
    _isBgmOn = SettingPrefs::Read(SettingPrefs::BgmEnabled, true);
    _isSfxOn = SettingPrefs::Read(SettingPrefs::SfxEnabled, true);
    _isNotificationOn = SettingPrefs::Read(SettingPrefs::NotificationEnabled, true);
    _isVibrationOn = SettingPrefs::Read(SettingPrefs::VibrationEnabled, true);
    // Dark mode is the one switch here that is off when nothing has been stored.
    _isDarkMode = SettingPrefs::Read(SettingPrefs::DarkModeEnabled, false);
}

void Setting_DefaultPopup::InitializeSettings() {
    RefreshSettingsFromPlayerPrefs();
    SettingPrefs::ApplyBgm(_isBgmOn);
    SettingPrefs::ApplySfx(_isSfxOn);
}

void Setting_DefaultPopup::InitializeButtons() {
    // Binds a member function to a button's click and skips a button that is not assigned, so a
    // layout may leave some out.
    auto wire = [this](const engine::Ref<DRUV_UI::UIButton>& ref, void (Setting_DefaultPopup::*handler)()) {
        if (DRUV_UI::UIButton* button = ref.get()) button->onClick.Add(this, [this, handler] { (this->*handler)(); });
    };
    wire(_uidCopyButton, &Setting_DefaultPopup::OnUIDCopy);
    wire(_bgmButton, &Setting_DefaultPopup::OnBgmToggle);
    wire(_sfxButton, &Setting_DefaultPopup::OnSfxToggle);
    wire(_notificationButton, &Setting_DefaultPopup::OnNotificationToggle);
    wire(_vibrationButton, &Setting_DefaultPopup::OnVibrationToggle);
    wire(_languageButton, &Setting_DefaultPopup::OnLanguageSetting);
    wire(_saveLoadButton, &Setting_DefaultPopup::OnSaveLoad);
    wire(_accountLinkButton, &Setting_DefaultPopup::OnAccountLink);
    // These three handlers capture nothing, as they call static functions and need no popup state.
    if (DRUV_UI::UIButton* button = _termsButton.get()) button->onClick.Add(this, [] { engine::Application::OpenURL(TERMS_URL()); });
    if (DRUV_UI::UIButton* button = _privacyButton.get()) button->onClick.Add(this, [] { engine::Application::OpenURL(PRIVACY_URL()); });
    if (DRUV_UI::UIButton* button = _supportButton.get()) button->onClick.Add(this, [] { CustomerSupportMail::OpenInquiryMail(); });
}

std::string Setting_DefaultPopup::GetUserUID() { return CustomerSupportMail::ResolvePlayerId(); }

void Setting_DefaultPopup::UpdateUI() {
    if (auto* text = _uidText.get()) text->SetDisplayText("UID: " + CustomerSupportMail::ResolvePlayerId());
    // The cover marks the off state, so each flag is inverted: vibration on gives SetCover(false).
    if (auto* b = _vibrationButton.get()) b->SetCover(!_isVibrationOn);
    if (auto* b = _bgmButton.get()) b->SetCover(!_isBgmOn);
    if (auto* b = _sfxButton.get()) b->SetCover(!_isSfxOn);
    if (auto* b = _notificationButton.get()) b->SetCover(!_isNotificationOn);
    if (auto* b = _modeButton.get()) b->SetCover(!_isDarkMode);
}

void Setting_DefaultPopup::OnBgmToggle() {
    _isBgmOn = !_isBgmOn;
    // The new value is stored before it is applied, so the choice is kept even when there is no
    // sound manager to receive it.
    SettingPrefs::Write(SettingPrefs::BgmEnabled, _isBgmOn);
    SettingPrefs::ApplyBgm(_isBgmOn);
    UpdateUI();
}

void Setting_DefaultPopup::OnSfxToggle() {
    _isSfxOn = !_isSfxOn;
    SettingPrefs::Write(SettingPrefs::SfxEnabled, _isSfxOn);
    SettingPrefs::ApplySfx(_isSfxOn);
    UpdateUI();
}

void Setting_DefaultPopup::OnNotificationToggle() {
    _isNotificationOn = !_isNotificationOn;
    // There is no apply step as with the sound switches; this handler only stores the flag and
    // redraws.
    SettingPrefs::Write(SettingPrefs::NotificationEnabled, _isNotificationOn);
    UpdateUI();
}

void Setting_DefaultPopup::OnVibrationToggle() {
    _isVibrationOn = !_isVibrationOn;
    SettingPrefs::Write(SettingPrefs::VibrationEnabled, _isVibrationOn);
    // A short pulse confirms switching on, and switching off stays silent. It follows the write,
    // so code that reads the preference already finds it on.
    if (_isVibrationOn) DRUV_System::VibrationUtil::VibrateLight();
    UpdateUI();
}

void Setting_DefaultPopup::OnUIDCopy() {
    // Copies the bare id, without the "UID: " prefix that the label shows.
    engine::Clipboard::SetText(CustomerSupportMail::ResolvePlayerId());
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
        popups->ShowToast("Toast_Setting_UID_Copy", "", 1.0f, true);
}

void Setting_DefaultPopup::OnLanguageSetting() {
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
        popups->OpenPopup<::OutGame::Setting_LanguagePopup>(LanguagePopupKey, CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, LanguagePopupKey));
}

void Setting_DefaultPopup::OnAccountLink() {
    using Game::Account::Account_LinkPopup;
    // Without a popup manager the tap does nothing.
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
        popups->OpenPopup<Account_LinkPopup>(Account_LinkPopup::PopupName,
                                             CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Account_LinkPopup::PopupName));
}

}  // namespace Game::OutGame
