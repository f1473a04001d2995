#pragma once
#include <string>

#include "engine/cloud/Value.h"

namespace engine::cloud {

// The database's access rules, as the game's cloud project sets them:
// - "users/{uid}": the signed-in account {uid} reads and writes its own document whole; every
//   caller reads other accounts' documents only in the fields the ranking shows.
// - "mails" and "app_config": readable by every caller, written only by the operators.
// - anything else: closed.
// The operators' own access (seed data, tools, tests) bypasses the rules.
class AccessRules {
public:
    static constexpr const char* UsersCollection = "users";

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
};

}  // namespace engine::cloud
