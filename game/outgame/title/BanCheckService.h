#pragma once
#include <string>

#include "engine/core/Task.h"

namespace engine::cloud {
class Value;
}

namespace Game::Title {

// Whether the signed-in account is on the operators' block list (app_config/blocked_uids).
class BanCheckService {
public:
    static constexpr const char* CollectionName = "app_config";
    static constexpr const char* DocumentName = "blocked_uids";
    static constexpr const char* FieldUids = "uids";

    // Never fails: every error answers false.
    static engine::Task<bool> IsCurrentUserBlockedAsync();
    // Whether the block list's value names the account (letter case ignored).
    static bool ListContains(const engine::cloud::Value& uids, const std::string& uid);
};

}  // namespace Game::Title
