/*
 * Converts a loosely typed cloud document into a mail record and answers questions about its
 * language and expiry. FromFields looks up each field by name and hands it to a reader for its
 * kind; the first reader that returns false ends the conversion, so a half-filled record never
 * reaches the caller. The title and content getters share one language lookup, and the expiry
 * check compares the stored time with the engine's UTC clock.
 */
#include "game/online/MailData.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/Time.h"

namespace Game::Mail {
namespace {

using engine::cloud::FieldMap;
using engine::cloud::Value;

int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A null counts as an empty text, while any other kind that is not a string returns false and
// leaves the output untouched.
bool ReadText(const Value& v, std::string& out) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (!v.IsString()) return false;
    out = v.AsString();
    return true;
}

bool ReadTextMap(const Value& v, MailData::TextMap& out) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (!v.IsMap()) return false;
    out.clear();
    for (const auto& [key, value] : v.AsMap()) {
        // One unfitting entry rejects the whole map; a null entry is kept as an empty text.
        if (!value.IsString() && !value.IsNull()) return false;
        out.emplace_back(key, value.IsString() ? value.AsString() : std::string());
    }
    return true;
}

bool ReadInt32(const Value& v, int32_t& out) {
    if (v.IsInteger()) {
        out = Clamp32(v.AsInteger());
        return true;
    }
    if (v.IsDouble()) {
        const double d = v.AsDouble();
        // NaN is the only value unequal to itself; it has no integer form, so it is refused.
        if (d != d) return false;
        // Converting a double beyond the 64-bit range is undefined, so it is limited first: 1e30
        // becomes 9.0e18 and then 2147483647. The cast drops the fraction, so 2.9 gives 2.
        out = Clamp32(static_cast<int64_t>(std::clamp(d, -9.0e18, 9.0e18)));
        return true;
    }
    return false;
}

bool ReadRewards(const Value& v, std::vector<MailReward>& out) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (!v.IsArray()) return false;
    out.clear();
    for (const Value& item : v.AsArray()) {
        if (!item.IsMap()) return false;
        MailReward r;
        if (const Value* t = item.AsMap().Find("type"); t && !ReadText(*t, r.type)) return false;
        // A missing amount stays 0, but a null one is refused and fails the whole mail, unlike a
        // null type, which reads as empty.
        if (const Value* a = item.AsMap().Find("amount"); a && !ReadInt32(*a, r.amount)) return false;
        out.push_back(std::move(r));
    }
    return true;
}

bool ReadTimestamp(const Value& v, engine::cloud::Timestamp& out) {
    if (v.IsNull()) {
        out = {};
        return true;
    }
    if (!v.IsTimestamp()) return false;
    out = v.AsTimestamp();
    return true;
}

std::string Upper(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which bytes
    // of non-ASCII text can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string Localized(const MailData::TextMap& map, const std::string& languageCode, const char* fallback) {
    if (map.empty()) return fallback;
    const std::string code = Upper(languageCode);
    // Only the requested code is upper-cased, stored keys are compared as they are. With entries
    // EN and JA, "ja" finds JA and "ko" falls through to EN. A matching entry with empty text is
    // returned as it is.
    for (const auto& [key, text] : map)
        if (key == code) return text;
    for (const auto& [key, text] : map)
        if (key == "EN") return text;
    return map.front().second;
}

}  // namespace

std::optional<MailData> MailData::FromFields(const FieldMap& fields, std::string* error) {
    MailData m;
    auto fail = [&](const char* field) -> std::optional<MailData> {
        if (error) *error = std::string("field '") + field + "' has a value of an unfitting kind";
        return std::nullopt;
    };
    if (const Value* v = fields.Find("mailId"); v && !ReadText(*v, m.mailId)) return fail("mailId");
    if (const Value* v = fields.Find("type"); v && !ReadText(*v, m.type)) return fail("type");
    if (const Value* v = fields.Find("active")) {
        // Null is not accepted here, since a flag has no empty form; only a missing field keeps
        // the default of true.
        if (!v->IsBool()) return fail("active");
        m.active = v->AsBool();
    }
    if (const Value* v = fields.Find("title"); v && !ReadTextMap(*v, m.title)) return fail("title");
    if (const Value* v = fields.Find("content"); v && !ReadTextMap(*v, m.content)) return fail("content");
    if (const Value* v = fields.Find("createdAt"); v && !ReadTimestamp(*v, m.createdAt)) return fail("createdAt");
    if (const Value* v = fields.Find("expiresAt"); v && !ReadTimestamp(*v, m.expiresAt)) return fail("expiresAt");
    if (const Value* v = fields.Find("rewards"); v && !ReadRewards(*v, m.rewards)) return fail("rewards");
    if (const Value* v = fields.Find("targetUid"); v && !ReadText(*v, m.targetUid)) return fail("targetUid");
    if (const Value* v = fields.Find("minAppVersion"); v && !ReadText(*v, m.minAppVersion)) return fail("minAppVersion");
    return m;
}

std::string MailData::GetLocalizedTitle(const std::string& languageCode) const {
    return Localized(title, languageCode, "No Title");
}

std::string MailData::GetLocalizedContent(const std::string& languageCode) const {
    return Localized(content, languageCode, "No Content");
}

bool MailData::IsExpired() const {
    if (expiresAt <= engine::cloud::Timestamp{}) return false;
    // The comparison is strict, so a mail is still valid in the exact millisecond of its expiry.
    return engine::Clock::UtcNowMilliseconds() > expiresAt.ToUnixMilliseconds();
}

}  // namespace Game::Mail
