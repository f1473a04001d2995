// The review prompt's store address from the cloud version document.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/outgame/services/ReviewPrompt.h"
#include "tests/game/online/OnlineTestSupport.h"

using namespace online_test;
using DRUV::Manager::ReviewManager;

namespace {

class ReviewStoreAddressTest : public OnlineTest {
protected:
    // The address the read gives, with what it logged.
    std::string Read(engine::LogCapture& log) {
        log.Clear();
        engine::Task<std::string> read = ReviewManager::LoadStoreUrlFromCloud();
        EXPECT_TRUE(Await(read));
        return read.TryResult().value_or("(none)");
    }
};

// The field's text when it is there; "" without a document or the field, and after a read error,
// which is logged as the review manager's error with the cloud's message.
TEST_F(ReviewStoreAddressTest, TheStoreAddressIsTheFieldsTextOrEmptyAndAReadErrorIsLogged) {
    engine::LogCapture log;
    EXPECT_EQ(Read(log), "");  // no document
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[ReviewManager]"));

    PutDoc("app_config", "versions", {{"latest_android", "1.0.0"}});
    EXPECT_EQ(Read(log), "");  // no field

    const std::string store = "https://play.google.com/store/apps/details?id=${packageName}";
    PutDoc("app_config", "versions", {{"latest_android", "1.0.0"}, {"store_url_android", store}});
    EXPECT_EQ(Read(log), store);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    cloud_->SetUnavailable(true);
    EXPECT_EQ(Read(log), "");
    cloud_->SetUnavailable(false);
    bool named = false;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level != engine::LogLevel::Error || entry.message.rfind("[ReviewManager]", 0) != 0) continue;
        named = true;
        EXPECT_GT(entry.message.size(), std::string("[ReviewManager] ").size() + 10) << entry.message;  // the cloud's message follows
    }
    EXPECT_TRUE(named) << "the read error was not logged by the review manager";

    engine::cloud::CloudServices::Shutdown();
    EXPECT_EQ(Read(log), "");  // no database
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
