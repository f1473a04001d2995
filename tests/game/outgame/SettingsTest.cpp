#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/services/OutGameServiceSettings.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/outgame/settings/Setting_LanguagePopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "engine/platform/Device.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using DRUV_table::Locale::DLocalization;
using Game::OutGame::Setting_DefaultPopup;
using Game::OutGame::SettingPrefs;
using OutGame::Setting_LanguageButton;
using OutGame::Setting_LanguagePopup;

namespace {

class SettingsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The tests compare real translations, so the full text file is in place before the
        // templates are registered and the language is set.
        WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
        // Stored toggles from an earlier test would change the defaults that the first checks
        // expect.
        engine::Prefs::DeleteAll();
        // The address test expects the default terms, privacy and support values.
        Game::OutGame::OutGameServiceSettings::Reset();
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        engine::UiFactory::CreateEventSystem();
        popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = engine::UiFactory::CreateCanvas("Canvas", 0)->gameObject();
        popups->_frontCanvas = engine::UiFactory::CreateCanvas("Canvas_Front", 100)->gameObject();
        // A fixed starting language; the language tests depend on beginning in English.
        DLocalization::ChangeLanguage("EN");
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Counts the requests for vibration, so a test can tell one buzz from none or two.
        engine::Device::SetVibrationHandler([this] { ++vibrations; });
    }
    void TearDown() override {
        // Both handlers capture this fixture and are removed before it is destroyed.
        engine::Application::SetUrlOpener(nullptr);
        engine::Device::SetVibrationHandler(nullptr);
        // The language goes back first and the preferences are wiped after it, so that anything
        // the change stores is wiped too.
        DLocalization::ChangeLanguage("EN");
        engine::Prefs::DeleteAll();
        driver.reset();
        PlayerTest::TearDown();
    }
    // Opens the popup through its base type, lets it settle and then casts. The result is null if
    // the template built another type, so callers assert it.
    Setting_DefaultPopup* Open() {
        auto* popup = popups->OpenPopup<DRUV_UI::UIPopupBase>(
            Setting_DefaultPopup::PopupKey, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Setting_DefaultPopup::PopupKey));
        driver->StepSeconds(0.5);
        return dynamic_cast<Setting_DefaultPopup*>(popup);
    }
    // A fatal failure ends this helper and not the test that called it.
    void Tap(DRUV_UI::UIButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(driver->Click(button->gameObject()));
        driver->StepSeconds(0.3);
    }
    // Gives "" for a missing component or missing text, so a broken template shows up as a failed
    // comparison and not as a crash.
    static std::string Shown(DRUV_table::Localization::BaseTextFont* text) { return text && text->GetText() ? text->GetText()->text() : ""; }

    std::unique_ptr<engine::TestDriver> driver;
    DRUV_UI::PopupManager* popups = nullptr;
    std::vector<std::string> opened;
    int vibrations = 0;
};

TEST_F(SettingsTest, TogglesAreStoredReadBackAndShownAsCovers) {
    engine::Prefs::SetInt(SettingPrefs::VibrationEnabled, 2);  // any value but 1 is off
    Setting_DefaultPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shown(popup->_uidText.get()), "UID: Guest");
    EXPECT_FALSE(popup->IsVibrationOn());
    // On these buttons the cover means "off", so it is the opposite of the toggle's value.
    EXPECT_TRUE(popup->_vibrationButton->buttonCover->activeSelf());
    // With nothing stored, the music counts as on.
    EXPECT_FALSE(popup->_bgmButton->buttonCover->activeSelf());
    EXPECT_TRUE(popup->_modeButton->buttonCover->activeSelf());  // display mode off by default

    Tap(popup->_bgmButton.get());
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(SettingPrefs::BgmEnabled, -1), 0);
    EXPECT_TRUE(popup->_bgmButton->buttonCover->activeSelf());
    Tap(popup->_vibrationButton.get());
    EXPECT_EQ(engine::Prefs::GetInt(SettingPrefs::VibrationEnabled, -1), 1);
    // Switching vibration on gives one buzz as feedback. The music tap before it gave none.
    EXPECT_EQ(vibrations, 1);
    Tap(popup->_notificationButton.get());
    Tap(popup->_sfxButton.get());
    EXPECT_EQ(engine::Prefs::GetInt(SettingPrefs::NotificationEnabled, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(SettingPrefs::SfxEnabled, -1), 0);
    // Opening the popup does not write defaults: the mode button was not tapped, so its key is
    // still absent.
    EXPECT_FALSE(engine::Prefs::HasKey(SettingPrefs::DarkModeEnabled));

    // Closed and reopened, the popup reads the store again.
    popups->ClosePopup(Setting_DefaultPopup::PopupKey);
    driver->StepSeconds(0.5);
    // Changed while the popup is closed. Had the popup kept its own earlier value, the music would
    // still show as off.
    engine::Prefs::SetInt(SettingPrefs::BgmEnabled, 1);
    Open();
    EXPECT_TRUE(popup->IsBgmOn());
    EXPECT_FALSE(popup->_bgmButton->buttonCover->activeSelf());
    // The sound toggle was stored as 0 above and must come back as off, so both values are read
    // and not assumed.
    EXPECT_FALSE(popup->IsSfxOn());
    EXPECT_TRUE(popup->_sfxButton->buttonCover->activeSelf());
}

