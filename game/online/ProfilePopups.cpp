/*
 * Runs the profile popup and the two popups it opens, one to change the nickname and one to pick
 * the icon. The profile popup loads a UserProfileData copy asynchronously for the nickname and
 * reads level, experience, icon and statistics from GameDatabaseHelper at each refresh. The child
 * popups write their result to GameDatabaseHelper first and then call back into the profile popup,
 * which redraws. Callbacks that may outlive a popup hold a Ref and check it before use; listener
 * tokens are kept so that Teardown can remove the handlers.
 */
#include "game/online/ProfilePopups.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/online/OnlineUi.h"
#include "game/online/ProfileIconPortrait.h"
#include "game/online/RankingManager.h"
#include "game/online/UserProfileManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/ProfileIconUtil.h"
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "game/uikit/UIButton.h"

namespace DRUV::Profile {
namespace {

using DRUV_table::Localization::BaseTextFont;
using DRUV_table::Locale::DLocalization;
using Tavek_Data::GameDatabaseHelper;

void Toast(const std::string& key) {
    if (auto* popups = DRUV_UI::PopupManager::Instance()) popups->ShowToast(key, "", 1.0f, true);
}

// Shows a ready-made value, not a key, and then sets the font for the current language.
void ShowText(BaseTextFont* text, const std::string& value) {
    if (!text) return;
    text->SetDisplayText(value);
    text->SetFont(DLocalization::CurrentLanguage());
}

std::string PopupPath(const char* name) { return DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, name); }

bool IsAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

// ---- profile popup ----

void UserProfileUI::Start() {
    // The buttons are hooked up before the load starts, so they work while it is pending;
    // OpenNicknamePopup copes with a profile that has not arrived yet.
    InitializeUI();
    LoadProfileData();
}

void UserProfileUI::OnEnable() {
    UIPopupBase::OnEnable();
    // _profileManager is filled in by LoadProfileData, so an enable that comes before it skips the
    // flush.
    if (UserProfileManager* manager = _profileManager.get()) manager->FlushPlayTime();
}

void UserProfileUI::InitializeUI() {
    if (auto* b = _nicknameButton.get()) b->onClick.Add(this, [this] { OpenNicknamePopup(); });
    if (auto* b = _profileIconButton.get()) b->onClick.Add(this, [this] { OpenProfileIconPopup(); });
}

void UserProfileUI::LoadProfileData() {
    UserProfileManager* manager = UserProfileManager::Instance();
    _profileManager = manager;
    if (!manager) {
        engine::Log::Error("[UserProfileUI] UserProfileManager가 없습니다.");
        return;
    }
    // The load can finish after the popup is gone; the continuation and both handlers below go
    // through this Ref and do nothing once it is empty.
    engine::Ref<UserProfileUI> self(this);
    manager->LoadProfileAsync().ContinueWith([self](const engine::Task<UserProfileData>& done) {
        UserProfileUI* ui = self.get();
        if (!ui) return;
        if (!done.IsCompletedSuccessfully()) {
            engine::Log::Error("[UserProfileUI] 프로필 로드 실패: " + done.Error());
            Toast("프로필 로드에 실패했습니다.");
            return;
        }
        ui->_currentProfile = done.Result();
        ui->UpdateUI();
        if (auto* m = ui->_profileManager.get()) {
            // Subscribes once a load has succeeded and the first refresh is done. The tokens are
            // what Teardown hands back to remove the handlers.
            ui->_updatedToken = m->OnProfileUpdated.Add(ui, [self](const UserProfileData& p) {
                if (auto* u = self.get()) u->OnProfileUpdated(p);
            });
            ui->_errorToken = m->OnProfileError.Add(ui, [self](const std::string& e) {
                if (auto* u = self.get()) u->OnProfileError(e);
            });
        }
    });
}

void UserProfileUI::UpdateUI() {
    // Nothing is drawn until a profile is known, not even the values that do not come from it.
    if (!_currentProfile) return;
    // Nickname as typed: never read as markup.
    Game::Online::OnlineUi::ShowPlainText(_nicknameDisplayText.get(), _currentProfile->Nickname);
    // ShowPlainText sets no font, so the nickname needs the step that ShowText does for the other
    // labels.
    if (auto* t = _nicknameDisplayText.get()) t->SetFont(DLocalization::CurrentLanguage());
    ShowText(_userLevelText.get(), std::to_string(GameDatabaseHelper::GetUserLevel()));
    UpdateExpUI();
    UpdateProfileIcon();
    UpdateStatisticsUI();
}

void UserProfileUI::UpdateExpUI() {
    const int exp = GameDatabaseHelper::GetCurrentExp();
    const int needed = GameDatabaseHelper::GetRequiredExpForNextLevel();
    // The cast comes before the division, so 30 of 120 gives 0.25 and not an integer 0. A
    // requirement of zero or less shows an empty bar instead of dividing by it.
    if (auto* slider = _expSlider.get()) slider->SetValueWithoutNotify(needed > 0 ? static_cast<float>(exp) / needed : 0.0f);
    ShowText(_expText.get(), "EXP " + std::to_string(exp) + "/" + std::to_string(needed));
}

void UserProfileUI::UpdateProfileIcon() {
    // The drawer goes in and out by reference: the known one is passed in, and whichever one comes
    // back is kept for the next refresh.
    DRUV_Animation::SpriteSequenceDrawer* drawer = _profileIconSequenceDrawer.get();
    ProfileIconPortrait::SetProfileIcon(_profileIconImage.get(), GameDatabaseHelper::GetProfileIcon(), drawer);
    if (drawer) _profileIconSequenceDrawer = drawer;
}

void UserProfileUI::UpdateStatisticsUI() {
    ShowText(_playCountText.get(), std::to_string(GameDatabaseHelper::GetTotalPlayCount()));
    ShowText(_clearCountText.get(), std::to_string(GameDatabaseHelper::GetTotalClearCount()));
    ShowText(_playTimeText.get(), FormatPlayTime(GameDatabaseHelper::GetTotalPlayTime()));
}

// Hours are not wrapped into days and may take more than two digits: 3725 s gives 01:02:05 and
// 360000 s gives 100:00:00. Negative totals count as zero.
std::string UserProfileUI::FormatPlayTime(int64_t totalSeconds) {
    const int64_t t = totalSeconds < 0 ? 0 : totalSeconds;
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%02lld:%02lld:%02lld", static_cast<long long>(t / 3600),
                  static_cast<long long>((t / 60) % 60), static_cast<long long>(t % 60));
    return buf;
}

