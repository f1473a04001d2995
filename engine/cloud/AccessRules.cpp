#include "engine/cloud/AccessRules.h"

#include <array>
#include <string_view>

namespace engine::cloud {
namespace {
constexpr std::array<std::string_view, 5> kPublicUserFields = {"Nickname", "nickname", "ProfileIcon", "profileIcon",
                                                              "TotalClearCount"};
constexpr std::array<std::string_view, 2> kReadOnlyCollections = {"mails", "app_config"};

bool IsReadOnlyCollection(const std::string& collection) {
    for (auto c : kReadOnlyCollections)
        if (c == collection) return true;
    return false;
}
}  // namespace

bool AccessRules::IsPublicUserField(const std::string& field) {
    for (auto f : kPublicUserFields)
        if (f == field) return true;
    return false;
}

bool AccessRules::CanRead(const std::string& /*callerUid*/, const std::string& collection) {
    return collection == UsersCollection || IsReadOnlyCollection(collection);
}

bool AccessRules::CanWrite(const std::string& callerUid, const std::string& collection, const std::string& id) {
    return collection == UsersCollection && !callerUid.empty() && callerUid == id;
}

bool AccessRules::CanOrderBy(const std::string& callerUid, const std::string& collection, const std::string& field) {
    if (!CanRead(callerUid, collection)) return false;
    return collection != UsersCollection || IsPublicUserField(field);
}

FieldMap AccessRules::VisibleFields(const std::string& callerUid, const std::string& collection,
                                    const std::string& id, const FieldMap& fields) {
    if (collection != UsersCollection || (!callerUid.empty() && callerUid == id)) return fields;
    FieldMap visible;
    for (const auto& [key, value] : fields)
        if (IsPublicUserField(key)) visible.Set(key, value);
    return visible;
}

}  // namespace engine::cloud
