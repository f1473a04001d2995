/*
 * Checks which addresses Application accepts and how it escapes them, first through SanitizeUrl
 * alone and then through OpenURL with a recording opener in place. An accepted address reaches the
 * opener in escaped form, while a refused one gives false and a warning.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

using engine::Application;

namespace {

struct UrlCase {
    const char* input;
    std::optional<std::string> expected;  // nullopt: refused
};

TEST(UrlFilter, OnlyHttpsAndMailtoPassPercentEncoded) {
    // Existing escapes such as %41 stay as they are, while a stray % becomes %25. Non-ASCII text
    // is escaped byte by byte, so one Korean letter gives three escapes. A user name before the
    // host, a leading space or nothing after the scheme leads to refusal.
    const UrlCase cases[] = {
        {"https://example.com/store?id=1&x=%41", "https://example.com/store?id=1&x=%41"},
        {"HTTPS://Example.com/a b", "HTTPS://Example.com/a%20b"},
        {"mailto:help@example.com?subject=[VARNHOLT CS] - &body=id: 42", "mailto:help@example.com?subject=[VARNHOLT%20CS]%20-%20&body=id:%2042"},
        {"https://example.com/\xED\x95\x9C", "https://example.com/%ED%95%9C"},
        {"https://example.com/100%", "https://example.com/100%25"},
        {"https://example.com/\"onload\"<x>", "https://example.com/%22onload%22%3Cx%3E"},
        {"https://example.com/a\nb", "https://example.com/a%0Ab"},
        {"http://example.com", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"--help", std::nullopt},
        {"https://", std::nullopt},
        {"https://user@evil.example/", std::nullopt},
        {"mailto:", std::nullopt},
        {" https://example.com", std::nullopt},
        {"", std::nullopt},
    };
    for (const UrlCase& c : cases) EXPECT_EQ(Application::SanitizeUrl(c.input), c.expected) << c.input;
}

TEST(UrlFilter, OpenUrlHandsOnlyAllowedAddressesToTheOpener) {
    std::vector<std::string> opened;
    // The opener is shared state and captures a local by reference, so it must be unset before the
    // test returns.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine::LogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://example.com/a b"));
    EXPECT_FALSE(Application::OpenURL("ftp://example.com"));
    Application::SetUrlOpener(nullptr);
    // A single entry shows that the ftp address never got this far.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a%20b"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused"));
}

}  // namespace
