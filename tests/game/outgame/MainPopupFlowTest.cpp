/*
 * Checks that a request for the shop waits until the open main popup has played its closing
 * animation, and that a repeated request leaves the shop as it is. The fixture registers small
 * code-built popups under the resource paths that the flow reaches by key, so the real flow and
 * popup manager run on tiny content. The builders count how often they run and a listener counts
 * presence changes; the test reads both between steps of simulated time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/outgame/OutGame_CommonUIManager.h"
#include "game/outgame/shop/OutGameShopMainPopup.h"
#include "game/uikit/PopupManager.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;
using DRUV_UI::PopupManager;
using DRUV_UI::UIPopupBase;
using Game::OutGame::OutGame_CommonUIManager;
using Game::OutGame::OutGameMainPopupFlow;

namespace {

constexpr const char* kHero = "UI_OutGame_Hero_Main";

// A main popup whose close plays a short "Hide".
void RegisterMainPopup(const std::string& key, int& built) {
    // The builder holds a copy of the key but only a reference to the counter, so the counter must
    // live as long as the template stays registered.
    Resources::RegisterTemplate(std::string("Prefabs/01_UI/Popup/00_OutGame/") + key, [key, &built](Transform* parent) {
        ++built;
        GameObject* go = RectTransform::CreateObject(key, parent);
        auto controller = std::make_shared<AnimationController>();
        controller->AddState("Show", 0.1f);
        // The event sits at the very end of the 0.2 s state, so it fires only after the whole
        // animation has played.
        controller->AddState("Hide", 0.2f).AddEvent(0.2f, "OnCloseAnimationEnd");
        auto* player = go->AddComponent<AnimationPlayer>();
        player->SetController(controller);
        // The shop key opens the shop's own popup type (an empty one: no tables, nothing bound).
        if (key == OutGameMainPopupFlow::ShopMainPopupKey) go->AddComponent<Game::OutGame::Popups::OutGameShopMainPopup>()->animator = player;
        else go->AddComponent<UIPopupBase>()->animator = player;
        return go;
    });
}

class MainPopupFlowTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        driver = std::make_unique<TestDriver>();
        RegisterMainPopup(OutGameMainPopupFlow::ShopMainPopupKey, shopBuilt);
        RegisterMainPopup(kHero, heroBuilt);
        popups = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        popups->_defaultCanvas = UiFactory::CreateCanvas("Canvas")->gameObject();
        lobby = GameObject::Create("Lobby")->AddComponent<OutGame_CommonUIManager>();
        lobby->MainPopupFlow().MainPopupPresenceChanged.Add([this] { ++presenceChanges; });
    }
    void TearDown() override {
        // The builders refer to counters inside this fixture, so they are removed before it is
        // destroyed and a later test can't run them.
        Resources::UnregisterTemplate(std::string("Prefabs/01_UI/Popup/00_OutGame/") +
                                      OutGameMainPopupFlow::ShopMainPopupKey);
        Resources::UnregisterTemplate(std::string("Prefabs/01_UI/Popup/00_OutGame/") + kHero);
        driver.reset();
        WorldTest::TearDown();
    }
    std::unique_ptr<TestDriver> driver;
    PopupManager* popups = nullptr;
    OutGame_CommonUIManager* lobby = nullptr;
    int shopBuilt = 0, heroBuilt = 0, presenceChanges = 0;
};

TEST_F(MainPopupFlowTest, ShopOpensOnceAndWaitsForTheOpenMainPopupToClose) {
    OutGameMainPopupFlow& flow = lobby->MainPopupFlow();
    // Nothing is open yet, so the callback runs at once: the next line finds the popup open
    // without a time step.
    flow.RequestOpenAfterCloseIfNeeded(kHero, [&flow] { flow.OpenTyped<UIPopupBase>(kHero); });
    EXPECT_TRUE(popups->IsPopupOpen(kHero));
    EXPECT_EQ(presenceChanges, 1);

    // Another main popup is open: it closes first, the shop opens when its "Hide" has ended.
    lobby->OpenShopMainPopup();
    EXPECT_FALSE(popups->IsPopupOpen(OutGameMainPopupFlow::ShopMainPopupKey));
    // Half a second covers the 0.2 s close and the opening that follows it.
    driver->StepSeconds(0.5);
    EXPECT_FALSE(popups->IsPopupOpen(kHero));
    EXPECT_TRUE(popups->IsPopupOpen(OutGameMainPopupFlow::ShopMainPopupKey));
    EXPECT_EQ(flow.CurrentMainKey(), OutGameMainPopupFlow::ShopMainPopupKey);
    EXPECT_EQ(presenceChanges, 3);  // once by the pending open, once by the close

    // A second tap while the shop is the open main popup keeps it.
    lobby->OpenShopMainPopup();
    driver->StepSeconds(0.5);
    EXPECT_TRUE(popups->IsPopupOpen(OutGameMainPopupFlow::ShopMainPopupKey));
    // One build each shows that the second tap did not close and rebuild the shop.
    EXPECT_EQ(shopBuilt, 1);
    EXPECT_EQ(heroBuilt, 1);
}

}  // namespace