TEST_F(SettingsTest, PagesSupportAndCopyUseTheirAddresses) {
    Setting_DefaultPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The order of these taps fixes the order of the recorded addresses below.
    Tap(popup->_termsButton.get());
    Tap(popup->_privacyButton.get());
    Tap(popup->_supportButton.get());
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], Game::OutGame::OutGameServiceSettings::DefaultTermsUrl);
    EXPECT_EQ(opened[1], Game::OutGame::OutGameServiceSettings::DefaultPrivacyUrl);
    // rfind with position 0 matches at the start of the string alone, so this tests a prefix. The
    // body text after it is left open.
    EXPECT_EQ(opened[2].rfind(std::string("mailto:") + Game::OutGame::OutGameServiceSettings::DefaultSupportEmail + "?body=", 0), 0u);
    Tap(popup->_uidCopyButton.get());
    // The bare id is copied, without the "UID: " that the label shows in front of it.
    EXPECT_EQ(engine::Clipboard::GetText(), "Guest");
    EXPECT_EQ(Shown(DRUV_UI::ToastMessage::Instance()->messageText.get()), DLocalization::GetCurrentLanguageString("Toast_Setting_UID_Copy"));
}

TEST_F(SettingsTest, ChoosingALanguageReRendersTheScreenAndSurvivesARestart) {
    Setting_DefaultPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // This pointer is kept across the language change, so the later check proves that the existing
    // title is updated in place.
    auto* title = popup->gameObject()->transform()->Find("Body/Text_Title")->gameObject()->GetComponent<DRUV_table::Localization::BaseTextFont>();
    EXPECT_EQ(Shown(title), DLocalization::GetLanguageString("UI_Text_Settings", "EN"));
    Tap(popup->_languageButton.get());
    auto* list = dynamic_cast<Setting_LanguagePopup*>(popups->FindRegistered(Setting_DefaultPopup::LanguagePopupKey));
    ASSERT_NE(list, nullptr);
    const auto& codes = DRUV_table::Localization::LocalizationData::Instance()->LanguagesIsoCode;
    // One button for each language code of the loaded data.
    ASSERT_EQ(list->LanguageButtons().size(), codes.size());
    Setting_LanguageButton* japanese = nullptr;
    for (const auto& entry : list->LanguageButtons()) {
        // In this list the cover marks the current language, so it is on for EN and off for the
        // others.
        EXPECT_EQ(entry->_button->buttonCover->activeSelf(), entry->LanguageIsoCodeUpper() == "EN");
        if (entry->LanguageIsoCodeUpper() == "JA") japanese = entry.get();
    }
    ASSERT_NE(japanese, nullptr);
    // A language is listed under its own name, even while the game is in English.
    EXPECT_EQ(Shown(japanese->_button->textButton.get()), "日本語");

    Tap(japanese->_button.get());
    EXPECT_EQ(DLocalization::CurrentLanguage(), "JA");
    // The choice is stored at once, as an upper-case code.
    EXPECT_EQ(engine::Prefs::GetString(SettingPrefs::SelectedLanguage), "JA");
    EXPECT_TRUE(japanese->_button->buttonCover->activeSelf());
    // The settings behind it already read in Japanese.
    EXPECT_EQ(Shown(title), DLocalization::GetLanguageString("UI_Text_Settings", "JA"));
    EXPECT_EQ(Shown(popup->_languageButton->textButton.get()), DLocalization::GetLanguageString("UI_Text_Language", "JA"));

    // Reopened, the list is rebuilt with the new choice marked.
    popups->ClosePopup(Setting_DefaultPopup::LanguagePopupKey);
    driver->StepSeconds(0.5);
    Tap(popup->_languageButton.get());
    // Opening rebuilds the buttons in the same popup. If the old ones were kept, the count would
    // be twice the number of codes.
    EXPECT_EQ(list->LanguageButtons().size(), codes.size());
    for (const auto& entry : list->LanguageButtons()) EXPECT_EQ(entry->_button->buttonCover->activeSelf(), entry->LanguageIsoCodeUpper() == "JA");

    // A restart's language choice reads the stored code.
    DRUV_table::Localization::LocalizationData::Instance()->CurrentLanguage = "EN";
    // The language in memory was just set back to English, so JA can only come from the stored
    // preference.
    DRUV_table::Localization::LocalizationData::AutoInitializeLanguage();
    EXPECT_EQ(DLocalization::CurrentLanguage(), "JA");
}