void UserProfileUI::OpenNicknamePopup() {
    auto* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    auto* popup = popups->OpenPopup<Contents_Nickname>(NicknamePopupName, PopupPath(NicknamePopupName), true);
    if (!popup) return;
    // Falls back to the stored nickname while the profile is not loaded or has an empty one.
    const std::string current = _currentProfile && !_currentProfile->Nickname.empty() ? _currentProfile->Nickname
                                                                                      : GameDatabaseHelper::GetNickname();
    engine::Ref<UserProfileUI> self(this);
    popup->Initialize(current, [self](const std::string& nickname) {
        if (auto* ui = self.get()) ui->OnNicknameConfirmed(nickname);
    });
}

// The nickname popup has already stored the name; this updates the local copy. A default profile
// is created if none has loaded, because UpdateUI returns early without one.
void UserProfileUI::OnNicknameConfirmed(const std::string& newNickname) {
    Game::Online::OnlineUi::ShowPlainText(_nicknameDisplayText.get(), newNickname);
    if (!_currentProfile) _currentProfile = UserProfileData::CreateDefault();
    _currentProfile->Nickname = newNickname;
    UpdateUI();
}

void UserProfileUI::OpenProfileIconPopup() {
    auto* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    auto* popup = popups->OpenPopup<Contents_ProfileIcon>(IconPopupName, PopupPath(IconPopupName), true);
    if (!popup) return;
    engine::Ref<UserProfileUI> self(this);
    // The picker saves the icon before it calls this, and UpdateProfileIcon reads the saved value,
    // so no id has to be passed.
    popup->SetOnProfileIconSaved([self] {
        if (auto* ui = self.get()) ui->UpdateProfileIcon();
    });
}

void UserProfileUI::ShowError(const std::string& message) { Toast(message); }

void UserProfileUI::OnProfileUpdated(const UserProfileData& profileData) {
    _currentProfile = profileData;
    UpdateUI();
}

void UserProfileUI::OnProfileError(const std::string& errorMessage) { ShowError(errorMessage); }

void UserProfileUI::Teardown() {
    UIPopupBase::Teardown();
    // The Ref is empty if the manager is already gone, and then there is nothing left to
    // unsubscribe from.
    if (auto* m = _profileManager.get()) {
        m->OnProfileUpdated.Remove(_updatedToken);
        m->OnProfileError.Remove(_errorToken);
    }
}

// ---- nickname popup ----

void Contents_Nickname::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    InitializePopup();
}

