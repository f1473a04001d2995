/*
 * Checks the network test that runs before play, from the probe to the popup shown on failure.
 * Local HTTP servers stand for an answering and a failing address, and a reachability override
 * stands for a lost connection. Each completed check reports through OnNetworkCheckComplete, which
 * the fixture collects in results_, so the tests compare both the outcomes and how many there
 * were. The popup's retry path is followed to its two ends, a timed-out wait and a reload of the
 * title scene.
 */
#include <vector>

#include "OnlineTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpProbe.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "game/online/NetworkCheckPopup.h"
#include "game/online/NetworkCheckService.h"
#include "game/uikit/UIButton.h"

namespace online_test {
namespace {

using Game::Network::NetworkCheckPopup;
using Game::Network::NetworkCheckService;

class NetworkCheckTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        service_ = engine::GameObject::Create("NetworkCheckService")->AddComponent<NetworkCheckService>();
        // Turned off so that testUrl decides where the probe goes; the embedded cloud would
        // otherwise answer in its place.
        service_->probeEmbeddedService = false;
        service_->OnNetworkCheckComplete.Add([this](bool ok) { results_.push_back(ok); });
    }
    // Reachability, time scale and the quit request are set through static calls and would carry
    // over into later tests.
    void TearDown() override {
        engine::Network::SetReachabilityOverride(std::nullopt);
        engine::Time::SetTimeScale(1.0f);
        engine::Application::ClearQuitRequest();
        OnlineTest::TearDown();
    }
    NetworkCheckService* service_ = nullptr;
    std::vector<bool> results_;
};

TEST_F(NetworkCheckTest, AnAnsweringAddressPassesOnceAndAnErrorStatusShowsThePopup) {
    auto ok = engine::LoopbackHttpServer::Start(200);
    ASSERT_NE(ok, nullptr);
    service_->testUrl = ok->Url();
    service_->StartNetworkCheck();
    service_->StartNetworkCheck();  // ignored while the first runs
    // Waits for the running flag as well as the result, because a check started while one is still
    // running is ignored.
    ASSERT_TRUE(StepUntil([&] { return !results_.empty() && !service_->IsNetworkCheckRunning(); }));
    EXPECT_EQ(results_, std::vector<bool>{true});
    // One request for two calls shows that the second was dropped and not queued.
    EXPECT_EQ(ok->RequestsServed(), 1);
    EXPECT_EQ(service_->CurrentPopup(), nullptr);

    // This server does answer, but with status 500. Reaching an address is not enough; the status
    // has to be a success too.
    auto failing = engine::LoopbackHttpServer::Start(500);
    service_->testUrl = failing->Url();
    service_->StartNetworkCheck();
    ASSERT_TRUE(StepUntil([&] { return results_.size() == 2 && !service_->IsNetworkCheckRunning(); }));
    EXPECT_FALSE(results_[1]);
    ASSERT_NE(service_->CurrentPopup(), nullptr);
    EXPECT_TRUE(service_->CurrentPopup()->gameObject()->activeSelf());
    // A second failure keeps the one popup.
    NetworkCheckPopup* first = service_->CurrentPopup();
    service_->StartNetworkCheck();
    ASSERT_TRUE(StepUntil([&] { return results_.size() == 3; }));
    EXPECT_EQ(service_->CurrentPopup(), first);
    EXPECT_EQ(engine::World::FindObjectsByType<NetworkCheckPopup>(true).size(), 1u);
}

TEST_F(NetworkCheckTest, NoConnectionSendsNoRequestAndFailsAtOnce) {
    // The server would answer with 200, so the failure below can come only from the reachability
    // test that precedes the probe.
    auto server = engine::LoopbackHttpServer::Start(200);
    service_->testUrl = server->Url();
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    service_->StartNetworkCheck();
    driver_->StepFrames(2);
    EXPECT_EQ(results_, std::vector<bool>{false});
    EXPECT_EQ(service_->ProbesSent(), 0);
    EXPECT_NE(service_->CurrentPopup(), nullptr);
}

