#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Game::Network {

class NetworkCheckPopup;

// The first start-up step: can the device reach the network? Probes an address with an HTTP
// HEAD request, reports through OnNetworkCheckComplete, and owns the no-network popup and its
// retry window. A retry that finds the network reloads the title scene.
class NetworkCheckService : public engine::Component {
public:
    static constexpr const char* PopupName = "UI_Title_Network";
    static constexpr const char* PopupPathPattern = "Prefabs/01_UI/Popup/{0}";
    static constexpr const char* TitleSceneName = "Title";
    static constexpr const char* DefaultTestUrl = "https://www.gstatic.com/generate_204";

    // Settings of the scene object.
    std::string testUrl = DefaultTestUrl;
    float retryDuration = 5.0f;
    float requestTimeout = 3.0f;
    bool simulateNetworkFailure = false;
    // With the cloud services running embedded, probe the embedded service's own address
    // instead of testUrl, so the game starts offline.
    bool probeEmbeddedService = true;

    engine::Event<bool> OnNetworkCheckComplete;

    void StartNetworkCheck();
    void ForceNetworkCheck() { StartNetworkCheck(); }
    void ShowNetworkErrorPopup();
    void ForceShowNetworkErrorPopup() { ShowNetworkErrorPopup(); }
    void OnRetryNetworkCheck();
    void HandleNetworkRestored();
    void OnQuitApplication();

    bool IsNetworkCheckRunning() const { return isNetworkCheckRunning; }
    NetworkCheckPopup* CurrentPopup() const { return currentPopup.get(); }
    // The address the probe is sent to.
    std::string ProbeAddress() const;
    // The request time-out as whole seconds (fraction dropped).
    static int RequestTimeoutSeconds(float requestTimeout);
    // Probes sent by this service so far.
    int ProbesSent() const { return _probesSent; }

private:
    engine::Routine NetworkCheckRoutine();
    engine::Routine CheckNetworkWithWebRequest();
    engine::Routine CheckNetworkAvailability(std::function<void(bool)> callback);
    engine::Routine RetryNetworkCheckRoutine();
    static bool DeviceReportsConnection();
    // The game runs embedded but its cloud could not be opened (logged where it failed): the
    // network has nothing to do with it, so the check passes without a request.
    bool NothingToProbe() const;

    bool isNetworkCheckRunning = false;
    engine::Ref<NetworkCheckPopup> currentPopup;
    int _probesSent = 0;
};

}  // namespace Game::Network
