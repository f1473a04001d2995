/*
 * Judges e-mail and password text locally and turns a failed rule into a localized hint. The
 * public overloads for the two kinds of text target differ just in the callback they build; the
 * rules and their order live in the two Impl methods, so both kinds of popup judge alike. No state
 * is kept between calls, and the answer does not depend on whether a hint could be shown.
 */
#include "game/online/AccountValidationHelper.h"

#include "engine/core/StringUtil.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"

namespace DRUV_Login::Runtime::Core {

using DRUV_table::Localization::BaseTextFont;
using engine::StringUtil;

bool AccountValidationHelper::IsValidEmail(const std::string& email) {
    if (email.empty()) return false;
    // "^[^@\s]+@[^@\s]+\.[^@\s]+$", read in one pass so that no input can make it expensive:
    // the first dot that has a character between it and the '@' must not be the last character.
    bool seenAt = false;
    size_t index = 0;  // characters read
    size_t atIndex = 0;
    size_t firstDot = std::string::npos;
    for (size_t pos = 0; pos < email.size(); ++index) {
        const char32_t c = StringUtil::DecodeUtf8(email, pos);
        if (StringUtil::IsWhiteSpace(c)) return false;
        if (c == U'@') {
            // A second '@' or one in first place ends the check, so atIndex is set at most once.
            if (seenAt || index == 0) return false;
            seenAt = true;
            atIndex = index;
        } else if (c == U'.' && seenAt && index > atIndex + 1 && firstDot == std::string::npos) {
            firstDot = index;
        }
    }
    // A dot right after the '@' is not taken as firstDot, but a later one can be: "a@.b.c" passes
    // with the dot at 4 and a count of 6.
    return seenAt && firstDot != std::string::npos && firstDot + 1 < index;
}

bool AccountValidationHelper::IsValidPasswordForCreation(const std::string& password) {
    if (password.empty()) return false;
    size_t units = 0;  // text units: code points beyond the basic plane count twice
    bool letter = false;
    bool digit = false;
    for (size_t pos = 0; pos < password.size();) {
        const char32_t c = StringUtil::DecodeUtf8(password, pos);
        // A character above 0xFFFF adds two units, so "ab12" with one emoji reaches 6 and passes,
        // while "abc12" stops at 5 and fails.
        units += c > 0xFFFF ? 2 : 1;
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) letter = true;
        if (c >= U'0' && c <= U'9') digit = true;
    }
    return units > 5 && letter && digit;
}

// This overload looks the id up in the current language first, because the plain text target is
// given finished text; the BaseTextFont overload hands over the id itself. A null target is
// skipped.
void AccountValidationHelper::ShowDescriptionText(engine::Text* target, const std::string& localizationId) {
    if (!target) return;
    target->SetText(DRUV_table::Locale::DLocalization::GetCurrentLanguageString(localizationId));
}

void AccountValidationHelper::ShowDescriptionText(BaseTextFont* target, const std::string& localizationId) {
    if (!target) return;
    target->SetText(localizationId);
}

// The order decides which hint the player sees: the mismatch hint can appear only once the e-mail
// and the first password have passed.
bool AccountValidationHelper::ValidateCreateAccountInputsImpl(const std::string& email, const std::string& password,
                                                              const std::string& confirmPassword,
                                                              const Show& showDescription) {
    if (!IsValidEmail(email)) {
        showDescription(HintInvalidEmail);
        return false;
    }
    if (!IsValidPasswordForCreation(password)) {
        showDescription(HintInvalidPassword);
        return false;
    }
    if (!IsPasswordConfirmed(password, confirmPassword)) {
        showDescription(HintPasswordMismatch);
        return false;
    }
    return true;
}

// Log-in asks just for a non-empty password, so "abc" passes here though sign-up would refuse it.
// An empty one shows the same hint as a password refused at sign-up.
bool AccountValidationHelper::ValidateLoginInputsImpl(const std::string& email, const std::string& password,
                                                      const Show& showDescription) {
    if (!IsValidEmail(email)) {
        showDescription(HintInvalidEmail);
        return false;
    }
    if (!IsValidPasswordForLogin(password)) {
        showDescription(HintInvalidPassword);
        return false;
    }
    return true;
}

// The callback holds the raw target pointer, which is enough because the Impl method calls it
// before returning and does not store it.
bool AccountValidationHelper::ValidateCreateAccountInputs(const std::string& email, const std::string& password,
                                                          const std::string& confirmPassword,
                                                          engine::Text* descriptionText) {
    return ValidateCreateAccountInputsImpl(email, password, confirmPassword,
                                           [descriptionText](const std::string& k) { ShowDescriptionText(descriptionText, k); });
}

bool AccountValidationHelper::ValidateCreateAccountInputs(const std::string& email, const std::string& password,
                                                          const std::string& confirmPassword,
                                                          BaseTextFont* descriptionText) {
    return ValidateCreateAccountInputsImpl(email, password, confirmPassword,
                                           [descriptionText](const std::string& k) { ShowDescriptionText(descriptionText, k); });
}

bool AccountValidationHelper::ValidateLoginInputs(const std::string& email, const std::string& password,
                                                  engine::Text* descriptionText) {
    return ValidateLoginInputsImpl(email, password,
                                   [descriptionText](const std::string& k) { ShowDescriptionText(descriptionText, k); });
}

bool AccountValidationHelper::ValidateLoginInputs(const std::string& email, const std::string& password,
                                                  BaseTextFont* descriptionText) {
    return ValidateLoginInputsImpl(email, password,
                                   [descriptionText](const std::string& k) { ShowDescriptionText(descriptionText, k); });
}

}  // namespace DRUV_Login::Runtime::Core
