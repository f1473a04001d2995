/*
 * Checks the support mail's text, the mailto URL built around it, and the settings that supply its
 * address. The fixture swaps the URL opener for one that records into a list, so a test can take
 * the built address apart again with the splitting and decoding helpers. Sign-in, device, version
 * and language are set through shared engine and game state before the body is built, and teardown
 * puts them back for the next test.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "game/data/DLocalization.h"
#include "game/online/LoginManager.h"
#include "game/outgame/services/CustomerSupportMail.h"
#include "game/outgame/services/OutGameServiceSettings.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using Game::OutGame::CustomerSupportMail;
using Game::OutGame::OutGameServiceSettings;

namespace {

// Decodes %XX escapes; everything else stays.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the sign, so "%20" becomes a blank while a "%"
        // among the last two characters stays as it is. Two characters that are not a hex number
        // make std::stoi throw, which fails the test.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

class SupportMailTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The real texts, so the language can change.
        WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
        // Drops settings loaded earlier, so this test's first Instance() call reads them afresh.
        OutGameServiceSettings::Reset();
        previousVersion_ = engine::Application::version();
        // Records each URL and reports success. The lambda holds this fixture's pointer, so
        // TearDown must remove it before the fixture is destroyed.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        engine::Application::SetUrlOpener(nullptr);
        engine::Application::SetVersion(previousVersion_);
        // An empty optional removes the override, whether or not the test had set one.
        engine::Device::SetModelOverride(std::nullopt);
        engine::Device::SetOperatingSystemOverride(std::nullopt);
        OutGameServiceSettings::Reset();
        DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
        PlayerTest::TearDown();
    }
    // Gives the login manager a current uid directly, with no cloud sign-in. A test that skips
    // this sees "Guest" as the player ID.
    void SignIn(const std::string& uid) {
        auto* login = engine::GameObject::Create("LoginManager")->AddComponent<DRUV_Login::Runtime::Core::LoginManager>();
        login->SetCurrentUid(uid);
    }
    // Puts characters with a meaning in URLs or mail headers into every reported field: "&" starts
    // a new query field, "#" a fragment, a line break a new header. The "%" before a line break
    // shows whether the percent sign itself gets escaped.
    void UseHostileFields() {
        SignIn("uid 1&subject=x\r\nBcc: evil@example.com");
        engine::Device::SetModelOverride("Phone?cc=evil@example.com#");
        engine::Device::SetOperatingSystemOverride("OS 14+ 100%\nTo: evil@example.com");
        engine::Application::SetVersion("1.2.3&to=evil@example.com");
    }
    // The address split into its parts: recipient, and each query field decoded.
    struct Parts {
        std::string recipient, body, subject;
        size_t fields = 0;
    };
    // Cuts at the raw "&" before decoding, so an escaped "%26" stays inside its value. For
    // "mailto:a?body=x%26y&subject=z" it gives recipient "a", body "x&y", subject "z" and two
    // fields.
    static Parts Split(const std::string& url) {
        Parts p;
        EXPECT_EQ(url.rfind("mailto:", 0), 0u);
        const size_t q = url.find('?');
        p.recipient = url.substr(7, q - 7);
        std::string query = url.substr(q + 1);
        size_t start = 0;
        // The "<=" lets a trailing "&" count as one more, empty field, so a stray separator shows
        // up in the count.
        while (start <= query.size()) {
            const size_t end = query.find('&', start);
            const std::string field = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
            ++p.fields;
            const size_t eq = field.find('=');
            const std::string name = field.substr(0, eq), value = Unescape(field.substr(eq + 1));
            if (name == "body") p.body = value;
            if (name == "subject") p.subject = value;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return p;
    }
    std::vector<std::string> opened;
    std::string previousVersion_;
};

TEST_F(SupportMailTest, EnglishBodyCarriesTheFieldsWithoutTouchingTheAddressOrHeaders) {
    DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
    UseHostileFields();
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, but days from 1: month 2 and day 4 must
    // print as "03/04", with zeros filled in.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 9;
    t.tm_min = 7;
    const std::string body = CustomerSupportMail::BuildInquiryBodyAt(t);
    EXPECT_EQ(body.rfind("Thank you for playing [VARNHOLT].\n", 0), 0u);
    EXPECT_NE(body.find("\n\n" + std::string(30, '=') + "\n\n[Required Information]\nDate of occurrence : 2026/03/04 09:07\n"), std::string::npos);
    // The body keeps the values raw, line breaks included; escaping belongs to the URL alone.
    EXPECT_NE(body.find("\nPlayer ID : uid 1&subject=x\r\nBcc: evil@example.com\nDevice Model : Phone?cc=evil@example.com#\n"
                        "Device OS : OS 14+ 100%\nTo: evil@example.com\nGame Version : 1.2.3&to=evil@example.com\n" +
                        std::string(35, '-')),
              std::string::npos);
    // 36 characters are the line break plus 35 dashes, so nothing may follow the closing rule.
    EXPECT_EQ(body.substr(body.size() - 36), "\n" + std::string(35, '-'));

    CustomerSupportMail::OpenInquiryMail();
    // Fatal on failure, because opened[0] is read next.
    ASSERT_EQ(opened.size(), 1u);
    const std::string& url = opened[0];
    // Only the two fields; no blank, line break, "+" or "#" in the address itself.
    EXPECT_EQ(url.find_first_of(" \r\n+#"), std::string::npos);
    const Parts parts = Split(url);
    EXPECT_EQ(parts.recipient, OutGameServiceSettings::DefaultSupportEmail);
    // An unescaped "&subject=x" from the uid or "&to=" from the version would raise this count
    // above two.
    EXPECT_EQ(parts.fields, 2u);
    EXPECT_EQ(parts.subject, "[VARNHOLT CS] - ");
    EXPECT_NE(parts.body.find("Player ID : uid 1&subject=x\r\nBcc: evil@example.com"), std::string::npos);
    EXPECT_NE(parts.body.find("Device OS : OS 14+ 100%"), std::string::npos);
    EXPECT_NE(url.find("subject=%5BVARNHOLT%20CS%5D%20-%20"), std::string::npos);  // blanks as %20, never "+"
    // The opener hands it on unchanged.
    EXPECT_EQ(engine::Application::SanitizeUrl(url).value_or(""), url);
}

TEST_F(SupportMailTest, KoreanBodyUsesTheKoreanDatePattern) {
    DRUV_table::Locale::DLocalization::ChangeLanguage("KO");
    EXPECT_TRUE(CustomerSupportMail::IsKoreanLanguage());
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    const std::string body = CustomerSupportMail::BuildInquiryBodyAt(t);
    EXPECT_EQ(body.rfind("[VARNHOLT]을 이용해 주셔서 감사합니다.\n", 0), 0u);
    EXPECT_NE(body.find("[기재 항목]\n발생 일시 : 2026년 12월 31일 23시 59분\n상세 내용 : \n\n\n\n\n\n※ "), std::string::npos);
    // Nobody signed in.
    EXPECT_NE(body.find("\nPlayer ID : Guest\nDevice Model : "), std::string::npos);
    // This builder takes no time, so only the date's label can be compared.
    const Parts parts = Split(CustomerSupportMail::BuildMailtoUrl());
    EXPECT_NE(parts.body.find("발생 일시 : "), std::string::npos);
    DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
    EXPECT_FALSE(CustomerSupportMail::IsKoreanLanguage());
}

TEST_F(SupportMailTest, SettingsAreCheckedWhenRead) {
    struct Case {
        const char* json;
        const char* email;
        const char* terms;
    };
    // Only the first row is accepted; the others must fall back to both defaults, for an extra
    // query, blanks, a domain without a dot, plain http or unparsable text. The second row needs
    // the J delimiter because its text contains )", which would end a plain raw string.
    const Case cases[] = {
        {R"({"supportEmail":"help@studio.example","termsUrl":"https://studio.example/terms"})", "help@studio.example",
         "https://studio.example/terms"},
        {R"J({"supportEmail":"help@studio.example?cc=evil@x.com","termsUrl":"javascript:alert(1)"})J", OutGameServiceSettings::DefaultSupportEmail,
         OutGameServiceSettings::DefaultTermsUrl},
        {R"({"supportEmail":"a b@c.de","termsUrl":"https://x.example/a b"})", OutGameServiceSettings::DefaultSupportEmail,
         OutGameServiceSettings::DefaultTermsUrl},
        {R"({"supportEmail":"x@y","termsUrl":"http://x.example/"})", OutGameServiceSettings::DefaultSupportEmail, OutGameServiceSettings::DefaultTermsUrl},
        {"not json", OutGameServiceSettings::DefaultSupportEmail, OutGameServiceSettings::DefaultTermsUrl},
    };
    for (const Case& c : cases) {
        WriteText(root_ / "assets" / "OutGameServiceSettings.json", c.json);
        // Must come after the write: the next Instance() then loads this row's file rather than
        // keeping the previous row's values.
        OutGameServiceSettings::Reset();
        EXPECT_EQ(OutGameServiceSettings::Instance().supportEmail, c.email) << c.json;
        EXPECT_EQ(OutGameServiceSettings::Instance().termsUrl, c.terms) << c.json;
    }
}

}  // namespace
