/*
 * Builds the list of languages and switches the game to the one the player taps. Each opening
 * clears the old entries and creates one from the template for each code in the localization data.
 * An entry passes its upper-case code back to the popup, which checks it against the list, changes
 * the language, saves it and redraws the selection. Codes are compared in upper case throughout,
 * so the spelling in the data does not matter.
 */
#include "game/outgame/settings/Setting_LanguagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/data/VibrationUtil.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "game/uikit/UIButton.h"

namespace OutGame {

using DRUV_table::Locale::DLocalization;
using DRUV_table::Localization::LocalizationData;

namespace {
std::string ToUpperInvariant(const std::string& text) { return engine::StringUtil::ToUpperInvariant(std::string_view(text)); }
}  // namespace

// ---- entry ----

void Setting_LanguageButton::Awake() {
    if (!_button) _button = GetComponent<DRUV_UI::UIButton>();
}

DRUV_UI::UIButton* Setting_LanguageButton::ResolveButton() {
    // Looks the button up on first use, so Setup and SetSelected work even if they are called
    // before Awake.
    if (!_button) _button = GetComponent<DRUV_UI::UIButton>();
    return _button.get();
}

void Setting_LanguageButton::Setup(const std::string& code, std::function<void(const std::string&)> onSelected) {
    DRUV_UI::UIButton* button = ResolveButton();
    if (!button) {
        engine::Log::Error("[Setting_LanguageButton] UIButton이 없습니다.");
        return;
    }
    // Kept in upper case as the form handed to the callback: "zh-tw" is stored as "ZH-TW".
    _languageIsoCodeUpper = code.empty() ? "" : ToUpperInvariant(code);
    if (DRUV_table::Localization::BaseTextFont* label = button->textButton.get()) {
        // The name is written in its own script, so it takes its own language's font.
        label->fontLanguage = _languageIsoCodeUpper;
        label->SetDisplayText(GetLanguageDisplayName(code));
    }
    // Removes earlier handlers, so calling Setup again leaves one callback per tap rather than
    // several.
    button->onClick.Clear();
    if (onSelected) {
        // The handler goes through a reference, so a tap does nothing once the entry is gone. It
        // reads the code from the entry at tap time, not from the Setup argument.
        const engine::Ref<Setting_LanguageButton> self(this);
        button->onClick.Add(this, [self, onSelected] {
            if (Setting_LanguageButton* entry = self.get()) onSelected(entry->_languageIsoCodeUpper);
        });
    }
}

std::string Setting_LanguageButton::GetLanguageDisplayName(const std::string& code) {
    if (code.empty()) return "";
    const std::string upper = ToUpperInvariant(code);
    if (upper == "EN") return "English";
    if (upper == "KO") return "한국어";
    if (upper == "ES") return "Español";
    if (upper == "PT") return "Português";
    if (upper == "JA") return "日本語";
    if (upper == "ZH-TW") return "中文(繁體)";
    if (upper == "ZH-CN") return "中文(简体)";
    // A language without a name in this list is shown by its code: "fr" gives "FR".
    return upper;
}

void Setting_LanguageButton::SetSelected(bool isSelected) {
    if (DRUV_UI::UIButton* button = ResolveButton()) button->SetCover(isSelected);
}

void Setting_LanguageButton::ClearClickListeners() {
    // Uses the stored button without looking it up, because an entry that never found a button has
    // no listeners to remove.
    if (DRUV_UI::UIButton* button = _button.get()) button->onClick.Clear();
}

// ---- popup ----

void Setting_LanguagePopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    // Runs on each opening, after the base popup has opened, so the list reflects the current
    // localization data.
    InitializePopup();
}

void Setting_LanguagePopup::InitializePopup() {
    _localizationData = LocalizationData::Instance();
    if (!_localizationData) {
        engine::Log::Error("[Setting_LanguagePopup] LocalizationData를 찾을 수 없습니다.");
        return;
    }
    CreateLanguageButtons();
}

