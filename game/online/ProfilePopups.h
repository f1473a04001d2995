/*
 * Declares the profile popup, the two popups opened from it and the slot component that the icon
 * picker is built from. The popups hand results back through std::function callbacks: the nickname
 * popup takes one that receives the new name, and the picker takes one without arguments. Inside
 * the picker, a slot reports a click by passing itself to the callback it was given. View objects
 * are held as engine::Ref, which can be empty, so a caller tests get() before using one.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/HeroData.h"
#include "game/data/ITableData.h"
#include "game/online/UserProfileData.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
// Forward declarations are enough because the members hold these types through engine::Ref or a
// plain pointer; a source that calls into them includes the full headers.
class Image;
class InputField;
class Slider;
class Transform;
struct Template;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}

namespace DRUV::Profile {

class UserProfileManager;

// The profile popup "UI_Profile": nickname, portrait, level and experience, and three statistics;
// its buttons open the nickname popup and the icon picker.
class UserProfileUI : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* NicknamePopupName = "UI_Profile_Nickname";
    static constexpr const char* IconPopupName = "UI_Profile_Icon";

    engine::Ref<DRUV_UI::UIButton> _nicknameButton;
    engine::Ref<DRUV_UI::UIButton> _profileIconButton;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nicknameDisplayText;
    engine::Ref<engine::Image> _profileIconImage;
    engine::Ref<DRUV_Animation::SpriteSequenceDrawer> _profileIconSequenceDrawer;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _userLevelText;
    engine::Ref<engine::Slider> _expSlider;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _expText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _playCountText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _clearCountText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _playTimeText;

    void Start() override;
    // Every later opening counts the play time up to now, which refreshes the view.
    void OnEnable() override;
    void Teardown() override;
    void InitializeUI();
    void LoadProfileData();
    void UpdateUI();
    void UpdateExpUI();
    void UpdateProfileIcon();
    void UpdateStatisticsUI();
    // Takes a total in seconds, not milliseconds, and being static it can be called without an
    // open popup.
    static std::string FormatPlayTime(int64_t totalSeconds);
    void OpenNicknamePopup();
    void OnNicknameConfirmed(const std::string& newNickname);
    void OpenProfileIconPopup();
    void ShowError(const std::string& message);
    void OnProfileUpdated(const UserProfileData& profileData);
    void OnProfileError(const std::string& errorMessage);

    // The optional is empty as long as no profile is held, so test it before dereferencing.
    const std::optional<UserProfileData>& CurrentProfile() const { return _currentProfile; }

private:
    engine::Ref<UserProfileManager> _profileManager;
    std::optional<UserProfileData> _currentProfile;
    uint64_t _updatedToken = 0, _errorToken = 0;
};

// The nickname popup "UI_Profile_Nickname": letters and digits only, 2 to 12 of them, one
// accepted change per 24 hours on this device.
class Contents_Nickname : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PROFILE_LAST_CHANGE_TS_KEY = "profile_last_change_ts";
    // 24 * 60 * 60 = 86400. A timestamp measured against it has to be in seconds too; a difference
    // in milliseconds would pass the limit after about 86 seconds.
    static constexpr int64_t CooldownSeconds = 86400;

    engine::Ref<engine::InputField> _nicknameInputField;
    engine::Ref<DRUV_UI::UIButton> _confirmButton;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nicknameNoticeText;
    // Both limits are ordinary members, not constants, so they can differ from one popup instance
    // to another.
    int32_t _minLength = 2;
    int32_t _maxLength = 12;

    void Open(std::function<void()> onClosed) override;
    void Teardown() override;
    void InitializePopup();
    // The callback has the same signature as UserProfileUI::OnNicknameConfirmed, so the two must
    // change together if more than the name is to be passed.
    void Initialize(const std::string& currentNickname, std::function<void(const std::string&)> onConfirmCallback);
    void OnNicknameChanged(const std::string& value);
    void OnNicknameEndEdit(const std::string& value);
    // The character to insert, or '\0' to drop it: ASCII letters and digits only.
    static char OnValidateInput(const std::string& text, int charIndex, char addedChar);
    void ValidateNickname(const std::string& nickname);
    void ShowNotice(const std::string& message);
    void HideNotice();
    void CheckForChanges();
    void SetConfirmButtonState(bool enabled);
    void OnConfirmClick();

    // Starts false, so a popup that has not validated anything yet does not count as valid.
    bool IsValid() const { return _isValid; }
    const std::string& NoticeKey() const { return _noticeKey; }

private:
    void RemoveListeners();

    std::function<void(const std::string&)> _onConfirm;
    std::string _originalNickname;
    bool _isValid = false;
    std::string _noticeKey;
    bool _filtering = false;
    uint64_t _confirmToken = 0, _changedToken = 0, _endToken = 0;
};

// Declared ahead of its definition because the picker's references and click handler name it
// first.
class Profile_IconSlot;

// The icon picker "UI_Profile_Icon": every hero by id, owned ones choosable.
class Contents_ProfileIcon : public DRUV_UI::UIPopupBase {
public:
    engine::Ref<engine::Transform> _iconSlotParent;
    // A plain pointer, unlike the references around it: it does not keep the template alive, so
    // whoever sets it must make sure the template outlives its use here. Null until set.
    const engine::Template* _iconSlotTemplate = nullptr;
    engine::Ref<DRUV_UI::UIButton> _confirmButton;

    void Open(std::function<void()> onClosed) override;
    void Teardown() override;
    // Room for one callback: a second call replaces the first, and passing an empty function
    // removes it.
    void SetOnProfileIconSaved(std::function<void()> callback) { _onProfileIconSaved = std::move(callback); }
    void InitializePopup();
    void LoadCurrentProfileIcon();
    void CreateIconSlots();
    void ClearIconSlots();
    void OnIconSlotClick(Profile_IconSlot* slot);
    void CheckForChanges();
    void SetConfirmButtonState(bool enabled);
    void OnConfirmClick();

    // Gives the live list, not a copy, so iterators into it do not survive a rebuild of the slots.
    const std::vector<engine::Ref<Profile_IconSlot>>& Slots() const { return _iconSlots; }
    // Null while nothing is selected.
    Profile_IconSlot* SelectedSlot() const { return _selectedSlot.get(); }
    bool HasChanges() const { return _hasChanges; }

private:
    std::vector<engine::Ref<Profile_IconSlot>> _iconSlots;
    engine::Ref<Profile_IconSlot> _selectedSlot;
    std::string _currentProfileIcon;
    std::string _originalProfileIcon;
    bool _hasChanges = false;
    std::function<void()> _onProfileIconSaved;
    uint64_t _confirmToken = 0;
};

// One hero of the icon picker; locked heroes are grey and answer with a toast.
class Profile_IconSlot : public engine::Component {
public:
    static constexpr const char* ToastLockedHero = "Toast_Profile_NoneHero";

    engine::Ref<DRUV_UI::UIButton> _iconButton;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<DRUV_Animation::SpriteSequenceDrawer> _heroSequenceDrawer;

    // The callback receives the slot itself, which matches Contents_ProfileIcon::OnIconSlotClick
    // and lets one handler serve many slots.
    void Initialize(DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> heroData, bool isSelected,
                    std::function<void(Profile_IconSlot*)> onClick);
    bool IsUnlocked() const { return _isUnlocked; }
    void SetSelected(bool selected);
    bool IsSelected() const { return _selected; }
    std::string GetHeroStringId() const;
    void UpdateIconImage();
    void ApplyUnlockVisual();
    void OnIconButtonClick();

private:
    DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> _heroData;
    // Locked is the starting state, so a slot without hero data does not pass for an owned hero.
    bool _isUnlocked = false;
    bool _selected = false;
    std::function<void(Profile_IconSlot*)> _onClickCallback;
};

}  // namespace DRUV::Profile
