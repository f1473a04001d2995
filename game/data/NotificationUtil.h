#pragma once
#include <string_view>

namespace DRUV_System {

// Local notifications: the platform offers none here, so every call has no effect.
class NotificationUtil {
public:
    static void RequestPermission() {}
    static void SendNotification(std::string_view /*title*/, std::string_view /*message*/, double /*afterSeconds*/) {}
    static void CancelAll() {}
};

}  // namespace DRUV_System
