#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/online/LoginTypes.h"

namespace DRUV_Login::Runtime::Core {

using DRUV_Login::Runtime::Data::LoginProvider;
using DRUV_Login::Runtime::Data::LoginResult;
using DRUV_Login::Runtime::Data::LoginUserInfo;

// The contract of every sign-in provider service. Completions run once, on the main thread.
class ILoginService {
public:
    virtual ~ILoginService() = default;

    virtual LoginProvider Provider() const = 0;
    // Whether the service can be used on this device.
    virtual bool IsAvailable() const = 0;
    // onComplete(uid, true) or onComplete("", false).
    virtual void Login(std::function<void(const std::string& uid, bool success)> onComplete) = 0;
    // Deletes the signed-in account; onComplete(success).
    virtual void DeleteAccount(std::function<void(bool success)> onComplete) = 0;
    virtual void Logout(std::function<void(bool success)> onComplete) = 0;
    // The signed-in user, or nothing.
    virtual engine::Task<std::optional<LoginUserInfo>> GetUserInfoAsync() = 0;
};

}  // namespace DRUV_Login::Runtime::Core
