#pragma once
#include <functional>
#include <string>

namespace engine {
class Text;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace DRUV_Login::Runtime::Core {

// Checks the inputs of the e-mail log-in and sign-up popups before anything is sent, and shows
// the matching hint under the fields. Any length and any bytes are judged, never refused with
// an error of their own.
class AccountValidationHelper {
public:
    static constexpr const char* HintInvalidEmail = "Account_Login_Desc_01";
    static constexpr const char* HintInvalidPassword = "Account_Login_Desc_02";
    static constexpr const char* HintPasswordMismatch = "Account_Login_Desc_03";

    // One '@' with a non-empty part before it and, after it, a dot with non-empty parts on both
    // sides; no white space anywhere.
    static bool IsValidEmail(const std::string& email);
    // At least 6 characters, a Latin letter and a digit 0 to 9.
    static bool IsValidPasswordForCreation(const std::string& password);
    static bool IsValidPasswordForLogin(const std::string& password) { return !password.empty(); }
    static bool IsPasswordConfirmed(const std::string& password, const std::string& confirmPassword) {
        return password == confirmPassword;
    }

    static void ShowDescriptionText(engine::Text* target, const std::string& localizationId);
    static void ShowDescriptionText(DRUV_table::Localization::BaseTextFont* target, const std::string& localizationId);

    // The first failing rule shows its hint and answers false; a pass shows nothing.
    static bool ValidateCreateAccountInputs(const std::string& email, const std::string& password,
                                            const std::string& confirmPassword, engine::Text* descriptionText);
    static bool ValidateCreateAccountInputs(const std::string& email, const std::string& password,
                                            const std::string& confirmPassword,
                                            DRUV_table::Localization::BaseTextFont* descriptionText);
    static bool ValidateLoginInputs(const std::string& email, const std::string& password, engine::Text* descriptionText);
    static bool ValidateLoginInputs(const std::string& email, const std::string& password,
                                    DRUV_table::Localization::BaseTextFont* descriptionText);

private:
    using Show = std::function<void(const std::string& key)>;
    static bool ValidateCreateAccountInputsImpl(const std::string& email, const std::string& password,
                                                const std::string& confirmPassword, const Show& showDescription);
    static bool ValidateLoginInputsImpl(const std::string& email, const std::string& password,
                                        const Show& showDescription);
};

}  // namespace DRUV_Login::Runtime::Core
