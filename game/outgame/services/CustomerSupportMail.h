#pragma once
#include <ctime>
#include <string>

namespace Game::OutGame {

// The ready-made support inquiry mail, opened in the device's mail client. Every field is
// percent-encoded into the mailto address, so no value can add a header or change the address.
class CustomerSupportMail {
public:
    static constexpr const char* GameDisplayName = "VARNHOLT";

    // The support address (a checked setting of the build).
    static std::string SupportEmail();
    // The signed-in account id, else "Guest".
    static std::string ResolvePlayerId();
    // The current language code begins with "KO" (any case).
    static bool IsKoreanLanguage();
    static std::string BuildInquirySubject();
    static std::string BuildInquiryBody();
    // The body for a given local time.
    static std::string BuildInquiryBodyAt(const std::tm& localTime);
    static std::string BuildMailtoUrl();
    static void OpenInquiryMail();
    // Every byte except letters, digits and "-_.~" as %XX (so blanks are "%20").
    static std::string Escape(const std::string& text);
};

}  // namespace Game::OutGame
