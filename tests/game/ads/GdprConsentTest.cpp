/*
 * Checks the consent step and the ad service that waits for it. The local consent service is
 * scripted to answer at once, late, with a failure or not at all, and the fixture collects every
 * readiness answer raised on the static event. A test writes its settings and sets the answer
 * modes first, then creates the step and runs a frame, since the request goes out during that
 * frame. The last tests start the ad service itself and look at when its handlers appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/GdprConsentManager.h"
#include "tests/game/ads/AdsTestSupport.h"

using DRUV_AD::Runtime::Core::AdServiceManager;
using DRUV_AD::Runtime::Core::GdprConsentManager;
using engine::World;
using engine::cloud::AnswerMode;

class GdprConsentTest : public AdsWorldTest {
protected:
    void SetUp() override {
        AdsWorldTest::SetUp();
        // The event is static and outlives the test, so the token is kept to take this listener
        // off again.
        token_ = GdprConsentManager::OnConsentReady.Add([this](bool can) { answers.push_back(can); });
    }
    void TearDown() override {
        // The listener captures this fixture; left registered, it would write into a destroyed
        // vector when a later test raises the event.
        GdprConsentManager::OnConsentReady.Remove(token_);
        AdsWorldTest::TearDown();
    }
    // Returns after one frame. With immediate answers the whole chain of update, form load and
    // form show has ended by then; with held answers only the update request has gone out.
    GdprConsentManager* StartStep() {
        auto* step = engine::GameObject::Create("Consent")->AddComponent<GdprConsentManager>();
        World::Step(1.0 / 60.0);
        return step;
    }

    std::vector<bool> answers;

private:
    engine::Event<bool>::Token token_ = 0;
};

TEST_F(GdprConsentTest, EveryPathEndsReadyOnceWithTheFormWhereItApplies) {
    struct Case {
        const char* name;
        bool forced, formAvailable;
        AnswerMode update, formLoad, formShow;
        // Expected calls to the service. A failed load counts as a load without a show, 1 and 0,
        // while a failed update stops the chain before either, 0 and 0.
        int formLoads, formShows;
        const char* warning;  // null: none
    };
    const Case cases[] = {
        {"no form applies", false, false, AnswerMode::Immediate, AnswerMode::Immediate, AnswerMode::Immediate, 0, 0, nullptr},
        {"form applies", false, true, AnswerMode::Immediate, AnswerMode::Immediate, AnswerMode::Immediate, 1, 1, nullptr},
        {"forced without a form", true, false, AnswerMode::Immediate, AnswerMode::Immediate, AnswerMode::Immediate, 1, 1, nullptr},
        {"update fails", true, true, AnswerMode::Fail, AnswerMode::Immediate, AnswerMode::Immediate, 0, 0,
         "[GDPR] 동의 정보 업데이트 실패: Consent information unavailable"},
        {"form load fails", true, false, AnswerMode::Immediate, AnswerMode::Fail, AnswerMode::Immediate, 1, 0,
         "[GDPR] 동의 폼 로드 실패: Form unavailable"},
        {"form dismissed with an error", false, true, AnswerMode::Immediate, AnswerMode::Immediate, AnswerMode::Fail, 1, 1,
         "[GDPR] 동의 폼 닫힘(에러): Form dismissed with an error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a world without the previous step and a new consent service, because the
        // counters checked below are totals since the service was made.
        World::Reset();
        answers.clear();
        consent = std::make_shared<engine::cloud::LocalConsent>();
        engine::cloud::AdPlatform::Install(ads, consent);
        AdsSettingsSpec spec;
        spec.forceShowGDPR = c.forced;
        WriteSettings(spec);
        // The "forced without a form" case leaves this false and still expects one load and one
        // show: the forced setting overrides the service's word that no form applies.
        consent->SetFormAvailable(c.formAvailable);
        consent->SetUpdateMode(c.update);
        consent->SetFormLoadMode(c.formLoad);
        consent->SetFormShowMode(c.formShow);
        engine::LogCapture log;
        GdprConsentManager* step = StartStep();
        EXPECT_EQ(step->IsForceShowGdpr(), c.forced);
        EXPECT_EQ(consent->UpdateRequests(), 1);
        EXPECT_FALSE(consent->LastUnderAgeTag());
        EXPECT_EQ(consent->FormLoads(), c.formLoads);
        EXPECT_EQ(consent->FormShows(), c.formShows);
        // Failures also end in a single true: the answer follows what the service says about
        // requesting ads, not whether the form went well.
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warning ? 1 : 0);
        if (c.warning) { EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)); }
    }
}

TEST_F(GdprConsentTest, ReadyIsRaisedOnceAndCarriesTheServiceAnswer) {
    WriteSettings({});
    // The service now refuses ads, so a step that reported a fixed true would be caught here.
    consent->SetCanRequestAds(false);
    GdprConsentManager* step = StartStep();
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Tries to raise the event again, once directly and once through a second information request.
    // That request does reach the service, hence two updates in total, but the answer list keeps
    // its single entry.
    step->NotifyReady();
    step->RequestConsentInfoOnly();
    World::Step(1.0 / 60.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(consent->UpdateRequests(), 2);
}

TEST_F(GdprConsentTest, HeldAnswersEndTheStepWhenTheyArriveAndSilenceNeverEndsIt) {
    WriteSettings({});
    consent->SetUpdateMode(AnswerMode::Delay);
    consent->SetFormAvailable(true);
    StartStep();
    // Half a second of frames passes with the update still held, which shows that the step has no
    // short timeout of its own.
    World::StepFrames(30);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(consent->DeliverPending(), 1);  // the update; the form then loads and shows at once
    EXPECT_EQ(consent->FormShows(), 1);
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The consent service is kept, so the form is still available; the missing answer is the one
    // thing that holds this step back.
    World::Reset();
    answers.clear();
    consent->SetUpdateMode(AnswerMode::Never);
    StartStep();
    World::StepSeconds(5.0);
    EXPECT_TRUE(answers.empty());
}

TEST_F(GdprConsentTest, MissingSettingsMeansNoForcedForm) {
    engine::LogCapture log;
    // No settings were written and the folder is empty, so the step falls back to not forcing the
    // form, logs a warning and still reports.
    GdprConsentManager* step = StartStep();
    EXPECT_FALSE(step->IsForceShowGdpr());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GDPR] AdSettingsData가 없어"));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(GdprConsentTest, AnswerAfterTheStepWasDestroyedTouchesNothing) {
    WriteSettings({});
    consent->SetUpdateMode(AnswerMode::Delay);
    GdprConsentManager* step = StartStep();
    // The update is still held when its requester goes away. Delivering it counts as one delivered
    // answer, yet it must not reach the event through the dead step.
    engine::Destroy(step->gameObject());
    World::Step(1.0 / 60.0);
    EXPECT_EQ(consent->DeliverPending(), 1);
    EXPECT_TRUE(answers.empty());
}

TEST_F(GdprConsentTest, TheAdServiceBuildsItsHandlersOnceAfterTheStep) {
    WriteSettings({});
    consent->SetUpdateMode(AnswerMode::Delay);
    AdServiceManager::EnsureInitialized();
    AdServiceManager* service = AdServiceManager::Instance();
    ASSERT_NE(service, nullptr);
    // Initializing the service also puts a consent step on the same object, so the test does not
    // create one.
    ASSERT_NE(service->GetComponent<GdprConsentManager>(), nullptr);
    World::Step(1.0 / 60.0);
    EXPECT_FALSE(service->IsConsentReady());
    EXPECT_TRUE(service->Handlers().empty());

    consent->DeliverPending();
    // The handlers are looked at one frame after the answer was delivered, which gives the service
    // a frame to act on it.
    World::Step(1.0 / 60.0);
    EXPECT_TRUE(service->IsConsentReady());
    EXPECT_TRUE(service->IsAdInitialized());
    ASSERT_EQ(service->Handlers().size(), 1u);
    // Kept to tell a rebuilt handler from the same one, which the size alone could not show.
    const auto first = service->Handlers().front();
    EXPECT_EQ(ads->InitializeCount(), 1);

    // The step reporting again (another consent component) rebuilds nothing.
    consent->SetUpdateMode(AnswerMode::Immediate);
    engine::GameObject::Create("Again")->AddComponent<GdprConsentManager>();
    World::Step(1.0 / 60.0);
    // One answer comes from the service's own step and one from the new component: the once-only
    // rule holds for each step, not for the event as a whole.
    EXPECT_EQ(answers.size(), 2u);
    ASSERT_EQ(service->Handlers().size(), 1u);
    EXPECT_EQ(service->Handlers().front(), first);
    EXPECT_EQ(ads->InitializeCount(), 1);
}

TEST_F(GdprConsentTest, ConsentThatNeverAnswersLeavesTheServiceWithoutHandlers) {
    WriteSettings({});
    AddPopupManager();
    consent->SetUpdateMode(AnswerMode::Never);
    AdServiceManager::EnsureInitialized();
    World::StepSeconds(2.0);
    AdServiceManager* service = AdServiceManager::Instance();
    EXPECT_TRUE(service->Handlers().empty());
    int failures = 0;
    engine::LogCapture log;
    // No frame runs between the request and the checks, so the failure callback, the warning and
    // the toast all have to come within this call.
    service->ShowRewardedAd(nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdServiceManager] AdMob 핸들러를 찾을 수 없습니다"));
    EXPECT_EQ(toastRequests, 1);
    EXPECT_FALSE(service->CanShowAd(DRUV_AD::Runtime::Core::AdType::Rewarded));  // the attempt started the cooldown
}
