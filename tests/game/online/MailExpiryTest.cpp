#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "game/online/MailData.h"

namespace {

using engine::cloud::Timestamp;

// An expiry far in the future (the largest time the database holds) never reads as past.
TEST(MailExpiryTest, AFarFutureExpiryIsNotPast) {
    engine::ScopedVirtualClock clock;  // 2026-01-01
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const struct {
        Timestamp expiresAt;
        bool expired;
    } cases[] = {
        {{0, 0}, false},                                // no expiry
        {{1, 0}, true},                                 // long past
        {{1767225599, 0}, true},                        // a second ago
        {{1767225601, 0}, false},                       // in a second
        {{kMax / 1000, 999999999}, false},              // at the end of the millisecond range
        {{kMax, 999999999}, false},                     // far beyond it
    };
    for (const auto& c : cases) {
        Game::Mail::MailData mail;
        mail.expiresAt = c.expiresAt;
        EXPECT_EQ(mail.IsExpired(), c.expired) << c.expiresAt.seconds;
    }
}

}  // namespace