TEST_F(NetworkCheckTest, RetryWindowRunsOnRealTimeAndEndsWaitingWithoutSuccess) {
    service_->simulateNetworkFailure = true;
    service_->StartNetworkCheck();
    driver_->StepFrames(2);
    NetworkCheckPopup* popup = service_->CurrentPopup();
    ASSERT_NE(popup, nullptr);
    driver_->StepFrames(30);  // the popup's first frame wires the buttons
    // Without real time a scale of 0 would stop the countdown, and the popup would stay in its
    // checking state with both buttons disabled.
    engine::Time::SetTimeScale(0.0f);  // a paused game must not hold the window open
    ASSERT_TRUE(driver_->Click("Button_Retry"));
    EXPECT_TRUE(popup->IsChecking());
    EXPECT_TRUE(popup->indicatorObject->activeSelf());
    EXPECT_FALSE(popup->retryButton->interactable);
    EXPECT_FALSE(popup->quitButton->interactable);
    // Still checking after 4.5 seconds and finished after 5.5, so the window's end lies between
    // the two. The buttons then work again.
    driver_->StepSeconds(4.5);
    EXPECT_TRUE(popup->IsChecking());
    driver_->StepSeconds(1.0);
    EXPECT_FALSE(popup->IsChecking());
    EXPECT_FALSE(popup->indicatorObject->activeSelf());
    EXPECT_TRUE(popup->retryButton->interactable);
    EXPECT_EQ(service_->ProbesSent(), 0);
    // Still the single result of the first check: the unsuccessful retry window adds no further
    // report.
    EXPECT_EQ(results_, std::vector<bool>{false});
}

TEST_F(NetworkCheckTest, ARetryThatReachesTheNetworkClosesThePopupAndReloadsTheTitle) {
    int titleLoads = 0;
    // The scene is replaced by a counter, so the reload can be seen without building the real
    // title.
    engine::SceneManager::RegisterScene("Title", [&] { ++titleLoads; });
    auto server = engine::LoopbackHttpServer::Start(200);
    service_->testUrl = server->Url();
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    service_->StartNetworkCheck();
    driver_->StepFrames(2);
    NetworkCheckPopup* popup = service_->CurrentPopup();
    ASSERT_NE(popup, nullptr);
    // Lifts the override before the retry, so the probe can now reach the local server.
    engine::Network::SetReachabilityOverride(std::nullopt);
    // Calls the handler directly, which needs no frames for the buttons to be wired.
    popup->OnRetryButtonClick();
    ASSERT_TRUE(StepUntil([&] { return results_.size() == 2; }));
    EXPECT_TRUE(results_[1]);
    driver_->StepFrames(20);
    EXPECT_EQ(titleLoads, 1);
    // A lower bound only, since the test does not fix how many probes a retry sends.
    EXPECT_GE(server->RequestsServed(), 1);
}

TEST_F(NetworkCheckTest, WithTheEmbeddedCloudTheProbeGoesToTheEmbeddedService) {
    service_->probeEmbeddedService = true;
    // testUrl names a port where no server was started, so a passing check shows that the embedded
    // service's address was used.
    service_->testUrl = "http://127.0.0.1:1/";
    EXPECT_EQ(service_->ProbeAddress(), cloud_->StatusUrl());
    service_->StartNetworkCheck();
    ASSERT_TRUE(StepUntil([&] { return !results_.empty(); }));
    EXPECT_EQ(results_, std::vector<bool>{true});
}

TEST(NetworkCheckTimeout, TheRequestTimeOutDropsTheFraction) {
    EXPECT_EQ(NetworkCheckService::RequestTimeoutSeconds(3.9f), 3);
    EXPECT_EQ(NetworkCheckService::RequestTimeoutSeconds(3.0f), 3);
    // Anything below one second becomes 0, and a negative value gives 0 too, never a negative
    // time-out.
    EXPECT_EQ(NetworkCheckService::RequestTimeoutSeconds(0.5f), 0);
    EXPECT_EQ(NetworkCheckService::RequestTimeoutSeconds(-2.0f), 0);
}

}  // namespace
}  // namespace online_test
