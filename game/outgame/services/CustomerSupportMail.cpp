/*
 * Builds a mailto address with a prefilled support inquiry and has the platform open it.
 * BuildMailtoUrl joins the address from the settings with the percent-encoded body and subject.
 * The body takes its Korean or English text from the current language, then adds the player id,
 * device and game version. Nothing is kept between calls, so each mail describes the moment it is
 * opened.
 */
#include "game/outgame/services/CustomerSupportMail.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "game/data/DLocalization.h"
#include "game/online/LoginManager.h"
#include "game/outgame/services/OutGameServiceSettings.h"

namespace Game::OutGame {

namespace {

// Pads to two digits: 7 gives "07" and 12 stays "12".
std::string Two(int value) {
    char buffer[12];  // any int fits
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// Converts the engine clock's UTC seconds to the device's time zone. localtime_r fills the
// caller's struct instead of a shared static one.
std::tm LocalNow() {
    const std::time_t now = static_cast<std::time_t>(engine::Clock::UtcNowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

std::string CustomerSupportMail::SupportEmail() { return OutGameServiceSettings::Instance().supportEmail; }

std::string CustomerSupportMail::ResolvePlayerId() {
    if (auto* login = DRUV_Login::Runtime::Core::LoginManager::Instance(); login && !login->CurrentUid().empty()) return login->CurrentUid();
    return "Guest";
}

// The size check guards the two index reads. Only the first two characters count, so "ko" and
// "ko-KR" both match.
bool CustomerSupportMail::IsKoreanLanguage() {
    const std::string code = DRUV_table::Locale::DLocalization::CurrentLanguage();
    return code.size() >= 2 && (code[0] == 'K' || code[0] == 'k') && (code[1] == 'O' || code[1] == 'o');
}

std::string CustomerSupportMail::BuildInquirySubject() { return std::string("[") + GameDisplayName + " CS] - "; }

std::string CustomerSupportMail::BuildInquiryBody() { return BuildInquiryBodyAt(LocalNow()); }

std::string CustomerSupportMail::BuildInquiryBodyAt(const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 2 become "2000" and "03".
    const std::string year = std::to_string(t.tm_year + 1900);
    const std::string month = Two(t.tm_mon + 1), day = Two(t.tm_mday), hour = Two(t.tm_hour), minute = Two(t.tm_min);
    const std::string equalsRule(30, '='), dashRule(35, '-');
    std::string body;
    if (IsKoreanLanguage()) {
        body += "[VARNHOLT]을 이용해 주셔서 감사합니다.\n정확한 안내를 위해 도움이 필요하신 내용을 자세히 작성해 주시기 바랍니다.\n\n" + equalsRule +
                "\n\n[기재 항목]\n";
        body += "발생 일시 : " + year + "년 " + month + "월 " + day + "일 " + hour + "시 " + minute + "분\n";
        body += "상세 내용 : \n\n\n\n\n\n※ 스크린샷이나 영상을 첨부해 주시면 큰 도움이 됩니다.\n\n" + equalsRule + "\n\n" + dashRule + "\nPlayer ID : ";
    } else {
        body += "Thank you for playing [VARNHOLT].\nPlease describe your issue in detail so we can provide accurate assistance.\n\n" +
                equalsRule + "\n\n[Required Information]\n";
        body += "Date of occurrence : " + year + "/" + month + "/" + day + " " + hour + ":" + minute + "\n";
        body += "Detailed Description: \n\n\n\n\n\n※ Attaching screenshots or videos would be greatly helpful.\n\n" + equalsRule + "\n\n" +
                dashRule + "\nPlayer ID : ";
    }
    // Both branches end with "Player ID : ", and the id continues that line; a new language branch
    // must end the same way.
    body += ResolvePlayerId();
    body += "\nDevice Model : " + engine::Device::Model();
    body += "\nDevice OS : " + engine::Device::OperatingSystem();
    body += "\nGame Version : " + engine::Application::version();
    body += "\n" + dashRule;
    return body;
}

// Works on bytes, so a Hangul syllable in UTF-8 becomes three escapes. The reserve covers the
// worst case, three output characters for each byte.
std::string CustomerSupportMail::Escape(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type matters: a negative char would make c >> 4 a negative index into hex.
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low: a line break, 0x0A, becomes "%0A".
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string CustomerSupportMail::BuildMailtoUrl() {
    // Escaping keeps a '&' or line break in the body from being read as part of the address
    // syntax.
    return "mailto:" + SupportEmail() + "?body=" + Escape(BuildInquiryBody()) + "&subject=" + Escape(BuildInquirySubject());
}

void CustomerSupportMail::OpenInquiryMail() { engine::Application::OpenURL(BuildMailtoUrl()); }

}  // namespace Game::OutGame