// Makes InitializePopup repeatable: without it a second Open would stack handlers, and one click
// would run OnConfirmClick twice.
void Contents_Nickname::RemoveListeners() {
    if (auto* b = _confirmButton.get()) b->onClick.Remove(_confirmToken);
    if (auto* f = _nicknameInputField.get()) {
        f->onValueChanged.Remove(_changedToken);
        f->onEndEdit.Remove(_endToken);
    }
    _confirmToken = _changedToken = _endToken = 0;
}

void Contents_Nickname::InitializePopup() {
    RemoveListeners();
    if (auto* b = _confirmButton.get()) _confirmToken = b->onClick.Add(this, [this] { OnConfirmClick(); });
    if (auto* f = _nicknameInputField.get()) {
        _changedToken = f->onValueChanged.Add(this, [this](const std::string& v) { OnNicknameChanged(v); });
        _endToken = f->onEndEdit.Add(this, [this](const std::string& v) { OnNicknameEndEdit(v); });
    }
    SetConfirmButtonState(false);
    HideNotice();
}

// Has to run after Open, because Open's InitializePopup disables the confirm button and hides the
// notice that this call sets up.
void Contents_Nickname::Initialize(const std::string& currentNickname,
                                   std::function<void(const std::string&)> onConfirmCallback) {
    _originalNickname = currentNickname;
    _onConfirm = std::move(onConfirmCallback);
    if (auto* f = _nicknameInputField.get()) {
        // Set without notifying, so the prefilled name does not pass through OnNicknameChanged and
        // its filter.
        f->SetTextWithoutNotify(currentNickname);
        f->ActivateInputField();
    }
    // Validation comes first because CheckForChanges reads _isValid. The prefilled name equals the
    // original, so the button stays disabled even when the name is valid.
    ValidateNickname(currentNickname);
    CheckForChanges();
}

// Returns the character to accept it or '\0' to refuse it; the text so far and the position play
// no part.
char Contents_Nickname::OnValidateInput(const std::string&, int, char addedChar) {
    return IsAsciiLetterOrDigit(addedChar) ? addedChar : '\0';
}

void Contents_Nickname::OnNicknameChanged(const std::string& value) {
    if (_filtering) return;
    // The field takes no character filter of its own: drop what the filter refuses here.
    std::string kept;
    // Works byte by byte. The bytes of a multi-byte UTF-8 letter all lie outside the ASCII ranges,
    // so such a letter is dropped whole: "Ab-1é" becomes "Ab1".
    for (size_t i = 0; i < value.size(); ++i)
        if (const char c = OnValidateInput(kept, static_cast<int>(i), value[i])) kept += c;
    if (kept != value) {
        if (auto* f = _nicknameInputField.get()) {
            // Makes a change event raised by this write return at the top instead of filtering
            // again.
            _filtering = true;
            f->SetTextWithoutNotify(kept);
            _filtering = false;
        }
    }
    ValidateNickname(kept);
    CheckForChanges();
}

void Contents_Nickname::OnNicknameEndEdit(const std::string& value) { ValidateNickname(value); }

void Contents_Nickname::ValidateNickname(const std::string& nickname) {
    // Counted in bytes, which equals the number of characters for text that has passed the ASCII
    // filter.
    const int length = static_cast<int>(nickname.size());
    if (nickname.empty()) {
        _isValid = false;
        ShowNotice("ChangeName_Change_Dec");
    } else if (length < _minLength) {
        _isValid = false;
        ShowNotice("ChangeName_Reject_ToShort");
    } else if (length > _maxLength) {
        _isValid = false;
        ShowNotice("ChangeName_Reject_ToLong");
    } else if (UserProfileData::IsValidNickname(nickname, _minLength, _maxLength)) {
        _isValid = true;
        ShowNotice("ChangeName_Correct");
    } else {
        _isValid = false;
        ShowNotice("ChangeName_Desc");
    }
}

void Contents_Nickname::ShowNotice(const std::string& message) {
    // Keeps the key, not the translated text; the label falls back to the key when the translation
    // is empty.
    _noticeKey = message;
    BaseTextFont* notice = _nicknameNoticeText.get();
    if (!notice) return;
    notice->gameObject()->SetActive(true);
    const std::string text = DLocalization::GetCurrentLanguageString(message);
    notice->SetDisplayText(!text.empty() && text != message ? text : message);
}

void Contents_Nickname::HideNotice() {
    if (auto* notice = _nicknameNoticeText.get()) notice->gameObject()->SetActive(false);
}

