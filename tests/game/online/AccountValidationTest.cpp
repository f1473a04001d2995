/*
 * Runs the account form checks and the sign-in error helpers against tables of input and expected
 * answer. Emails, passwords and confirmations are checked one rule at a time, and then through the
 * two form validators, which ask the rules in order and put the key of the first failure on a hint
 * component. HintTest builds that component in a fresh world for its test. The last two tests feed
 * failure texts to EmailLoginService, which picks the message for the player and decides whether a
 * credential is already taken.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/online/AccountValidationHelper.h"
#include "game/online/EmailLoginService.h"

namespace {

using DRUV_Login::Runtime::Core::AccountValidationHelper;
using DRUV_Login::Runtime::Core::EmailLoginService;

TEST(AccountValidationTest, EmailAddresses) {
    struct Case {
        std::string email;
        bool valid;
    };
    // Long enough to show that length alone decides nothing: three copies joined by an @ and a dot
    // make a valid address of 300,002 characters, while one copy without an @ is refused.
    const std::string huge(100000, 'a');
    // The rules these rows pin down: one @ with something before it, then a dot that is neither
    // the first nor the last character after it, and no white space anywhere. The explicit length
    // 7 keeps the zero byte inside the string; without it the text would end after the first
    // letter.
    const Case cases[] = {
        {"a@b.c", true},
        {"player.one@mail.example.com", true},
        {"a@b.c.", true},  // an inner dot is enough
        {"\xED\x95\x9C@\xEB\x8F\x84.kr", true},
        {"", false},
        {"a@b", false},
        {"@b.c", false},
        {"a@.c", false},
        {"a@b.", false},
        {"a b@c.d", false},
        {"a@b.c ", false},
        {"a@b@c.d", false},
        {"a\xC2\xA0@b.c", false},  // no-break space
        {"a\t@b.c", false},
        {huge + "@" + huge + "." + huge, true},
        {huge, false},
        {std::string("a\0b@c.d", 7), true},
        {"\xFF\xFE@\x80.\x81", true},  // malformed bytes are plain characters
    };
    // Cutting the address to 40 characters keeps a failure from printing the huge rows in full.
    for (const Case& c : cases) EXPECT_EQ(AccountValidationHelper::IsValidEmail(c.email), c.valid) << c.email.substr(0, 40);
}

TEST(AccountValidationTest, PasswordsForANewAccount) {
    struct Case {
        std::string password;
        bool valid;
    };
    // A password needs six characters, a Latin letter and a digit 0 to 9; spaces are allowed. The
    // emoji row reaches exactly six, 2 + 2 + 2, where counting each emoji once would give four.
    // Its literal is split, as is the full-width one, because a hex escape would otherwise swallow
    // the letters and digits after it.
    const Case cases[] = {
        {"abc123", true},   {"A1b2c3", true},        {"abcdef", false},         {"123456", false},
        {"ab12", false},    {"abc12", false},        {"", false},               {"ab 12 cd", true},
        {"\xEF\xBC\xA1" "12345", false},  // a full-width letter is no Latin letter
        {"abcde\xD9\xA1", false},        // an Arabic-Indic digit is no digit 0 to 9
        {std::string(200000, 'x') + "9", true},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "a1", true},  // two characters outside the basic plane count twice
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountValidationHelper::IsValidPasswordForCreation(c.password), c.valid) << c.password.substr(0, 20);
    // Login asks only that the password is not empty, so one that creation would refuse still gets
    // through.
    EXPECT_TRUE(AccountValidationHelper::IsValidPasswordForLogin("x"));
    EXPECT_FALSE(AccountValidationHelper::IsValidPasswordForLogin(""));
    EXPECT_TRUE(AccountValidationHelper::IsPasswordConfirmed("Abc123", "Abc123"));
    EXPECT_FALSE(AccountValidationHelper::IsPasswordConfirmed("Abc123", "abc123"));
}

class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::World::Reset();
        engine::GameObject* go = engine::GameObject::Create("Hint");
        go->AddComponent<engine::Text>();
        hint_ = go->AddComponent<DRUV_table::Localization::BaseTextFont>();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    // Points at a component living in the world, so it is good only until the next World::Reset.
    DRUV_table::Localization::BaseTextFont* hint_ = nullptr;
};

TEST_F(HintTest, TheFirstFailingRuleShowsItsHintAndAPassLeavesTheHint) {
    struct Case {
        bool creation;
        std::string email, password, confirm;
        bool valid;
        std::string hint;
    };
    // The first row breaks all three rules and must show the email hint, which fixes the order:
    // email, password, confirmation. Login rows leave confirm unused.
    const Case cases[] = {
        {true, "bad", "x", "y", false, "Account_Login_Desc_01"},
        {true, "a@b.co", "abcdef", "abcdef", false, "Account_Login_Desc_02"},
        {true, "a@b.co", "abc12", "abc12", false, "Account_Login_Desc_02"},
        {true, "a@b.co", "abc123", "abc124", false, "Account_Login_Desc_03"},
        {true, "a@b.co", "abc123", "abc123", true, "before"},
        {false, "bad", "", "", false, "Account_Login_Desc_01"},
        {false, "a@b.co", "", "", false, "Account_Login_Desc_02"},
        {false, "a@b.co", "1", "", true, "before"},
    };
    for (const Case& c : cases) {
        // Set anew for each row: a pass must leave this text standing, and a hint left by the row
        // before cannot satisfy the next, as with the two rows that both expect
        // Account_Login_Desc_02.
        hint_->translationKey = "before";
        const bool valid = c.creation ? AccountValidationHelper::ValidateCreateAccountInputs(c.email, c.password, c.confirm, hint_)
                                      : AccountValidationHelper::ValidateLoginInputs(c.email, c.password, hint_);
        EXPECT_EQ(valid, c.valid) << c.email << " " << c.password;
        EXPECT_EQ(hint_->translationKey, c.hint) << c.email << " " << c.password;
    }
    // Without a hint line the answer is the same.
    EXPECT_FALSE(AccountValidationHelper::ValidateLoginInputs("bad", "x", static_cast<engine::Text*>(nullptr)));
    // The casts give the null pointer a type, so both kinds of hint component are tried at null.
    EXPECT_TRUE(AccountValidationHelper::ValidateCreateAccountInputs("a@b.co", "abc123", "abc123",
                                                                     static_cast<DRUV_table::Localization::BaseTextFont*>(nullptr)));
}

TEST(AccountErrorMessageTest, FailureWordsMapToMessagesFirstMatchWins) {
    struct Case {
        const char* error;
        const char* message;
    };
    // Matching ignores case. The text with both "network error" and "wrong password" gets the
    // password message, so that phrase has to be tested before the network one. The hyphens in
    // "credential-already-in-use" keep it from matching "already in use", and it falls to the
    // general message, as the empty text does.
    const Case cases[] = {
        {"invalid email: the e-mail address is badly formatted", "올바르지 않은 이메일 형식입니다."},
        {"WRONG PASSWORD", "비밀번호가 올바르지 않습니다."},
        {"user not found: no account", "등록되지 않은 이메일입니다."},
        {"weak password: too short", "비밀번호가 너무 약합니다. (최소 6자, 영문자와 숫자 포함)"},
        {"email already in use", "이미 사용 중인 이메일입니다."},
        {"too many requests", "너무 많은 로그인 시도가 있었습니다. 잠시 후 다시 시도해주세요."},
        {"unavailable: network request failed", "네트워크 연결을 확인해주세요."},
        {"network error after wrong password", "비밀번호가 올바르지 않습니다."},
        {"credential-already-in-use", "로그인에 실패했습니다. 다시 시도해주세요."},
        {"", "로그인에 실패했습니다. 다시 시도해주세요."},
    };
    for (const Case& c : cases) EXPECT_EQ(EmailLoginService::GetAuthErrorMessage(c.error), c.message) << c.error;
}

TEST(AccountErrorMessageTest, CredentialInUseByWordsOrCode) {
    EXPECT_TRUE(EmailLoginService::IsCredentialInUse("This CREDENTIAL IS ALREADY ASSOCIATED with another user", 0, false));
    EXPECT_TRUE(EmailLoginService::IsCredentialInUse("credential-already-in-use", 0, false));
    // The code settles it alone, whatever the words say. The email wording counts only when the
    // last argument is true, as the next two lines show.
    EXPECT_TRUE(EmailLoginService::IsCredentialInUse("something else", 10, false));
    EXPECT_TRUE(EmailLoginService::IsCredentialInUse("Email Already In Use", 0, true));
    EXPECT_FALSE(EmailLoginService::IsCredentialInUse("Email Already In Use", 0, false));
    EXPECT_FALSE(EmailLoginService::IsCredentialInUse("wrong password", 12, true));
}

}  // namespace
