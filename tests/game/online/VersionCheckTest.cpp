/*
 * Checks the version comparison, the choice of the store address and the start-up check built on
 * both. The plain cases call static functions with tables of input. The flow tests write the
 * "app_config/versions" document, start the check and count its two callbacks: one for a required
 * update, one for letting start-up go on. The callbacks come in later frames, so the tests step
 * until a counter or the popup changes.
 */
#include <vector>

#include "OnlineTestSupport.h"
#include "engine/platform/Application.h"
#include "game/online/VersionCheckPopup.h"
#include "game/online/VersionCheckService.h"

namespace online_test {
namespace {

using VersionCheck::Manager::VersionCheckService;

// Parts compare as numbers, so 1.0.10 is newer than 1.0.9, and missing parts count as 0. So do
// empty parts, words and numbers too large to hold: "1.x.5" reads as 1.0.5. A minus is no sign,
// which is why "-1" is newer than "0", and spaces around a part are ignored.
TEST(VersionCompare, NumbersPartByPart) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"1.0.9", "1.0.10", -1}, {"1.0.10", "1.0.9", 1}, {"1.2", "1.2.0", 0},    {"1.2.0", "1.2", 0},
        {"1.2-beta", "1.2", 0},  {"1.3", "1.2.9", 1},    {"", "1.0", -1},        {"1.0", "", 1},
        {"", "", 0},             {"1..2", "1.0.2", 0},   {"2_0", "1-9", 1},      {" 3 .1", "3.1", 0},
        {"+2", "2", 0},          {"-1", "0", 1},        {"99999999999", "0", 0}, {"1.x.5", "1.0.4", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(VersionCheckService::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(VersionCompare, AnUpdateIsDueOnlyWhenTheLatestIsSetAndNewer) {
    const struct {
        const char* latest;
        const char* current;
        bool update;
    } cases[] = {
        {"", "0.0.1", false}, {"1.0.10", "1.0.9", true}, {"1.2", "1.2.0", false}, {"1.2", "1.2-beta", false},
        {"1.2.9", "1.3", false}, {"1.0", "", true},
    };
    for (const auto& c : cases) {
        // The third field holds a version newer than any current one in the table, so comparing
        // with it instead of the first would turn the false cases true.
        VersionCheckService::VersionInfo info{c.latest, "", "9.9.9", ""};
        EXPECT_EQ(VersionCheckService::IsUpdateAvailable(info, c.current), c.update) << c.latest << " / " << c.current;
    }
}

// An address is used only with a listed scheme and exactly the store's host. A host that merely
// begins with the store's name, a user name before the host, or plain http all fall back to the
// market link built from the package name. Each placeholder in an accepted address is replaced,
// not just the first.
TEST(VersionStore, OnlyStoreAddressesFromTheCloudAreOpened) {
    const std::string appLink = "market://details?id=com.example.app";
    const struct {
        const char* remote;
        std::string expected;
    } cases[] = {
        {"", appLink},
        {"https://play.google.com/store/apps/details?id=${packageName}&x=${packageName}",
         "https://play.google.com/store/apps/details?id=com.example.app&x=com.example.app"},
        {"market://details?id=${packageName}", appLink},
        {"https://evil.example/details?id=${packageName}", appLink},
        {"https://play.google.com.evil.example/x", appLink},
        {"https://user@play.google.com/x", appLink},
        {"http://play.google.com/store", appLink},
        {"javascript:alert(1)", appLink},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCheckService::ResolveStoreUrl(c.remote, "com.example.app"), c.expected) << c.remote;
}

class VersionCheckFlowTest : public OnlineTest {
protected:
    void TearDown() override {
        // The opener set by a test refers to that test's local list, so it must not stay installed
        // after the test.
        engine::Application::SetUrlOpener(nullptr);
        OnlineTest::TearDown();
    }
    void Check(const std::string& version) {
        VersionCheckService::CheckVersionAndShowPopup(version, [this] { ++required_; }, [this] { ++completed_; });
    }
    int required_ = 0;
    int completed_ = 0;
};

TEST_F(VersionCheckFlowTest, AnOutdatedAppGetsTheUpdatePopupWhoseButtonOpensTheStore) {
    PutDoc("app_config", "versions",
           {{"latest_android", "1.0.10"}, {"store_url_android", "https://play.google.com/store/apps/details?id=${packageName}"}});
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Check("1.0.9");
    ASSERT_TRUE(StepUntil([&] { return popups_->IsPopupOpen(VersionCheckService::PopupName); }));
    // Start-up is held while the popup shows, and pressing the button does not release it either.
    EXPECT_EQ(completed_, 0);
    driver_->StepFrames(30);
    ASSERT_TRUE(driver_->Click("Button_Update"));
    driver_->StepFrames(2);
    EXPECT_EQ(required_, 1);
    EXPECT_EQ(completed_, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
}

TEST_F(VersionCheckFlowTest, ACurrentAppAMissingDocumentAndASlowReadAllLetStartUpOn) {
    PutDoc("app_config", "versions", {{"latest_android", "1.0.0"}});
    Check("1.0.0");
    ASSERT_TRUE(StepUntil([&] { return completed_ == 1; }));
    EXPECT_FALSE(popups_->IsPopupOpen(VersionCheckService::PopupName));

    auto del = admin_->Delete("app_config", "versions");
    ASSERT_TRUE(Await(del));
    // Even a very old version passes when the document is missing: no answer about versions must
    // not lock the player out.
    Check("0.1");
    ASSERT_TRUE(StepUntil([&] { return completed_ == 2; }));

    PutDoc("app_config", "versions", {{"latest_android", "9.0"}});
    cloud_->SetHang(true);
    Check("0.1");
    // The check gives up between 9.5 and 10.5 s of game time and lets start-up go on.
    driver_->StepSeconds(9.5);
    EXPECT_EQ(completed_, 2);
    driver_->StepSeconds(1.0);
    EXPECT_EQ(completed_, 3);
    cloud_->SetHang(false);
    // The held read is now answered, and its 9.0 would call for an update. Coming after the time
    // limit it has to be ignored: no second callback and no popup over the running game.
    ASSERT_TRUE(StepUntil([&] { return cloud_->PendingCalls() == 0; }));
    driver_->StepFrames(5);
    EXPECT_EQ(completed_, 3);
    EXPECT_EQ(required_, 0);
    EXPECT_FALSE(popups_->IsPopupOpen(VersionCheckService::PopupName));
}

}  // namespace
}  // namespace online_test