void Contents_Nickname::CheckForChanges() {
    auto* field = _nicknameInputField.get();
    if (!field) return;
    // Trimmed as in OnConfirmClick, so the button state and the confirmation compare the same
    // string. Call ValidateNickname before this, as the result depends on _isValid.
    const std::string trimmed = engine::StringUtil::Trim(field->text());
    SetConfirmButtonState(trimmed != _originalNickname && _isValid);
}

void Contents_Nickname::SetConfirmButtonState(bool enabled) {
    if (auto* b = _confirmButton.get()) b->SetDisabled(!enabled);
}

void Contents_Nickname::OnConfirmClick() {
    auto* field = _nicknameInputField.get();
    if (!_isValid || !field) return;
    const std::string nickname = engine::StringUtil::Trim(field->text());
    if (nickname == _originalNickname) {
        Close();
        return;
    }
    // Seconds in UTC, so a change of time zone does not shift the cooldown.
    const int64_t now = engine::Clock::UtcNowSeconds();
    int64_t last = 0;
    try {
        const std::string stored = engine::Prefs::GetString(PROFILE_LAST_CHANGE_TS_KEY, "0");
        size_t used = 0;
        last = std::stoll(stored, &used);
        // stoll stops at the first non-digit, so "123abc" would pass as 123; used is then 3 and
        // not 6, and the value is dropped. A missing, malformed or out-of-range entry ends up as
        // 0.
        if (used != stored.size()) last = 0;
    } catch (...) {
        last = 0;
    }
    // A change is allowed again from exactly CooldownSeconds after the last one. A refusal leaves
    // the popup open and the stored time untouched, so trying early does not extend the wait.
    if (now - last < CooldownSeconds) {
        Toast("Toast_Profile_Limits");
        return;
    }
    GameDatabaseHelper::SetNickname(nickname);
    // Renames the player in the cached ranking too, so it does not go on showing the old name.
    DRUV::Ranking::RankingManager::RenameCurrentUserInCache(nickname);
    // Written after the name has been set, so the cooldown starts with successful changes alone.
    engine::Prefs::SetString(PROFILE_LAST_CHANGE_TS_KEY, std::to_string(now));
    engine::Prefs::Save();
    _originalNickname = nickname;
    // The owner is told before Close, while this popup and its callback are still in place.
    if (_onConfirm) _onConfirm(nickname);
    Toast("Toast_Profile_Success");
    Close();
}

void Contents_Nickname::Teardown() {
    UIPopupBase::Teardown();
    RemoveListeners();
}

// ---- icon picker ----

void Contents_ProfileIcon::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    InitializePopup();
}

void Contents_ProfileIcon::InitializePopup() {
    if (auto* b = _confirmButton.get()) {
        b->onClick.Remove(_confirmToken);
        _confirmToken = b->onClick.Add(this, [this] { OnConfirmClick(); });
    }
    // Must come before CreateIconSlots, which marks the slot whose hero matches
    // _currentProfileIcon.
    LoadCurrentProfileIcon();
    CreateIconSlots();
    SetConfirmButtonState(false);
}

void Contents_ProfileIcon::LoadCurrentProfileIcon() {
    // The stored id is resolved to a hero StringId, the form the slots report, so that the two can
    // be compared directly.
    _currentProfileIcon = _originalProfileIcon = ProfileIconUtil::ResolveHeroStringId(GameDatabaseHelper::GetProfileIcon());
    _hasChanges = false;
}

void Contents_ProfileIcon::ClearIconSlots() {
    // Slots are held by Ref, so one destroyed elsewhere is skipped instead of being destroyed
    // twice.
    for (auto& ref : _iconSlots)
        if (Profile_IconSlot* slot = ref.get()) engine::Destroy(slot->gameObject());
    _iconSlots.clear();
    _selectedSlot = nullptr;
}

void Contents_ProfileIcon::CreateIconSlots() {
    ClearIconSlots();
    engine::Transform* parent = _iconSlotParent.get();
    auto* data = Game::GameDataManager::Instance();
    if (!parent || !_iconSlotTemplate || !data) return;
    auto heroes = data->GetAllData<DRUV_table::Data::HeroData>();
    // Orders the slots by Id; heroes with equal Ids keep their order from the table.
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    engine::Ref<Contents_ProfileIcon> self(this);
    for (const auto& hero : heroes) {
        // The StringId is what gets saved as the icon, so a hero without one cannot be offered.
        if (!hero || hero->StringId.empty()) continue;
        const bool selected = hero->StringId == _currentProfileIcon;
        engine::GameObject* go = engine::Instantiate(_iconSlotTemplate, parent);
        if (!go) continue;
        auto* slot = go->GetComponent<Profile_IconSlot>();
        // A clone without the slot component could not be clicked or cleared later, so it is
        // removed at once.
        if (!slot) {
            engine::Destroy(go);
            continue;
        }
        slot->Initialize(hero, selected, [self](Profile_IconSlot* s) {
            if (auto* p = self.get()) p->OnIconSlotClick(s);
        });
        _iconSlots.emplace_back(slot);
        if (selected) _selectedSlot = slot;
    }
}

