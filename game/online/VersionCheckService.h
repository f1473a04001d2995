#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Task.h"

namespace VersionCheck::Manager {

// The second start-up step: reads app_config/versions and, when the app is older than the
// latest Android version there, shows the forced-update popup. Every failure lets start-up on.
class VersionCheckService {
public:
    static constexpr const char* CollectionName = "app_config";
    static constexpr const char* DocumentName = "versions";
    static constexpr const char* FieldLatestAndroid = "latest_android";
    static constexpr const char* FieldStoreUrlAndroid = "store_url_android";
    static constexpr const char* FieldLatestIOS = "latest_ios";
    static constexpr const char* FieldStoreUrlIOS = "store_url_ios";
    static constexpr const char* PopupName = "UI_Title_Update";
    static constexpr double ReadTimeoutSeconds = 10.0;

    // Settings: the store app's link and the store's web page for a package id ({0}).
    static constexpr const char* StoreAppLinkPattern = "market://details?id={0}";
    static constexpr const char* StoreWebPagePattern = "https://play.google.com/store/apps/details?id={0}";
    // Hosts an https store address read from the cloud may name.
    static constexpr const char* AllowedStoreHost = "play.google.com";

    struct VersionInfo {
        std::string latestAndroid;
        std::string storeUrlAndroid;
        std::string latestIOS;
        std::string storeUrlIOS;
    };

    // Returns at once; at most one of the callbacks is called, once, on the main thread.
    static void CheckVersionAndShowPopup(std::string currentVersion, std::function<void()> onUpdateRequired,
                                         std::function<void()> onCheckComplete);
    static engine::Task<std::optional<VersionInfo>> LoadRemoteAsync();
    static int CompareVersions(const std::string& a, const std::string& b);
    static bool IsUpdateAvailable(const VersionInfo& info, const std::string& currentVersion);
    static void ShowUpdatePopup(const std::optional<VersionInfo>& info, std::function<void()> onUpdateRequired);
    static void OpenStore(const std::string& optionalUrlFromRemote);
    static void OpenAndroidStore(const std::string& optionalUrlFromRemote) { OpenStore(optionalUrlFromRemote); }
    // The address the update button opens: the remote one (package id filled in) when it is an
    // https address on the store's host or a store-app link, else the store app's link.
    static std::string ResolveStoreUrl(const std::string& optionalUrlFromRemote, const std::string& packageId);
    static bool IsAllowedStoreUrl(const std::string& url);

private:
    static engine::Routine CheckRoutine(std::string currentVersion, std::function<void()> onUpdateRequired,
                                        std::function<void()> onCheckComplete);
};

}  // namespace VersionCheck::Manager
