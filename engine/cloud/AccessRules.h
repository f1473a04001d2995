#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/cloud/Value.h"

namespace engine::cloud {

// The database's access rules, as the game's cloud project sets them:
// - "users/{uid}": the signed-in account {uid} reads and writes its own document whole; every
//   caller reads other accounts' documents only in the fields the ranking shows.
// - "mails" and "app_config": readable by every caller, written only by the operators.
// - anything else: closed.
// - the fields of "users/{uid}" that everyone reads stay small: a write that changes the nickname
//   ("Nickname", "nickname") to anything but 2 to 12 ASCII letters and digits, or another of
//   them to a text longer than MaxRankingTextBytes or to an array or map, is refused.
// - every text of "users/{uid}" stays short: a write that changes a field to hold a text (its
//   value, an element, a map key or value, at any depth) longer than MaxUserTextBytes is refused.
//   Fields the write leaves as they were are not judged again.
// The operators' own access (seed data, tools, tests) bypasses the rules.
class AccessRules {
public:
    static constexpr const char* UsersCollection = "users";
    static constexpr size_t MaxRankingTextBytes = 64;
    static constexpr size_t MaxUserTextBytes = 256;
    static constexpr size_t MinNicknameLength = 2;
    static constexpr size_t MaxNicknameLength = 12;

    // Whether `callerUid` ("" when signed out) may read documents of the collection at all.
    static bool CanRead(const std::string& callerUid, const std::string& collection);
    static bool CanWrite(const std::string& callerUid, const std::string& collection, const std::string& id);
    // Whether a query of the collection may order by the field.
    static bool CanOrderBy(const std::string& callerUid, const std::string& collection, const std::string& field);
    // The fields of a readable document that the caller sees.
    static FieldMap VisibleFields(const std::string& callerUid, const std::string& collection, const std::string& id,
                                  const FieldMap& fields);
    // The fields of another account's user document that everyone reads.
    static bool IsPublicUserField(const std::string& field);
    // 2 to 12 ASCII letters and digits.
    static bool IsAllowedNickname(const std::string& nickname);
    // Why a write that turns `before` (nothing: a new document) into `after`, in the collection,
    // is refused for the bounds above ("permission denied: ..."); nothing when it keeps them.
    static std::optional<std::string> RefuseUserDocumentChange(const std::string& collection,
                                                               const std::optional<FieldMap>& before,
                                                               const FieldMap& after);
};

}  // namespace engine::cloud
