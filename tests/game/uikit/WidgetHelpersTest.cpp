#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/outgame/StaminaPurchasePopup.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/TopResourceProfile.h"
#include "game/uikit/TopResourceUI.h"
#include "game/uikit/UIAtlasUtil.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIImageResizer.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/WidgetTemplates.h"
#include "tests/engine/core/TestWorld.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using DRUV_UI::ResizeMode;
using DRUV_UI::UIImageResizer;
using Tavek_Data::GameDatabaseHelper;
using Tavek_Data::ResourceType;

namespace {

class WidgetHelpersTest : public WorldTest {};

TEST_F(WidgetHelpersTest, ImageResizerKeepsTheScreenAspect) {
    struct Case {
        ResizeMode mode;
        int screenW, screenH;
        Vector2 start, expected;
    };
    const Case cases[] = {
        {ResizeMode::Fit, 1080, 2400, {1080, 1920}, {1080, 2400}},   // taller screen: height grows
        {ResizeMode::Fill, 1080, 2400, {1080, 1920}, {864, 1920}},   // width shrinks
        {ResizeMode::Fit, 1440, 1920, {1080, 1920}, {1440, 1920}},   // wider screen: width grows
        {ResizeMode::Fill, 1440, 1920, {1080, 1920}, {1080, 1440}},  // height shrinks
        {ResizeMode::Stretch, 1080, 2400, {300, 200}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        World::Reset();
        Screen::SetSize(c.screenW, c.screenH);
        RectTransform* rect = nullptr;
        {
            World::BuildScope scope;  // fields are set before the resizer comes to life
            GameObject* go = RectTransform::CreateObject("Background");
            rect = dynamic_cast<RectTransform*>(go->transform());
            rect->SetSizeDelta(c.start);
            go->AddComponent<Image>();
            go->AddComponent<UIImageResizer>()->resizeMode = c.mode;
        }
        EXPECT_NEAR(rect->sizeDelta().x, c.expected.x, 0.01f) << static_cast<int>(c.mode) << " " << c.screenW;
        EXPECT_NEAR(rect->sizeDelta().y, c.expected.y, 0.01f) << static_cast<int>(c.mode) << " " << c.screenW;
    }
    Screen::Reset();
}

TEST_F(WidgetHelpersTest, AtlasMissLeavesTheSpriteAndWarnsOnce) {
    auto atlas = SpriteAtlas::Create("Icons");
    auto star = Sprite::Create(Texture::Create(2, 2), Rect{0, 0, 2, 2});
    star->name = "Star";
    atlas->Add(star);
    auto previous = Sprite::Create(Texture::Create(2, 2), Rect{0, 0, 2, 2});
    Image* image = RectTransform::CreateObject("Icon")->AddComponent<Image>();
    image->sprite = previous;

    LogCapture capture;
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, atlas, "Moon");
    EXPECT_EQ(image->sprite, previous);
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Entries().back().message, "[UIAtlasUtil] Sprite 'Moon' not found in atlas 'Icons'");
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, atlas, "Star");
    EXPECT_EQ(image->sprite, star);
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, nullptr, "Star");
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(nullptr, atlas, "Star");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

class TopBarLobbyTest : public player_test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        driver = std::make_unique<TestDriver>();
        DRUV_UI::RegisterUiKitTemplates();
        UiFactory::CreateEventSystem();
        canvas = UiFactory::CreateCanvas("Canvas")->gameObject();
        auto* manager = GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        manager->_defaultCanvas = canvas;
    }
    void TearDown() override {
        Resources::UnregisterTemplate("Prefabs/01_UI/Popup/UI_Purchase_Stamina");
        driver.reset();
        PlayerTest::TearDown();
    }
    std::unique_ptr<TestDriver> driver;
    GameObject* canvas = nullptr;
};

TEST_F(TopBarLobbyTest, ProfileSliderFollowsExperience) {
    struct Case {
        int exp;
        float expected;
    };
    GameObject* bar = Instantiate(DRUV_UI::WidgetTemplates::TopBarPath, canvas->transform());
    auto* profile = bar->GetComponentInChildren<DRUV_UI::TopResourceProfile>();
    ASSERT_NE(profile, nullptr);
    const int required = GameDatabaseHelper::GetRequiredExpForNextLevel();
    ASSERT_GT(required, 4);
    for (const Case& c : {Case{0, 0.0f}, Case{required * 3 / 4, static_cast<float>(required * 3 / 4) / required}}) {
        GameDatabaseHelper::AddExp(c.exp - GameDatabaseHelper::GetCurrentExp());
        profile->UpdateProfile();
        EXPECT_FLOAT_EQ(profile->_expSlider->value(), c.expected);
        EXPECT_EQ(profile->_levelText->GetText()->text(), std::to_string(GameDatabaseHelper::GetUserLevel()));
    }
}

TEST_F(TopBarLobbyTest, StaminaPlusOpensTheOffersOnce) {
    int built = 0;
    Resources::RegisterTemplate("Prefabs/01_UI/Popup/UI_Purchase_Stamina", [&built](Transform* parent) {
        ++built;
        GameObject* go = RectTransform::CreateObject("UI_Purchase_Stamina", parent);
        go->AddComponent<Game::OutGame::StaminaPurchasePopup>();
        return go;
    });
    GameObject* barObject = Instantiate(DRUV_UI::WidgetTemplates::TopBarPath, canvas->transform());
    driver->StepSeconds(0.5);
    Transform* plus = barObject->transform()->Find("Slot_Stamina/Button_Plus");
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(driver->Click(plus->gameObject()));
    driver->StepSeconds(0.3);
    EXPECT_EQ(built, 1);
    ASSERT_NE(FindFirstObjectByType<Game::OutGame::StaminaPurchasePopup>(), nullptr);
    auto* bar = FindFirstObjectByType<DRUV_UI::TopResourceUI>();
    bar->OnPlusButtonClick(ResourceType::Stamina);  // already open: nothing
    EXPECT_EQ(built, 1);
    // Outside the lobby the coin and gem buttons find no shop and do nothing.
    bar->OnPlusButtonClick(ResourceType::Coin);
    bar->OnPlusButtonClick(ResourceType::Gem);
    EXPECT_EQ(FindFirstObjectByType<DRUV_UI::UIPopupBase>(), FindFirstObjectByType<Game::OutGame::StaminaPurchasePopup>());
}

}  // namespace
