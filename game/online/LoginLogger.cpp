/*
 * Formats login events into single lines and hands them to the engine log under one prefix. The
 * event methods build their text and go through LogInfo or LogError, which add the prefix. They
 * write uids and messages as given, so a caller holding an outside failure text passes it through
 * Scrub first, as LoginManager does with exception and task errors.
 */
#include "game/online/LoginLogger.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

namespace DRUV_Login::Runtime::Core {

void LoginLogger::LogInfo(const std::string& message) { engine::Log::Info(PREFIX + message); }
void LoginLogger::LogWarning(const std::string& message) { engine::Log::Warning(PREFIX + message); }
void LoginLogger::LogError(const std::string& message) { engine::Log::Error(PREFIX + message); }

void LoginLogger::LogLoginSuccess(LoginProvider provider, const std::string& uid) {
    LogInfo("로그인 성공 - Provider: " + Data::LoginProviderName(provider) + ", UID: " + uid);
}

void LoginLogger::LogLoginFailure(LoginProvider provider, const std::string& errorMessage) {
    LogError("로그인 실패 - Provider: " + Data::LoginProviderName(provider) + ", Error: " + errorMessage);
}

void LoginLogger::LogAccountLinkingSuccess(const std::string& fromUid, const std::string& toUid) {
    LogInfo("계정 연동 성공 - From: " + fromUid + ", To: " + toUid);
}

void LoginLogger::LogAccountLinkingFailure(const std::string& fromUid, const std::string& toUid,
                                           const std::string& errorMessage) {
    LogError("계정 연동 실패 - From: " + fromUid + ", To: " + toUid + ", Error: " + errorMessage);
}

void LoginLogger::LogCloudOperation(const std::string& operation, const std::string& uid, bool success,
                                    const std::string& details) {
    // The outcome picks both the word and the level: success goes out as info, failure as an error
    // line.
    std::string line = std::string(CloudServiceName) + " " + operation + " " + (success ? "성공" : "실패") + " - UID: " + uid;
    if (!details.empty()) line += ", Details: " + details;
    if (success) LogInfo(line);
    else LogError(line);
}

std::string LoginLogger::Scrub(const std::string& text) {
    // Words are split at blanks; a word with an '@' is an address, a long unbroken word of
    // token characters is a token, and everything after "password" or "token" followed by
    // '=' or ':' is a secret.
    std::string out;
    size_t i = 0;
    // Blanks are copied one by one, so the spacing survives: "retry token=abc now" becomes "retry
    // *** now".
    while (i < text.size()) {
        // The cast matters because isspace is undefined for negative values, which bytes of
        // non-ASCII text can be where char is signed.
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            out += text[i++];
            continue;
        }
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        const std::string word = text.substr(i, j - i);
        const std::string lower = engine::StringUtil::ToLowerInvariant(word);
        // The length is counted in bytes: a word of 39 stays, one of 40 is replaced.
        bool secret = word.find('@') != std::string::npos || word.size() >= 40;
        // A match anywhere replaces the whole word, so "id=7,Token=abc" leaves nothing of the id
        // either; the lowered copy makes the test ignore case.
        for (const char* key : {"password=", "password:", "token=", "token:"})
            if (lower.find(key) != std::string::npos) secret = true;
        out += secret ? "***" : word;
        i = j;
    }
    return out;
}

}  // namespace DRUV_Login::Runtime::Core
