#pragma once
#include <string>

namespace Game::OutGame {

// The build's addresses for the out-game services, from the settings asset
// "OutGameServiceSettings". Each value is checked when it is read: the support address must be a
// plain mail address and the pages https addresses; a value that fails keeps the built-in one.
struct OutGameServiceSettings {
    static constexpr const char* AssetName = "OutGameServiceSettings";
    static constexpr const char* DefaultSupportEmail = "support@varnholt.game";
    static constexpr const char* DefaultTermsUrl = "https://varnholt.game/terms-of-service";
    static constexpr const char* DefaultPrivacyUrl = "https://varnholt.game/privacy-policy";

    std::string supportEmail = DefaultSupportEmail;
    std::string termsUrl = DefaultTermsUrl;
    std::string privacyUrl = DefaultPrivacyUrl;

    // Read once and kept.
    static const OutGameServiceSettings& Instance();
    // Forgets the kept settings (tests).
    static void Reset();
    static OutGameServiceSettings Load();

    // local@domain.tld of letters, digits and ". _ % + -" only.
    static bool IsValidMailAddress(const std::string& address);
    // https with a host and only URL characters (no blanks, quotes or control characters).
    static bool IsValidPageUrl(const std::string& url);
};

}  // namespace Game::OutGame
