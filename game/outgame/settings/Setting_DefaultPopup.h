#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::OutGame {

// The device-local settings kept in the preferences store (1 = on).
struct SettingPrefs {
    static constexpr const char* BgmEnabled = "BGMEnabled";
    static constexpr const char* SfxEnabled = "SFXEnabled";
    static constexpr const char* NotificationEnabled = "NotificationEnabled";
    static constexpr const char* VibrationEnabled = "VibrationEnabled";
    static constexpr const char* DarkModeEnabled = "DarkModeEnabled";
    static constexpr const char* SelectedLanguage = "SelectedLanguage";
    static constexpr float VolumeOn = 1.0f;
    static constexpr float VolumeOff = 0.0001f;

    // Any stored value other than 1 reads as off.
    static bool Read(const char* key, bool defaultOn);
    // Stores 1 or 0 and flushes the store.
    static void Write(const char* key, bool on);
    // Music and effect volumes from the flags, when the sound manager exists.
    static void ApplyBgm(bool on);
    static void ApplySfx(bool on);
};

// The lobby settings popup, opened under "UI_Setting_Default".
class Setting_DefaultPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupKey = "UI_Setting_Default";
    static constexpr const char* LanguagePopupKey = "UI_Setting_Language";

    engine::Ref<DRUV_table::Localization::BaseTextFont> _uidText;
    engine::Ref<DRUV_UI::UIButton> _uidCopyButton, _bgmButton, _sfxButton, _notificationButton, _vibrationButton, _languageButton,
        _accountLinkButton, _saveLoadButton, _termsButton, _privacyButton, _supportButton, _modeButton;

    void InitializeSettings();
    void InitializeButtons();
    void UpdateUI();
    void RefreshSettingsFromPlayerPrefs();
    static std::string GetUserUID();
    void OnUIDCopy();
    void OnBgmToggle();
    void OnSfxToggle();
    void OnNotificationToggle();
    void OnVibrationToggle();
    void OnLanguageSetting();
    void OnAccountLink();
    void OnSaveLoad() {}

    // The addresses of the terms-of-service and privacy-policy pages (build settings).
    static std::string TERMS_URL();
    static std::string PRIVACY_URL();

    void Start() override;
    void OnEnable() override;

    bool IsBgmOn() const { return _isBgmOn; }
    bool IsSfxOn() const { return _isSfxOn; }
    bool IsNotificationOn() const { return _isNotificationOn; }
    bool IsVibrationOn() const { return _isVibrationOn; }

private:
    bool _isBgmOn = true, _isSfxOn = true, _isNotificationOn = true, _isVibrationOn = true, _isDarkMode = false;
    bool _started = false;
};

}  // namespace Game::OutGame
