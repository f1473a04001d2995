/*
 * Covers the small helpers around the UI kit: image resizing, atlas lookups with their retry,
 * state poses, the top bar with its popup, particles, text effects and sorting orders. Most of the
 * tests build a few objects by hand, call one helper and read the result from the components it
 * changed. The lobby fixture goes further, registering the widget templates and making a canvas,
 * an event system and a popup manager so that a click can travel from the bar to a popup. Screen
 * size, resource root, caches and templates are global, so the tests that change them put them
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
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
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/SortingGroupHelper.h"
#include "game/uikit/SpriteSequenceTypes.h"
#include "game/uikit/TextUIEffect.h"
#include "game/uikit/UIParticlePlayer.h"
#include "game/uikit/TopResourceProfile.h"
#include "game/uikit/TopResourceUI.h"
#include "game/uikit/UIAtlasUtil.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIImageResizer.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/UiTemplateKit.h"
#include "game/uikit/WidgetTemplates.h"
#include "tests/engine/core/TestWorld.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using DRUV_UI::ResizeMode;
using DRUV_UI::UIImageResizer;
using Tavek_Data::GameDatabaseHelper;
using Tavek_Data::ResourceType;

namespace {

// Adds nothing to WorldTest and gives these tests a suite name of their own.
class WidgetHelpersTest : public WorldTest {};

TEST_F(WidgetHelpersTest, ImageResizerKeepsTheScreenAspect) {
    struct Case {
        ResizeMode mode;
        int screenW, screenH;
        Vector2 start, expected;
    };
    // Fit enlarges one side and Fill shrinks one until the image has the screen's aspect. For 1080
    // by 1920 on a 1080 by 2400 screen, Fit gives a height of 1080 * 2400 / 1080 = 2400 and Fill a
    // width of 1920 * 1080 / 2400 = 864. Stretch ignores the start size. Without a usable screen
    // size both modes keep the width and take 9:16, so 900 gives 1600, where Fill would otherwise
    // have shrunk the width.
    const Case cases[] = {
        {ResizeMode::Fit, 1080, 2400, {1080, 1920}, {1080, 2400}},   // taller screen: height grows
        {ResizeMode::Fill, 1080, 2400, {1080, 1920}, {864, 1920}},   // width shrinks
        {ResizeMode::Fit, 1440, 1920, {1080, 1920}, {1440, 1920}},   // wider screen: width grows
        {ResizeMode::Fill, 1440, 1920, {1080, 1920}, {1080, 1440}},  // height shrinks
        {ResizeMode::Stretch, 1080, 2400, {300, 200}, {1080, 1920}},
        {ResizeMode::Fit, 1080, 0, {900, 900}, {900, 1600}},  // no screen height: portrait fallback
        {ResizeMode::Fill, 0, 0, {900, 900}, {900, 1600}},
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
        // Read right after the scope closes and without a step, so the resizer has to do its work
        // as it comes to life.
        EXPECT_NEAR(rect->sizeDelta().x, c.expected.x, 0.01f) << static_cast<int>(c.mode) << " " << c.screenW;
        EXPECT_NEAR(rect->sizeDelta().y, c.expected.y, 0.01f) << static_cast<int>(c.mode) << " " << c.screenW;
    }
    // The size set by the last case is global and would reach later tests.
    Screen::Reset();
}

TEST_F(WidgetHelpersTest, AtlasMissLeavesTheSpriteAndWarnsOnce) {
    auto atlas = SpriteAtlas::Create("Icons");
    auto star = Sprite::Create(Texture::Create(2, 2), Rect{0, 0, 2, 2});
    // The atlas finds a sprite by this name, so it has to be set before the sprite is added.
    star->name = "Star";
    atlas->Add(star);
    auto previous = Sprite::Create(Texture::Create(2, 2), Rect{0, 0, 2, 2});
    Image* image = RectTransform::CreateObject("Icon")->AddComponent<Image>();
    image->SetSprite(previous);

    LogCapture capture;
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, atlas, "Moon");
    // A miss keeps the old sprite, so a wrong name does not blank an icon that was already
    // showing.
    EXPECT_EQ(image->sprite(), previous);
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Entries().back().message, "[UIAtlasUtil] Sprite 'Moon' not found in atlas 'Icons'");
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, atlas, "Star");
    EXPECT_EQ(image->sprite(), star);
    // A null atlas and a null image are both accepted without a warning: the count below is still
    // the one from "Moon".
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, nullptr, "Star");
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(nullptr, atlas, "Star");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

// The table icon helper and the sequence resolver keep no missing atlas: they draw the generated
// stand-in meanwhile and take the real atlas from the frame after it arrived.
TEST_F(WidgetHelpersTest, MissingAtlasesAreTriedAgainInLaterFrames) {
    const std::filesystem::path root = std::filesystem::path(VARNHOLT_TEST_BINARY_DIR) / "uikit_atlas_retry";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    // Both caches are static. An entry from an earlier test could answer the lookups below without
    // touching the new root.
    SpriteAtlas::ClearCache();
    Game::InGame::InGameTableSpriteHelper::ClearCache();
    DRUV_Animation::ResourcesSpriteAtlasResolver resolver;

    const auto standIn = Game::InGame::InGameTableSpriteHelper::TryGetSprite("Late", "Icon_01");
    ASSERT_TRUE(standIn);
    EXPECT_TRUE(standIn->isPlaceholder);
    const auto frame = resolver.TryGetSprite("Late", "Icon_01");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isPlaceholder);

    // The atlas appears as a folder under SpriteAtlas, with the file name serving as the sprite
    // name: Late/Icon_01.png answers the lookup "Late", "Icon_01".
    std::filesystem::create_directories(root / "SpriteAtlas" / "Late");
    // Serves here just to write a valid 8 by 8 PNG file.
    SoftwareRenderBackend art(8, 8);
    ASSERT_TRUE(art.SavePng((root / "SpriteAtlas" / "Late" / "Icon_01.png").string()));
    EXPECT_EQ(Game::InGame::InGameTableSpriteHelper::TryGetSprite("Late", "Icon_01"), standIn);  // looked for this frame
    // Begins a new frame, which is what allows the helper to look for the missing atlas once more.
    World::Step(1.0 / 60.0);
    const auto real = Game::InGame::InGameTableSpriteHelper::TryGetSprite("Late", "Icon_01");
    ASSERT_TRUE(real);
    EXPECT_FALSE(real->isPlaceholder);
    // Once the real sprite is found, a repeated lookup returns the same object.
    EXPECT_EQ(Game::InGame::InGameTableSpriteHelper::TryGetSprite("Late", "Icon_01"), real);
    const auto realFrame = resolver.TryGetSprite("Late", "Icon_01");
    ASSERT_TRUE(realFrame);
    EXPECT_FALSE(realFrame->isPlaceholder);

    // Emptied again before the old root returns, so that no later test is handed sprites from the
    // folder removed below.
    Game::InGame::InGameTableSpriteHelper::ClearCache();
    SpriteAtlas::ClearCache();
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

// A state motion poses its object for the player's current state as the state changes; a pose
// set later, also for the state being shown, is the one used from then on, and a state without a
// pose leaves the object as it is.
TEST_F(WidgetHelpersTest, StateMotionPosesTheCurrentStateWithItsLatestPose) {
    GameObject* go = GameObject::Create("Button");
    auto* player = go->AddComponent<AnimationPlayer>();
    auto controller = std::make_shared<AnimationController>();
    for (const char* state : {"Normal", "Pressed", "Bare"}) controller->AddState(state, 1.0f);
    player->SetController(controller);
    auto* motion = go->AddComponent<DRUV_UI::UiStateMotion>();
    motion->player = player;
    std::vector<std::string> posed;
    // Builds a pose that ignores its time argument and logs its name. The name is captured by copy
    // because the parameter is gone by the time the pose runs, while the list is captured by
    // reference to collect the calls.
    auto pose = [&posed](std::string name) { return [&posed, name](float) { posed.push_back(name); }; };
    motion->SetPose("Normal", pose("Normal"));
    motion->SetPose("Pressed", pose("Pressed"));
    motion->Apply();
    player->Play("Pressed");
    motion->Apply();
    // Applying again in the same state runs the pose again, hence the two "Pressed" entries in the
    // result.
    motion->Apply();
    motion->SetPose("Pressed", pose("Pressed again"));
    motion->Apply();
    player->Play("Bare");
    // "Bare" has no pose yet, so this call logs nothing: seven Apply calls leave six entries.
    motion->Apply();
    motion->SetPose("Bare", pose("Bare"));
    // The state has not changed since the last call. The pose that was just added still takes
    // effect at once.
    motion->Apply();
    player->Play("Normal");
    motion->Apply();
    EXPECT_EQ(posed, (std::vector<std::string>{"Normal", "Pressed", "Pressed", "Pressed again", "Bare", "Normal"}));
}

// A template pose sets its scale only when it differs to the bit: the scale a held pose sets
// again records no change on the object (its canvas need not redraw), any other is set.
TEST_F(WidgetHelpersTest, PoseScaleHeldRecordsNoChange) {
    using DRUV_UI::UiTemplateKit::SetScale;
    GameObject* parent = GameObject::Create("Panel");
    GameObject* go = GameObject::Create("Button", parent->transform());
    const Ref<Transform> t(go->transform());
    SetScale(t, 0.94f);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{0.94f, 0.94f, 1.0f}));
    // A change to the child also moves the stamp of its parent, so comparing the parent's stamp
    // shows whether SetScale wrote anything.
    const uint64_t posed = parent->transform()->subtreeStamp();
    SetScale(t, 0.94f);
    EXPECT_EQ(parent->transform()->subtreeStamp(), posed);
    SetScale(t, 1.0f);
    EXPECT_EQ(go->transform()->localScale(), Vector3::One());
    EXPECT_NE(parent->transform()->subtreeStamp(), posed);
    // Prepares the signed zero case: 0.0f == -0.0f is true, so a plain comparison would skip the
    // next call and leave the sign bit clear.
    SetScale(t, 0.0f);
    SetScale(t, -0.0f);  // equal, but not the same bits: set
    EXPECT_TRUE(std::signbit(go->transform()->localScale().x));
    // x and y already have the wanted value and z does not. A check of x and y alone would leave
    // the depth at 2.
    go->transform()->SetLocalScale({1.0f, 1.0f, 2.0f});
    SetScale(t, 1.0f);  // the depth counts too
    EXPECT_EQ(go->transform()->localScale(), Vector3::One());
    SetScale(Ref<Transform>(), 1.0f);  // no object: nothing
}

class TopBarLobbyTest : public player_test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        driver = std::make_unique<TestDriver>();
        // Has to come before a test instantiates the top bar, whose path names one of these
        // templates.
        DRUV_UI::RegisterUiKitTemplates();
        // Clicks sent by the driver need an event system to reach a button.
        UiFactory::CreateEventSystem();
        canvas = UiFactory::CreateCanvas("Canvas")->gameObject();
        auto* manager = GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        manager->_defaultCanvas = canvas;
    }
    void TearDown() override {
        // The stamina test registers a factory that refers to a local variable of that test. Left
        // in place, it could run after the variable is gone.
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
    // Makes sure that three quarters of the requirement, in whole numbers, is above 0, so the
    // second case differs from the first.
    ASSERT_GT(required, 4);
    // The expected ratio starts from the same integer division as the experience: a requirement of
    // 10 gives 30 / 4 = 7 and thus 0.7, not 0.75. Staying below the requirement also avoids a
    // level-up, which would change the scale of the slider.
    for (const Case& c : {Case{0, 0.0f}, Case{required * 3 / 4, static_cast<float>(required * 3 / 4) / required}}) {
        // AddExp takes a difference, so the current amount is subtracted to land exactly on the
        // case's value.
        GameDatabaseHelper::AddExp(c.exp - GameDatabaseHelper::GetCurrentExp());
        profile->UpdateProfile();
        EXPECT_FLOAT_EQ(profile->_expSlider->value(), c.expected);
        EXPECT_EQ(profile->_levelText->GetText()->text(), std::to_string(GameDatabaseHelper::GetUserLevel()));
    }
}

TEST_F(TopBarLobbyTest, StaminaPlusOpensTheOffersOnce) {
    // Counts the factory calls, so a second popup would be noticed even if it were closed again at
    // once.
    int built = 0;
    // Puts the real popup component on a bare object, so the test covers the opening and not the
    // popup's layout.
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
    // Goes through the button as a player's click would, so the wiring from the plus button to the
    // bar is covered too.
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
    // Looking for the general popup type finds the stamina popup itself, so this search turns up
    // no coin or gem popup in front of it.
    EXPECT_EQ(FindFirstObjectByType<DRUV_UI::UIPopupBase>(), FindFirstObjectByType<Game::OutGame::StaminaPurchasePopup>());
}

}  // namespace

namespace {

TEST_F(WidgetHelpersTest, ParticlePlayerRestartsSystemsFoundUnderAnObject) {
    GameObject* root = GameObject::Create("Fx");
    GameObject* holder = GameObject::Create("Burst", root->transform());
    // Inactive from the start, so the search and the activation in TryPlayFrom both have to cope
    // with a hidden holder.
    holder->SetActive(false);
    auto* player = holder->AddComponent<DRUV_UI::UIParticlePlayer>();
    // Makes Stop also switch the holder off, which the last check relies on.
    player->_deactivateOnStop = true;
    auto* system = GameObject::Create("Sparks", holder->transform())->AddComponent<ParticleSystem>();
    // Playback must come from the player. Otherwise activating the holder would start the system
    // by itself.
    system->playOnAwake = false;
    system->burstCount = 12;

    // A null object and an object with nothing to play both return false, so callers need no check
    // of their own.
    EXPECT_FALSE(DRUV_UI::UIParticlePlayer::TryPlay(static_cast<GameObject*>(nullptr)));
    EXPECT_FALSE(DRUV_UI::UIParticlePlayer::TryPlay(GameObject::Create("Empty")));
    // Found among the children even while inactive; playing activates it.
    EXPECT_TRUE(DRUV_UI::UIParticlePlayer::TryPlayFrom(root->transform()));
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(system->isPlaying());
    // The burst is emitted as time advances, so particles can be counted after a step.
    World::Step(1.0 / 60.0);
    EXPECT_GT(system->particleCount(), 0);
    player->Play();  // from its beginning again
    EXPECT_TRUE(system->isPlaying());
    // The step above moved the system's time past 0. Reading 0 without another step shows that
    // Play rewinds a system that is already running.
    EXPECT_FLOAT_EQ(system->time(), 0.0f);
    // Passing true also removes the particles still alive, so the count drops to 0 at once.
    player->Stop(true);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(WidgetHelpersTest, TextEffectsRunOnTheGameClockBackToTheCurrentLook) {
    GameObject* go = RectTransform::CreateObject("Label");
    Text* text = go->AddComponent<Text>();
    // The alpha of 0.8 is there to tell a return to the label's own colour from a return to opaque
    // white.
    text->color = Color{1, 1, 1, 0.8f};
    auto* effect = go->AddComponent<DRUV_UI::TextUIEffect>();
    World::Step(1.0 / 60.0);
    effect->PlayScale();
    effect->PlayColor();
    // No step has run since the two calls, so both effects set their strongest look immediately
    // and ease back from there.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.2f);
    EXPECT_EQ(text->color, effect->TargetColor());  // "#9E5C60"
    Time::SetTimeScale(0.0f);
    // One real second passes at scale 0. An effect running on real time would have finished by
    // now.
    for (int i = 0; i < 60; ++i) World::Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.2f);  // the game clock is held
    Time::SetTimeScale(1.0f);
    // About 0.67 s of game time, enough for both effects to end at the original scale and colour.
    for (int i = 0; i < 40; ++i) World::Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_EQ(text->color, (Color{1, 1, 1, 0.8f}));
    effect->PlayFade();
    // The fade starts from fully transparent within the call itself, with no frame shown at the
    // old alpha in between.
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
}

TEST_F(WidgetHelpersTest, SortingHelperSetsGroupAndRenderers) {
    GameObject* go = GameObject::Create("Unit");
    auto* group = go->AddComponent<SortingGroup>();
    auto* body = GameObject::Create("Body", go->transform())->AddComponent<SpriteRenderer>();
    auto* helper = go->AddComponent<DRUV_UI::SortingGroupHelper>();
    helper->spriteRenderers.emplace_back(body);
    helper->spriteRenderers.emplace_back();  // unset entries are skipped
    // One call has to reach the group as well as the listed renderer, and GetSortingOrder then
    // reports the same 42.
    helper->UpdateSortingOrder(42);
    EXPECT_EQ(group->sortingOrder, 42);
    EXPECT_EQ(body->sortingOrder, 42);
    EXPECT_EQ(helper->GetSortingOrder(), 42);
}

}  // namespace