void Setting_LanguagePopup::CreateLanguageButtons() {
    // Both are needed to build an entry: the template to copy and the container to place the copy
    // in.
    if (!_languageButtonContainer || !_languageButtonTemplate) {
        engine::Log::Error("[Setting_LanguagePopup] 버튼 컨테이너 또는 템플릿이 없습니다.");
        return;
    }
    // Comes before the check for an empty list, so entries from an earlier opening are gone even
    // when no new ones can be made.
    ClearLanguageButtons();
    if (!_localizationData || _localizationData->LanguagesIsoCode.empty()) {
        engine::Log::Error("[Setting_LanguagePopup] 지원하는 언어가 없습니다.");
        return;
    }
    // A copy: a click handler never runs during the walk, but the asset may be replaced later.
    const std::vector<std::string> codes = _localizationData->LanguagesIsoCode;
    for (const std::string& code : codes) CreateLanguageButton(code);
}

void Setting_LanguagePopup::ClearLanguageButtons() {
    for (const auto& ref : _languageButtons) {
        if (Setting_LanguageButton* entry = ref.get()) {
            // Listeners go first, so an entry cannot report a tap however soon its object is
            // actually destroyed.
            entry->ClearClickListeners();
            engine::Destroy(entry->gameObject());
        }
    }
    _languageButtons.clear();
}

void Setting_LanguagePopup::CreateLanguageButton(const std::string& code) {
    engine::GameObject* object = engine::Instantiate(_languageButtonTemplate, _languageButtonContainer.get());
    if (!object) return;
    auto* entry = object->GetComponent<Setting_LanguageButton>();
    if (!entry) {
        engine::Log::Error("[Setting_LanguagePopup] 템플릿에 Setting_LanguageButton이 없습니다.");
        // The copy already exists at this point, so it is destroyed again rather than left in the
        // container as an entry that does nothing.
        engine::Destroy(object);
        return;
    }
    // Guards against the popup being gone by the time an entry is tapped.
    const engine::Ref<Setting_LanguagePopup> self(this);
    entry->Setup(code, [self](const std::string& chosen) {
        if (Setting_LanguagePopup* popup = self.get()) popup->OnLanguageButtonClicked(chosen);
    });
    // Only the list's code is raised to upper case; the current language is compared as it stands.
    // This fits the upper-case codes that a tap passes to ChangeLanguage.
    entry->SetSelected(ToUpperInvariant(code) == DLocalization::CurrentLanguage());
    _languageButtons.emplace_back(entry);
}

void Setting_LanguagePopup::OnLanguageButtonClicked(const std::string& languageCode) {
    const std::string code = ToUpperInvariant(languageCode);
    if (_localizationData) {
        bool listed = false;
        // Both sides are in upper case, so "ko" in the data matches "KO" from the entry. An
        // unlisted code returns before the language or the preference is touched.
        for (const std::string& c : _localizationData->LanguagesIsoCode) listed = listed || ToUpperInvariant(c) == code;
        if (!listed) {
            engine::Log::Warning("[Setting_LanguagePopup] 지원되지 않는 언어 코드: " + code);
            return;
        }
    }
    // Must precede UpdateAllButtonVisuals, which asks for the current language to decide which
    // entry is selected.
    DLocalization::ChangeLanguage(code);
    engine::Prefs::SetString(Game::OutGame::SettingPrefs::SelectedLanguage, code);
    engine::Prefs::Save();
    UpdateAllButtonVisuals();
    // Vibration is read from the preferences, on by default, because this popup keeps no flag of
    // its own for it.
    if (Game::OutGame::SettingPrefs::Read(Game::OutGame::SettingPrefs::VibrationEnabled, true)) DRUV_System::VibrationUtil::VibrateLight();
    engine::Log::Info("[Setting_LanguagePopup] 언어 변경 완료: " + code);
}

void Setting_LanguagePopup::UpdateAllButtonVisuals() {
    if (!_localizationData) return;
    const std::string current = DLocalization::CurrentLanguage();
    const auto& codes = _localizationData->LanguagesIsoCode;
    // Stops at the shorter of the two lists, so neither is read past its end if their lengths
    // differ.
    for (size_t i = 0; i < _languageButtons.size() && i < codes.size(); ++i)
        if (Setting_LanguageButton* entry = _languageButtons[i].get()) entry->SetSelected(ToUpperInvariant(codes[i]) == current);
}

void Setting_LanguagePopup::Teardown() {
    // After the base teardown the entries stop responding to taps but stay in the list;
    // ClearLanguageButtons is what destroys them.
    UIPopupBase::Teardown();
    for (const auto& ref : _languageButtons)
        if (Setting_LanguageButton* entry = ref.get()) entry->ClearClickListeners();
}

}  // namespace OutGame