void Contents_ProfileIcon::OnIconSlotClick(Profile_IconSlot* slot) {
    if (!slot || !slot->IsUnlocked()) return;
    // The previous slot is deselected before the new one is selected; in the other order, clicking
    // the selected slot again would leave it unselected.
    if (auto* previous = _selectedSlot.get()) previous->SetSelected(false);
    slot->SetSelected(true);
    _selectedSlot = slot;
    _currentProfileIcon = slot->GetHeroStringId();
    // Compared with the saved icon, not the last click: with A saved, picking B enables the button
    // and going back to A disables it.
    _hasChanges = _currentProfileIcon != _originalProfileIcon;
    SetConfirmButtonState(_hasChanges);
}

void Contents_ProfileIcon::CheckForChanges() {
    _hasChanges = _currentProfileIcon != _originalProfileIcon;
    SetConfirmButtonState(_hasChanges);
}

void Contents_ProfileIcon::SetConfirmButtonState(bool enabled) {
    if (auto* b = _confirmButton.get()) b->SetDisabled(!enabled);
}

void Contents_ProfileIcon::OnConfirmClick() {
    if (!_hasChanges || !_selectedSlot) return;
    // Saved before the callback, because the profile popup redraws from the stored icon.
    GameDatabaseHelper::SetProfileIcon(_currentProfileIcon);
    if (_onProfileIconSaved) _onProfileIconSaved();
    Toast("Toast_Profile_Success");
    // The popup stays open after saving, so the saved icon becomes the new baseline and the button
    // waits for another change.
    _originalProfileIcon = _currentProfileIcon;
    _hasChanges = false;
    SetConfirmButtonState(false);
}

void Contents_ProfileIcon::Teardown() {
    UIPopupBase::Teardown();
    if (auto* b = _confirmButton.get()) b->onClick.Remove(_confirmToken);
    ClearIconSlots();
    // Releases the callback together with whatever it captured.
    _onProfileIconSaved = nullptr;
}

// ---- icon slot ----

void Profile_IconSlot::Initialize(DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> heroData, bool isSelected,
                                  std::function<void(Profile_IconSlot*)> onClick) {
    _heroData = std::move(heroData);
    _onClickCallback = std::move(onClick);
    // Worked out before the calls below, since the gray look and the selection both depend on it.
    _isUnlocked = _heroData && !_heroData->StringId.empty() && GameDatabaseHelper::IsHeroUnlocked(_heroData->StringId);
    if (auto* b = _iconButton.get()) {
        // Clears all click handlers of the button, not just this slot's, so a repeated Initialize
        // leaves a single one.
        b->onClick.Clear();
        b->onClick.Add(this, [this] { OnIconButtonClick(); });
    }
    UpdateIconImage();
    ApplyUnlockVisual();
    SetSelected(isSelected && _isUnlocked);
}

std::string Profile_IconSlot::GetHeroStringId() const { return _heroData ? _heroData->StringId : std::string(); }

void Profile_IconSlot::UpdateIconImage() {
    DRUV_Animation::SpriteSequenceDrawer* drawer = _heroSequenceDrawer.get();
    Game::OutGame::OutGameHeroIdlePortraitBinder::Apply(_heroData.get(), _iconImage.get(), drawer, true);
    if (drawer) _heroSequenceDrawer = drawer;
}

void Profile_IconSlot::ApplyUnlockVisual() {
    // Grays the button without going through SetDisabled, as a click on a locked slot still has to
    // reach OnIconButtonClick for its toast.
    if (auto* b = _iconButton.get()) b->SetGrayScaleOnly(!_isUnlocked);
}

void Profile_IconSlot::SetSelected(bool selected) {
    _selected = selected;
    if (auto* b = _iconButton.get()) b->SetSelected(selected);
}

void Profile_IconSlot::OnIconButtonClick() {
    // Unlocked slots report to the picker, which moves the selection; a locked one just shows the
    // toast and leaves the selection alone.
    if (_isUnlocked) {
        if (_onClickCallback) _onClickCallback(this);
        return;
    }
    Toast(ToastLockedHero);
}

}  // namespace DRUV::Profile