TEST_F(SettingsTest, SettingsAndLanguageListTextsFitInEveryLanguage) {
    Setting_DefaultPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ExpectTextsFitInEveryLanguage(*driver, popup->gameObject());
    // The list opens over the settings popup and is a separate object, so it is measured by
    // itself.
    Tap(popup->_languageButton.get());
    auto* list = dynamic_cast<Setting_LanguagePopup*>(popups->FindRegistered(Setting_DefaultPopup::LanguagePopupKey));
    ASSERT_NE(list, nullptr);
    ExpectTextsFitInEveryLanguage(*driver, list->gameObject());
}

// Each language's own name is drawn in a font that has its characters, whatever language the
// game is in, also after a switch while the list stays open.
TEST_F(SettingsTest, LanguageNamesHaveTheirGlyphsInEveryLanguage) {
    Setting_DefaultPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Tap(popup->_languageButton.get());
    auto* list = dynamic_cast<Setting_LanguagePopup*>(popups->FindRegistered(Setting_DefaultPopup::LanguagePopupKey));
    ASSERT_NE(list, nullptr);
    // A copy, so that the loop below runs over a fixed list while its body changes the language.
    const auto codes = DRUV_table::Localization::LocalizationData::Instance()->LanguagesIsoCode;
    // Checks the whole list for one game language. An ASSERT in here ends the lambda; the loop
    // around it goes on.
    auto expectGlyphs = [&](const std::string& current) {
        ASSERT_EQ(list->LanguageButtons().size(), codes.size());
        for (const auto& entry : list->LanguageButtons()) {
            const engine::Text* text = entry->_button->textButton->GetText();
            ASSERT_NE(text, nullptr);
            ASSERT_TRUE(text->font());
            // The shown name depends on the entry's own code and not on the game's current
            // language.
            EXPECT_EQ(text->text(), Setting_LanguageButton::GetLanguageDisplayName(entry->LanguageIsoCodeUpper()));
            EXPECT_TRUE(text->font()->HasGlyphs(text->text()))
                << text->text() << " in " << text->font()->name() << " while the game is in " << current;
        }
    };
    for (const std::string& code : codes) {
        // Called with the code directly, so each language has its turn, including the one already
        // in use.
        list->OnLanguageButtonClicked(code);
        driver->StepSeconds(0.2);
        // First the list that stayed open during the switch, then, after closing and reopening,
        // the rebuilt one.
        expectGlyphs(code);
        popups->ClosePopup(Setting_DefaultPopup::LanguagePopupKey);
        driver->StepSeconds(0.5);
        Tap(popup->_languageButton.get());
        expectGlyphs(code);
    }
    // The check itself tells a font without the script apart.
    EXPECT_FALSE(engine::Font::Get("DejaVuSans")->HasGlyphs("日本語"));
    // The same three characters as in the line before: one font lacks them and the other has them,
    // so HasGlyphs can give both answers.
    EXPECT_TRUE(engine::Font::Get("NotoSansCJK-JP")->HasGlyphs("日本語"));
}

TEST_F(SettingsTest, LanguageCodesAreComparedUpperCasedAndUnknownOnesAreRefused) {
    // The lower-case code is matched after upper-casing.
    EXPECT_EQ(Setting_LanguageButton::GetLanguageDisplayName("zh-tw"), "中文(繁體)");
    // A code without a known name is shown as itself in upper case; an empty code stays empty.
    EXPECT_EQ(Setting_LanguageButton::GetLanguageDisplayName("de"), "DE");
    EXPECT_EQ(Setting_LanguageButton::GetLanguageDisplayName(""), "");
    Setting_DefaultPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Tap(popup->_languageButton.get());
    auto* list = dynamic_cast<Setting_LanguagePopup*>(popups->FindRegistered(Setting_DefaultPopup::LanguagePopupKey));
    ASSERT_NE(list, nullptr);
    // Moves away from English first. A refusal that fell back to English would then be noticed
    // below.
    list->OnLanguageButtonClicked("ko");
    EXPECT_EQ(DLocalization::CurrentLanguage(), "KO");
    EXPECT_EQ(engine::Prefs::GetString(SettingPrefs::SelectedLanguage), "KO");
    // "de" is not among the offered languages, so both the language in use and the stored code
    // keep KO.
    list->OnLanguageButtonClicked("de");
    EXPECT_EQ(DLocalization::CurrentLanguage(), "KO");
    EXPECT_EQ(engine::Prefs::GetString(SettingPrefs::SelectedLanguage), "KO");
}

}  // namespace
