/*
 * Steps a simulated World frame by frame and checks how LootFxManager clamps, staggers, spawns,
 * lands and recycles loot icons. The fixture builds a pool, camera, canvas, fly layer and currency
 * counter, wires them into the manager's scene references and runs one frame before a test body
 * starts. Tests build requests through Request, which shares one settings object, so a change to
 * that object reaches requests built before or after it. Results are read back as active and
 * pending counts on the manager, queue sizes in the object pool and the bump state of the counter.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tweens.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/uikit/LootFx.h"
#include "game/uikit/ObjectPoolManager.h"

using namespace engine;
using namespace DRUV_LootFx;

namespace {

class LootFxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        World::Reset();
        Screen::SetSize(1080, 1920);
        Resources::RegisterTemplate("Tests/Loot/Coin", [](Transform* parent) {
            GameObject* go = RectTransform::CreateObject("Coin", parent);
            go->AddComponent<CanvasGroup>();
            go->AddComponent<LootItem>();
            return go;
        });
        // Has a LootItem but no CanvasGroup, which is the difference the fade case depends on.
        Resources::RegisterTemplate("Tests/Loot/Bare", [](Transform* parent) {
            GameObject* go = RectTransform::CreateObject("Bare", parent);
            go->AddComponent<LootItem>();
            return go;
        });
        GameObject::Create("Pool")->AddComponent<DRUV_Field::ObjectPoolManager>();
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        auto* fly = UiFactory::CreateRect("FlyLayer", canvas->transform(), {1080, 1920});
        auto* counterRect = UiFactory::CreateRect("CoinCounter", canvas->transform(), {200, 80}, {300, 800});
        counter = counterRect->gameObject()->AddComponent<CurrencyTargetUI>();
        manager = GameObject::Create("Loot")->AddComponent<LootFxManager>();
        manager->_sceneRefs._worldCamera = camera;
        manager->_sceneRefs._uiCanvas = canvas;
        manager->_sceneRefs._flyLayerRoot = fly;
        manager->_sceneRefs._defaultTarget = counter;
        setting = std::make_shared<LootSettingData>();
        // The name becomes the second half of the pool key: object "Coin" with setting "Coin"
        // queues under "Coin_Coin", and object "Bare" with setting "Float" under "Bare_Float".
        setting->name = "Coin";
        World::Step(1.0 / 60);
    }
    // World, Screen and Log hold static state, so whatever SetUp changed has to be put back or it
    // would carry over into the next test.
    void TearDown() override {
        World::Reset();
        Screen::Reset();
        Log::SetConsoleEnabled(true);
    }
    // The count goes in unchecked so that tests can ask for 0 or 20 and watch the manager clamp
    // it.
    LootSpawnRequest Request(int count, const char* tmpl = "Tests/Loot/Coin") const {
        LootSpawnRequest r;
        r.Template = Resources::LoadTemplate(tmpl);
        r.Setting = setting;
        r.VisualCount = count;
        return r;
    }
    Camera* camera = nullptr;
    CurrencyTargetUI* counter = nullptr;
    LootFxManager* manager = nullptr;
    std::shared_ptr<LootSettingData> setting;
};

TEST_F(LootFxTest, VisualCountIsClampedAndTheFirstIconAppearsAtOnce) {
    // A count of 0 is raised to 1, so a spawn request still shows an icon.
    manager->Spawn(Request(0));
    EXPECT_EQ(manager->ActiveCount(), 1);
    // Clears the first icon, so the counts below belong to the second request alone.
    manager->PrepareForSceneTransition();
    manager->Spawn(Request(20));
    // 12 in all: one shown, one taken by the queue and waiting its stagger, ten queued.
    EXPECT_EQ(manager->ActiveCount(), 1);
    EXPECT_EQ(manager->PendingCount(), 10);
    World::StepFrames(2);  // 0.033 s: still waiting the 0.05 s stagger
    EXPECT_EQ(manager->ActiveCount(), 1);
    World::StepFrames(3);  // 0.083 s
    EXPECT_EQ(manager->ActiveCount(), 2);
}

// With no stagger the frames between batches let the queue drain at 8 icons a frame: 24 need three
// frames, and 6 more make 30 active. Room is then 32 - 30 = 2, so a request for 5 adds 2, and once
// 32 are active a further request adds none. The seven frames take about 0.12 s, well short of the
// flight time, so no icon lands and frees room in between.
TEST_F(LootFxTest, RoomIsCountedAgainstActiveIconsOnly) {
    setting->_spawnStaggerSeconds = 0.0f;
    manager->Spawn(Request(12));
    manager->Spawn(Request(12));
    World::StepFrames(3);
    manager->Spawn(Request(6));
    World::StepFrames(2);
    ASSERT_EQ(manager->ActiveCount(), 30);
    manager->Spawn(Request(5));
    EXPECT_EQ(manager->ActiveCount() + manager->PendingCount(), 32);  // 2 of the 5 queued
    World::StepFrames(2);
    manager->Spawn(Request(5));
    EXPECT_EQ(manager->PendingCount(), 0);  // full: nothing queued
}

// Zero stagger leaves the budget as the limit: 8 of the 12 icons appear inside the Spawn call
// itself and the other 4 on the next frame.
TEST_F(LootFxTest, PerFrameBudgetOfEightSpawns) {
    setting->_spawnStaggerSeconds = 0.0f;
    manager->Spawn(Request(12));
    EXPECT_EQ(manager->ActiveCount(), 8);
    World::Step(1.0 / 60);
    EXPECT_EQ(manager->ActiveCount(), 12);
}

TEST_F(LootFxTest, IconsLandInRealTimeAndBumpOnce) {
    setting->_spawnStaggerSeconds = 0.0f;
    Time::SetTimeScale(2.0f);  // x2 battle speed does not speed the icons up
    manager->Spawn(Request(3));
    // On the scaled clock 0.8 s would count as 1.6 s and the icons would already be gone. They are
    // still flying here and land within the next 0.1 s.
    World::StepSeconds(0.8);
    EXPECT_EQ(manager->ActiveCount(), 3);
    World::StepSeconds(0.1);
    EXPECT_EQ(manager->ActiveCount(), 0);
    EXPECT_TRUE(counter->IsBumping());  // three arrivals in one frame: one bump
    World::StepSeconds(0.3);
    EXPECT_FALSE(counter->IsBumping());
    // The bump has to end at exactly unit scale, otherwise repeated arrivals would slowly change
    // the size of the counter.
    EXPECT_EQ(counter->transform()->localScale(), Vector3::One());
    // Landed icons are back in the pool rather than destroyed, one queue entry for each of the
    // three.
    EXPECT_EQ(DRUV_Field::ObjectPoolManager::Instance()->QueuedCount("Coin_Coin"), 3u);
}

TEST_F(LootFxTest, SceneTransitionReturnsEverythingAndFloatWithoutGroupReleasesAtOnce) {
    manager->Spawn(Request(10));
    // After five frames some of the ten icons are flying and the rest still wait for their
    // stagger, so the transition has both kinds to clear.
    World::StepFrames(5);
    manager->PrepareForSceneTransition();
    EXPECT_EQ(manager->ActiveCount(), 0);
    EXPECT_EQ(manager->PendingCount(), 0);
    EXPECT_FALSE(manager->IsQueueRunning());
    // The queue was stopped in the middle of its work, and a new request must still be able to
    // start it.
    manager->Spawn(Request(1));
    EXPECT_EQ(manager->ActiveCount(), 1);
    manager->PrepareForSceneTransition();

    auto fade = std::make_shared<LootSettingData>();
    fade->name = "Float";
    fade->_behaviorType = LootBehaviorType::FloatAndFade;
    LootSpawnRequest r = Request(1, "Tests/Loot/Bare");
    r.Setting = fade;
    // The bare item has no CanvasGroup to fade, so it goes back to the pool within the Spawn call:
    // nothing stays active and its queue already holds one entry.
    manager->Spawn(r);
    EXPECT_EQ(manager->ActiveCount(), 0);
    EXPECT_EQ(DRUV_Field::ObjectPoolManager::Instance()->QueuedCount("Bare_Float"), 1u);
}

TEST_F(LootFxTest, ATemplateWithoutLootItemIsRefusedWithOneWarning) {
    Resources::RegisterTemplate("Tests/Loot/Plain", [](Transform* parent) {
        return RectTransform::CreateObject("Plain", parent);
    });
    LogCapture log;
    for (int call = 0; call < 2; ++call) {
        // Clearing the log on each pass shows that a refused call warns once, not once per
        // requested icon, and that the second call warns again.
        log.Clear();
        manager->Spawn(Request(3, "Tests/Loot/Plain"));
        EXPECT_EQ(log.CountContaining("LootItem"), 1) << call;
        EXPECT_TRUE(log.Contains("Plain")) << call;
        EXPECT_EQ(manager->PendingCount(), 0);
        EXPECT_FALSE(manager->IsQueueRunning());
        EXPECT_EQ(manager->ActiveCount(), 0);
    }
    // Destruction is deferred, so frames have to pass before the search below can prove that no
    // object was left.
    World::StepFrames(2);
    EXPECT_EQ(World::Find("Plain"), nullptr);  // the look at the template left nothing behind
    manager->Spawn(Request(1));
    EXPECT_EQ(manager->ActiveCount(), 1);  // a template with the item still spawns
}

TEST_F(LootFxTest, MissingWiringWarns) {
    LogCapture log;
    manager->_sceneRefs._defaultTarget.reset();
    manager->Spawn(Request(1));
    EXPECT_TRUE(log.Contains("[LootFxManager] CollectToUI 목적지 CurrencyTargetUI 가 없습니다."));
    // The target is still missing here as well, so this call lacks both references and the warning
    // about the scene references is the one expected.
    manager->_sceneRefs._uiCanvas.reset();
    manager->Spawn(Request(1));
    EXPECT_TRUE(log.Contains("[LootFxManager] SceneRefs 가 설정되지 않았습니다."));
    EXPECT_EQ(manager->ActiveCount(), 0);
}

}  // namespace
