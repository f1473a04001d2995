/*
 * Decides from the caller's uid, the collection and the document id what may be read, written or
 * ordered by, and bounds what a write may put into a user document. The functions keep no state
 * and answer from two constant tables and the limits in the header. CanWrite looks only at whose
 * document it is and RefuseUserDocumentChange only at the content, so a write is allowed only when
 * both agree.
 */
#include "engine/cloud/AccessRules.h"

#include <array>
#include <string_view>

namespace engine::cloud {
namespace {
// Names are compared exactly, so each casing needs its own entry. A name added here becomes
// visible to other accounts, usable for ordering and subject to the stricter write bounds, all at
// once.
constexpr std::array<std::string_view, 5> kPublicUserFields = {"Nickname", "nickname", "ProfileIcon", "profileIcon",
                                                              "TotalClearCount"};
constexpr std::array<std::string_view, 2> kReadOnlyCollections = {"mails", "app_config"};

bool IsReadOnlyCollection(const std::string& collection) {
    for (auto c : kReadOnlyCollections)
        if (c == collection) return true;
    return false;
}

// Whether `v` holds a text longer than `limit` bytes anywhere: itself, an element, a key.
bool HoldsLongText(const Value& v, size_t limit) {
    if (v.IsString()) return v.AsString().size() > limit;
    if (v.IsArray()) {
        for (const Value& item : v.AsArray())
            if (HoldsLongText(item, limit)) return true;
    } else if (v.IsMap()) {
        for (const auto& [key, item] : v.AsMap())
            if (key.size() > limit || HoldsLongText(item, limit)) return true;
    }
    return false;
}
}  // namespace

bool AccessRules::IsPublicUserField(const std::string& field) {
    for (auto f : kPublicUserFields)
        if (f == field) return true;
    return false;
}

bool AccessRules::IsAllowedNickname(const std::string& nickname) {
    if (nickname.size() < MinNicknameLength || nickname.size() > MaxNicknameLength) return false;
    for (char c : nickname) {
        // Explicit ranges keep the test independent of the locale. The bytes of a multi-byte UTF-8
        // character all fall outside them.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

std::optional<std::string> AccessRules::RefuseUserDocumentChange(const std::string& collection,
                                                                 const std::optional<FieldMap>& before,
                                                                 const FieldMap& after) {
    if (collection != UsersCollection) return std::nullopt;
    for (auto field : kPublicUserFields) {
        const Value* now = after.Find(field);
        // Only fields present in `after` are judged, so dropping a public field is accepted.
        if (!now) continue;
        const Value* was = before ? before->Find(field) : nullptr;
        // A stored nickname of 20 letters therefore does not block a write that changes another
        // field.
        if (was && *was == *now) continue;
        const std::string name(field);
        if (name == "Nickname" || name == "nickname") {
            if (!now->IsString() || !IsAllowedNickname(now->AsString()))
                return "permission denied: " + name + " must be 2 to 12 ASCII letters and digits";
            continue;
        }
        if (now->IsArray() || now->IsMap()) return "permission denied: " + name + " must be a single value";
        if (now->IsString() && now->AsString().size() > MaxRankingTextBytes)
            return "permission denied: " + name + " is longer than " + std::to_string(MaxRankingTextBytes) + " bytes";
    }
    for (const auto& [name, now] : after) {
        const Value* was = before ? before->Find(name) : nullptr;
        if (was && *was == now) continue;
        // The field's own name is bounded too: a name of 300 bytes is refused, and the message
        // quotes its first 256.
        if (name.size() > MaxUserTextBytes || HoldsLongText(now, MaxUserTextBytes))
            return "permission denied: " + name.substr(0, MaxUserTextBytes) + " holds a text longer than " +
                   std::to_string(MaxUserTextBytes) + " bytes";
    }
    return std::nullopt;
}

bool AccessRules::CanRead(const std::string& /*callerUid*/, const std::string& collection) {
    return collection == UsersCollection || IsReadOnlyCollection(collection);
}

bool AccessRules::CanWrite(const std::string& callerUid, const std::string& collection, const std::string& id) {
    // The empty check keeps a signed-out caller from matching a document whose id is empty.
    return collection == UsersCollection && !callerUid.empty() && callerUid == id;
}

bool AccessRules::CanOrderBy(const std::string& callerUid, const std::string& collection, const std::string& field) {
    if (!CanRead(callerUid, collection)) return false;
    // Ordering by a hidden field would reveal how its values compare, so the caller's own account
    // gets no exception here.
    return collection != UsersCollection || IsPublicUserField(field);
}

FieldMap AccessRules::VisibleFields(const std::string& callerUid, const std::string& collection,
                                    const std::string& id, const FieldMap& fields) {
    // Readability is not tested here: for a closed collection this returns every field, so CanRead
    // must be asked first.
    if (collection != UsersCollection || (!callerUid.empty() && callerUid == id)) return fields;
    FieldMap visible;
    for (const auto& [key, value] : fields)
        if (IsPublicUserField(key)) visible.Set(key, value);
    return visible;
}

}  // namespace engine::cloud
