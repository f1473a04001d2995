/*
 * Checks that a rewarded ad pays out once however its answers arrive. The local ad service plays a
 * script of opened, reward and closed steps, either at once or when the test delivers them,
 * possibly from another thread. Requests go through the ad service directly, as a shop popup
 * would, or through the reward manager, which also tracks the current reward type. A show attempt
 * starts a cooldown, so tests that ask twice must either wait it out or expect a refusal.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/RewardManager.h"
#include "tests/game/ads/AdsTestSupport.h"

using DRUV_AD::Runtime::Core::AdServiceManager;
using DRUV_AD::Runtime::Core::Reward::RewardManager;
using DRUV_AD::Runtime::Core::Reward::RewardType;
using engine::World;
using engine::cloud::AnswerMode;
using Step = engine::cloud::LocalMobileAds::ShowStep;

namespace {

// What a shop offer does with an ad button: the reward goes to the player's balance, and the
// popup that asked redraws itself when it is still there.
struct Wallet {
    int gems = 0;
};

class ShopOfferPopupStandIn : public engine::Component {
public:
    Wallet* wallet = nullptr;
    int redraws = 0;

    // The callback holds a reference that empties when the popup is destroyed, and a separate
    // pointer to the wallet. The player is therefore paid even if the popup has gone, and only the
    // redraw is skipped. Capturing the popup itself would leave a dangling pointer for late
    // answers.
    void OnAdButton() {
        engine::Ref<ShopOfferPopupStandIn> self(this);
        Wallet* target = wallet;
        AdServiceManager::Instance()->ShowRewardedAd(
            [self, target] {
                target->gems += 50;
                if (ShopOfferPopupStandIn* popup = self.get()) ++popup->redraws;
            },
            nullptr);
    }
};

}  // namespace

class RewardOnceTest : public AdsWorldTest {
protected:
    // Consent answers at once by default, so a single frame is enough for the service to build its
    // handlers; the assertion stops a test whose ads could not be shown anyway.
    void SetUp() override {
        AdsWorldTest::SetUp();
        WriteSettings({});
        AddPopupManager();
        AdServiceManager::EnsureInitialized();
        World::Step(1.0 / 60.0);
        ASSERT_TRUE(AdServiceManager::Instance()->IsAdInitialized());
    }
    ShopOfferPopupStandIn* OpenShop() {
        auto* popup = engine::GameObject::Create("ShopOffer")->AddComponent<ShopOfferPopupStandIn>();
        popup->wallet = &wallet;
        return popup;
    }

    // Lives in the fixture, so it outlasts the popups whose callbacks point to it.
    Wallet wallet;
};

TEST_F(RewardOnceTest, ShopAdGrantsItsRewardExactlyOnce) {
    struct Case {
        const char* name;
        std::vector<Step> script;
        AnswerMode mode;
        bool closePopupFirst;
        bool fromAnotherThread;
        int gems, redraws;
    };
    // The expected values show the rule: a reward before the close pays 50 however often it is
    // repeated, while one that first arrives after the close pays 0. Redraws drop to 0 when the
    // popup was closed before the answer.
    const Case cases[] = {
        {"at once", {Step::Opened, Step::Reward, Step::Closed}, AnswerMode::Immediate, false, false, 50, 1},
        {"reward and close arrive twice", {Step::Opened, Step::Reward, Step::Closed, Step::Reward, Step::Closed},
         AnswerMode::Immediate, false, false, 50, 1},
        {"twice, from the service's thread", {Step::Opened, Step::Reward, Step::Closed, Step::Reward, Step::Closed},
         AnswerMode::Delay, false, true, 50, 1},
        {"late answer after the popup closed", {Step::Opened, Step::Reward, Step::Closed, Step::Closed},
         AnswerMode::Delay, true, true, 50, 0},
        {"reward only after the close", {Step::Opened, Step::Closed, Step::Reward}, AnswerMode::Delay, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallet.gems = 0;
        World::StepSeconds(5.5, 0.5);  // past the previous case's cooldown
        ads->SetShowScript(c.script);
        ads->SetShowMode(c.mode);
        engine::Ref<ShopOfferPopupStandIn> popup = OpenShop();
        popup->OnAdButton();
        if (c.closePopupFirst) {
            // Destruction takes effect with the next frame, so the reference is checked for being
            // empty after the step.
            engine::Destroy(popup->gameObject());
            World::Step(1.0 / 60.0);
            ASSERT_FALSE(popup);
        }
        // Joining at once means the delivery has ended before the frame runs, so the checks after
        // that frame do not race with the other thread.
        if (c.fromAnotherThread) std::thread([this] { ads->DeliverPending(); }).join();
        else ads->DeliverPending();
        World::Step(1.0 / 60.0);
        EXPECT_EQ(wallet.gems, c.gems);
        if (popup) { EXPECT_EQ(popup->redraws, c.redraws); }
        // An opened ad pauses the audio and a closed one resumes it; a doubled close must leave
        // the depth at exactly 0.
        EXPECT_EQ(AudioPauseDepth(), 0);
        if (popup) engine::Destroy(popup->gameObject());
    }
}

TEST_F(RewardOnceTest, ReviveAdRevivesExactlyOnce) {
    auto* rewards = engine::GameObject::Create("RewardManager")->AddComponent<RewardManager>();
    int revives = 0, declined = 0;
    ads->SetShowScript({Step::Opened, Step::Reward, Step::Reward, Step::Closed, Step::Closed});
    ads->SetShowMode(AnswerMode::Delay);
    rewards->ShowRewardAd(RewardType::Resurrection, [&] { ++revives; }, [&] { ++declined; });
    EXPECT_EQ(rewards->CurrentRewardType(), RewardType::Resurrection);
    // The ad is held, so the type is already set while neither action has run.
    EXPECT_EQ(revives, 0);
    // The answers are delivered on this thread, and the actions are expected without another
    // frame.
    ads->DeliverPending();
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(declined, 0);
    // The type is cleared once the request has ended, so an old reward cannot be taken for a
    // current one.
    EXPECT_EQ(rewards->CurrentRewardType(), RewardType::None);

    // A second request within the cooldown is refused at once and runs only its own failure.
    rewards->ShowRewardAd(RewardType::Resurrection, [&] { ++revives; }, [&] { ++declined; });
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(declined, 1);
}

TEST_F(RewardOnceTest, ReplacedRequestNeverRunsItsActions) {
    auto* rewards = engine::GameObject::Create("RewardManager")->AddComponent<RewardManager>();
    ads->SetShowMode(AnswerMode::Delay);
    // Both actions of the first request raise the same counter, so 0 proves that neither ran. The
    // second adds 1 for success and 10 for failure, so 10 means one failure and no success.
    int first = 0, second = 0;
    rewards->ShowRewardAd(RewardType::DoubleGold, [&] { ++first; }, [&] { ++first; });
    // Replaces the first request although the cooldown refuses it; the first ad's late answers
    // then find no actions to run.
    rewards->ShowRewardAd(RewardType::Resurrection, [&] { ++second; }, [&] { second += 10; });
    EXPECT_EQ(second, 10);  // refused by the cooldown
    ads->DeliverPending();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 10);
}

TEST_F(RewardOnceTest, WithoutTheAdServiceTheRequestFails) {
    auto* rewards = engine::GameObject::Create("RewardManager")->AddComponent<RewardManager>();
    // The fixture has already started the service, so it is removed here, and the frame completes
    // the removal.
    engine::Destroy(AdServiceManager::Instance()->gameObject());
    World::Step(1.0 / 60.0);
    int failed = 0;
    // The success action may be null; here the failure runs within the call and the type is back
    // to none.
    rewards->ShowRewardAd(RewardType::PowerUp, nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rewards->CurrentRewardType(), RewardType::None);
}
