/*
 * Checks how UI texts follow the current language: a BaseTextFont translates its key and picks
 * font and material per language, while a LocalizationText shows the translation of a string id.
 * Each test places texts in a world, reads entries from the localization fixture folder, often
 * switches language through DLocalization, and then reads back the text, font or material on the
 * object. Localization data, the language cache and the event handler lists are static and outlive
 * a world, so the fixture clears them both before and after a test. The first expected strings
 * show that Korean is the language at the start.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/data/LocalizationText.h"
#include "game/data/MaterialPresetManager.h"
#include "tests/engine/core/TestWorld.h"

using DRUV_table::Locale::DLocalization;
using DRUV_table::Localization::BaseTextFont;
using DRUV_table::Localization::LocalizationData;
using DRUV_table::Localization::LocalizationText;
using DRUV_table::Localization::MaterialPresetManager;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class LocalizedTextTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ResetTexts();
    }
    void TearDown() override {
        // The world is reset first, so its components are gone before the static localization
        // state and handler lists are cleared.
        engine::World::Reset();
        ResetTexts();
        WorldTest::TearDown();
    }
    static void ResetTexts() {
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        DLocalization::OnLanguageChanged.Clear();
        // Handlers must not outlive the test that added them: one test adds a lambda that holds a
        // local counter by reference, and a font initialized in a later test would write through
        // that dead reference.
        BaseTextFont::OnFontInitialized.Clear();
    }

    // A UI text with a BaseTextFont on the same object, started (its first frame has run).
    BaseTextFont* MakeText(const std::string& name = "Label") {
        engine::Text* text = engine::UiFactory::CreateText(name, nullptr, "template", 30);
        auto* font = text->gameObject()->AddComponent<BaseTextFont>();
        engine::World::Step(1.0 / 60.0);
        return font;
    }
    static std::string Shown(const BaseTextFont* font) { return font->GetText()->text(); }

    // A member is constructed before SetUp runs and destroyed after TearDown, so the fixture
    // folder is in place for the whole test.
    ScopedResourceRoot root_{FixtureDir("localization")};
};

TEST_F(LocalizedTextTest, DynamicValueFillsPlaceholderOrFollowsAfterABlank) {
    BaseTextFont* font = MakeText();
    ASSERT_TRUE(font->IsInitialized());
    // The entry is "엑스{0}", so 5 takes the place of {0}. "안녕하세요" below has no placeholder, so
    // there the value is appended after a blank.
    font->SetDynamicText("Formatted", 5);
    EXPECT_EQ(Shown(font), "엑스5");
    font->SetDynamicText("Greeting", 5);
    EXPECT_EQ(Shown(font), "안녕하세요 5");
    // An empty value must leave no trailing blank, and the key stays set.
    font->SetDynamicText("Greeting", std::string());
    EXPECT_EQ(Shown(font), "안녕하세요");
    EXPECT_EQ(font->GetTranslationKey(), "Greeting");
    // Without a dynamic value the placeholder is shown as written.
    font->SetText("Formatted");
    EXPECT_EQ(font->GetDynamicValue(), "");
    EXPECT_EQ(Shown(font), "엑스{0}");
}

TEST_F(LocalizedTextTest, EmptyKeyKeepsTheShownText) {
    BaseTextFont* font = MakeText();
    font->SetText("Greeting");
    // An empty key neither blanks the text nor shows up as text itself.
    font->SetText("");
    EXPECT_EQ(Shown(font), "안녕하세요");
}

TEST_F(LocalizedTextTest, LanguageChangeRefreshesKeyedTextsAndFontsButNotLiterals) {
    BaseTextFont* keyed = MakeText("Keyed");
    BaseTextFont* literal = MakeText("Literal");
    keyed->SetText("Greeting");
    literal->SetText("Greeting");
    // SetDisplayText also clears the key. Without a key there is nothing to translate again, so
    // the literal survives the language change below, while its font still follows.
    literal->SetDisplayText("Score 10");
    EXPECT_EQ(literal->GetTranslationKey(), "");
    ASSERT_NE(keyed->GetText()->font(), nullptr);
    EXPECT_EQ(keyed->GetText()->font()->name(), "NotoSansCJK-KR");

    // The code is given in lower case and reported back as "EN", so callers need not normalize it.
    DLocalization::ChangeLanguage("en");
    EXPECT_EQ(Shown(keyed), "Hello");
    EXPECT_EQ(keyed->CurrentLanguage(), "EN");
    EXPECT_EQ(keyed->GetText()->font()->name(), "DejaVuSans");
    EXPECT_EQ(Shown(literal), "Score 10");
    EXPECT_EQ(literal->GetText()->font()->name(), "DejaVuSans");
}

TEST_F(LocalizedTextTest, DisabledComponentsDuringAChange) {
    BaseTextFont* font = MakeText("Font");
    font->SetText("Greeting");
    engine::Text* fixedText = engine::UiFactory::CreateText("Fixed", nullptr, "", 30);
    auto* fixed = fixedText->gameObject()->AddComponent<LocalizationText>();
    fixed->SetStringId("Greeting");
    engine::World::Step(1.0 / 60.0);
    EXPECT_EQ(fixedText->text(), "안녕하세요");

    font->gameObject()->SetActive(false);
    fixed->gameObject()->SetActive(false);
    DLocalization::ChangeLanguage("EN");
    // A disabled BaseTextFont keeps its old text; a LocalizationText stays registered and follows.
    EXPECT_EQ(Shown(font), "안녕하세요");
    EXPECT_EQ(fixedText->text(), "Hello");

    // The language is EN already, so the call below counts as a change even though it repeats the
    // current code.
    font->gameObject()->SetActive(true);
    DLocalization::ChangeLanguage("EN");  // enabled again, it follows the next change
    EXPECT_EQ(Shown(font), "Hello");
    EXPECT_EQ(fixedText->text(), "Hello");
}

TEST_F(LocalizedTextTest, MaterialPresetOrFontMaterialOrUnchanged) {
    BaseTextFont* font = MakeText();
    EXPECT_EQ(font->GetAvailablePresetNames(), (std::vector<std::string>{"Glow", "Shadow"}));
    // This material is a marker compared by pointer, to tell a material that was left alone from
    // one that was replaced.
    auto original = std::make_shared<engine::Material>();
    original->name = "Original";
    font->GetText()->material = original;

    font->SetMaterialPreset("Glow");  // entry "ko" counts for KO
    ASSERT_NE(font->GetText()->material, nullptr);
    EXPECT_EQ(font->GetText()->material->name, "Glow_KR");
    EXPECT_TRUE(font->IsCustomMaterial);

    {
        // The block ends this capture before the next one starts, so the warning about a missing
        // entry is not mixed with the later one about an entry without a material.
        LogCapture log;
        DLocalization::ChangeLanguage("ZH-CN");  // no entry for this language: the font's own material
        EXPECT_EQ(font->GetText()->material, font->GetText()->font()->material());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "에서 언어 'ZH-CN'에 대한 머테리얼을 찾을 수 없습니다."));
    }

    // With the flag cleared the same missing entry gives another result: above, with
    // IsCustomMaterial true, the font's own material replaced the preset's, while here the marker
    // stays.
    font->GetText()->material = original;
    font->IsCustomMaterial = false;
    font->SetMaterial("ZH-CN");
    EXPECT_EQ(font->GetText()->material, original);  // no preset material and no custom flag: unchanged

    LogCapture log;
    font->SetMaterial("JA");  // entry without a material
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[MaterialPresetManager] 프리셋 'Glow'의 언어 'JA' 머테리얼이 null입니다."));
    EXPECT_EQ(font->GetText()->material, original);

    // Clearing the preset puts the font's own material back in place of the marker that both
    // SetMaterial calls had left.
    font->ClearMaterialPreset();
    EXPECT_FALSE(font->IsUsingMaterialPreset());
    EXPECT_EQ(font->GetText()->material, font->GetText()->font()->material());
}

TEST_F(LocalizedTextTest, PresetManagerAnswersAndLogs) {
    // The test adds no manager of its own; Instance() supplies one on an object of the same name
    // and returns that one again.
    MaterialPresetManager* manager = MaterialPresetManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(MaterialPresetManager::Instance(), manager);
    EXPECT_EQ(manager->gameObject()->name, "MaterialPresetManager");
    // Preset names are matched by exact case, whereas the language code "en" also finds the EN
    // entry.
    EXPECT_TRUE(manager->HasPreset("Glow"));
    EXPECT_FALSE(manager->HasPreset("glow"));
    EXPECT_TRUE(manager->HasMaterialForLanguage("Glow", "en"));
    LogCapture log;
    EXPECT_EQ(manager->GetMaterial("Missing", "EN"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[MaterialPresetManager] 프리셋 'Missing'을 찾을 수 없습니다."));
    EXPECT_EQ(manager->GetMaterial("Glow", ""), manager->GetMaterial("Glow", "EN"));  // empty code reads as EN

    // A second manager removes itself.
    engine::GameObject* second = engine::GameObject::Create("Another");
    second->AddComponent<MaterialPresetManager>();
    // The Ref turns false once the object is destroyed. The raw pointer could not be tested for
    // that, and the step is needed because the removal is complete only after a frame.
    engine::Ref<engine::GameObject> secondRef(second);
    engine::World::Step(1.0 / 60.0);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(MaterialPresetManager::Instance(), manager);
}

TEST_F(LocalizedTextTest, LocalizationTextWithoutIdWarnsAndKeepsItsText) {
    engine::Text* text = engine::UiFactory::CreateText("Banner", nullptr, "as placed", 30);
    // The capture starts before AddComponent because adding the component without an id already
    // logs the warning once; RefreshText logs it a second time, which makes the expected 2.
    LogCapture log;
    auto* fixed = text->gameObject()->AddComponent<LocalizationText>();
    fixed->RefreshText("EN");
    EXPECT_EQ(text->text(), "as placed");
    EXPECT_EQ(log.CountContaining("[LocalizationText] stringId가 비어있습니다. GameObject: Banner"), 2);

    // An id without a translation is shown itself, so a missing entry is visible on screen as well
    // as in the log.
    fixed->SetStringId("Missing");
    EXPECT_EQ(text->text(), "Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LocalizationText] 번역을 찾지 못했습니다. stringId: Missing"));
}

TEST_F(LocalizedTextTest, WaitsForTheAssetThenAppliesTheLanguage) {
    int initialized = 0;
    BaseTextFont::OnFontInitialized.Add([&](BaseTextFont*) { ++initialized; });
    BaseTextFont* font = nullptr;
    {
        // This root covers the fixture's own until the block ends, and while it is in place the
        // font finds no localization data.
        ScopedResourceRoot noTexts(FixtureDir("tables"));
        engine::Text* text = engine::UiFactory::CreateText("Early", nullptr, "placeholder", 30);
        {
            engine::World::BuildScope scope;
            font = text->gameObject()->AddComponent<BaseTextFont>();
            // The key goes straight into the field, not through SetText, so the component has to
            // pick it up by itself when it initializes later.
            font->translationKey = "Greeting";
        }
        engine::World::StepFrames(3);
        EXPECT_FALSE(font->IsInitialized());
        EXPECT_FALSE(BaseTextFont::IsFontInitializationComplete());
        EXPECT_EQ(Shown(font), "placeholder");
    }
    // The localization folder is in effect again, and a single frame is enough for the waiting
    // font to initialize, raise the event once and replace the placeholder.
    engine::World::Step(1.0 / 60.0);
    EXPECT_TRUE(font->IsInitialized());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(Shown(font), "안녕하세요");
    EXPECT_TRUE(BaseTextFont::IsFontInitializationComplete());
}

TEST_F(LocalizedTextTest, DestroyedComponentsLeaveTheRegistries) {
    BaseTextFont* font = MakeText();
    engine::Text* fixedText = engine::UiFactory::CreateText("Fixed", nullptr, "", 30);
    auto* fixed = fixedText->gameObject()->AddComponent<LocalizationText>();
    // Both registries are static lists, so exact sizes hold only if earlier tests left nothing
    // behind.
    EXPECT_EQ(BaseTextFont::AllInstances().size(), 1u);
    EXPECT_EQ(LocalizationText::AllInstances().size(), 1u);
    engine::Destroy(font->gameObject());
    engine::Destroy(fixed->gameObject());
    // Destroy takes effect by the end of this step; only then must both registries be empty.
    engine::World::Step(1.0 / 60.0);
    EXPECT_TRUE(BaseTextFont::AllInstances().empty());
    EXPECT_TRUE(LocalizationText::AllInstances().empty());
    DLocalization::ChangeLanguage("EN");  // nothing left to refresh; must not touch freed objects
    EXPECT_EQ(DLocalization::CurrentLanguage(), "EN");
}

}  // namespace
