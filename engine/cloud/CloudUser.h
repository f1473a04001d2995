#pragma once
#include <string>
#include <vector>

namespace engine::cloud {

// The signed-in account as the authentication service reports it.
struct CloudUser {
    std::string uid;
    std::string email;        // empty when none
    std::string displayName;  // empty when none
    std::string photoUrl;     // empty when none
    bool isAnonymous = false;
    std::vector<std::string> providers;  // "password", "google.com"; empty for an anonymous account

    bool operator==(const CloudUser&) const = default;
};

}  // namespace engine::cloud
