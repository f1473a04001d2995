#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/cloud/Timestamp.h"
#include "engine/cloud/Value.h"

namespace Game::Mail {

// One reward of a reward mail: "coin", "gem" or "stamina" and an amount.
struct MailReward {
    std::string type;
    int32_t amount = 0;
};

// A document of the operators' collection "mails" as a record; field names are the document's.
struct MailData {
    using TextMap = std::vector<std::pair<std::string, std::string>>;  // language code -> text, stored order

    std::string mailId;
    std::string type;
    bool active = true;
    TextMap title;
    TextMap content;
    engine::cloud::Timestamp createdAt;
    engine::cloud::Timestamp expiresAt;
    std::vector<MailReward> rewards;
    std::string targetUid;
    std::string minAppVersion;

    static constexpr const char* TypeReward = "reward";
    static constexpr const char* TypeNotice = "notice";

    // The record of a document's fields: defaults, then every field the document holds. Nothing,
    // with the reason in `error`, when a field holds a value of an unfitting kind. A number that
    // does not fit 32 bits is clamped.
    static std::optional<MailData> FromFields(const engine::cloud::FieldMap& fields, std::string* error = nullptr);

    // The text for the language (upper-cased), else "EN", else the first entry; "No Title" /
    // "No Content" when there is none.
    std::string GetLocalizedTitle(const std::string& languageCode) const;
    std::string GetLocalizedContent(const std::string& languageCode) const;
    bool IsRewardMail() const { return type == TypeReward && !rewards.empty(); }
    bool IsNoticeMail() const { return type == TypeNotice; }
    // False without an expiry (at or before 1970-01-01T00:00:00Z), else whether now is later.
    bool IsExpired() const;
};

}  // namespace Game::Mail
