/*
 * Checks whether a server answers and guides the player through a lost connection.
 * StartNetworkCheck runs one check, which reports through OnNetworkCheckComplete and opens the
 * popup on failure. The popup's retry starts a timed loop of probes: success closes the popup and
 * loads the title scene, and a window that runs out makes the buttons usable again. Waiting
 * happens in coroutines, so the game keeps running meanwhile.
 */
#include "game/online/NetworkCheckService.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpProbe.h"
#include "game/data/CommonPreset.h"
#include "game/online/NetworkCheckPopup.h"
#include "game/uikit/LoadingManager.h"

namespace Game::Network {

using engine::HttpProbe;
using engine::HttpProbeResult;

int NetworkCheckService::RequestTimeoutSeconds(float timeout) {
    // Written as a negation so that NaN also gives 0. Large values are capped before the cast,
    // because converting a float beyond int's range is undefined: 5.9 gives 5, 0.5 gives 0 and
    // 1e12 gives 3600.
    if (!(timeout > 0.0f)) return 0;
    if (timeout >= 3600.0f) return 3600;
    return static_cast<int>(std::floor(timeout));
}

bool NetworkCheckService::DeviceReportsConnection() {
    return engine::Network::InternetReachability() != engine::NetworkReachability::NotReachable;
}

std::string NetworkCheckService::ProbeAddress() const {
    // The embedded service's own address comes first; testUrl serves when there is no such service
    // or its address is empty.
    if (probeEmbeddedService) {
        if (auto embedded = engine::cloud::CloudServices::Embedded()) {
            std::string url = embedded->StatusUrl();
            if (!url.empty()) return url;
        }
    }
    return testUrl;
}

void NetworkCheckService::StartNetworkCheck() {
    if (isNetworkCheckRunning) return;
    // Set before the routine's first step so a second call in the same frame is ignored.
    isNetworkCheckRunning = true;
    StartCoroutine(NetworkCheckRoutine());
}

engine::Routine NetworkCheckService::NetworkCheckRoutine() {
    // Set here too, for a routine that is started without StartNetworkCheck.
    isNetworkCheckRunning = true;
    // When the device itself reports no connection, the check fails at once and no request is
    // sent.
    if (!simulateNetworkFailure && DeviceReportsConnection()) {
        co_await CheckNetworkWithWebRequest();
    } else {
        ShowNetworkErrorPopup();
        OnNetworkCheckComplete.Invoke(false);
    }
    // Cleared after the listeners ran, so a StartNetworkCheck called from one of them is ignored.
    isNetworkCheckRunning = false;
}

// Awaited objects are named locals: a temporary awaitable that holds a lambda does not survive
// the suspension with this compiler.
bool NetworkCheckService::NothingToProbe() const {
    return probeEmbeddedService && engine::cloud::CloudServices::EmbeddedOpenFailed();
}

engine::Routine NetworkCheckService::CheckNetworkWithWebRequest() {
    // With the embedded service chosen but not opened, there is nothing to reach, and the check
    // passes without a probe or a popup.
    if (NothingToProbe()) {
        OnNetworkCheckComplete.Invoke(true);
        co_return;
    }
    ++_probesSent;
    engine::Task<HttpProbeResult> probe = HttpProbe::HeadAsync(ProbeAddress(), RequestTimeoutSeconds(requestTimeout));
    const engine::WaitUntil done([probe] { return probe.IsCompleted(); });
    co_await done;
    const HttpProbeResult result = probe.TryResult().value_or(HttpProbeResult{});
    const bool ok = result.Succeeded();
    if (!ok) {
        engine::Log::Warning("[NetworkCheckService] 네트워크 확인 실패: " + result.error);
        ShowNetworkErrorPopup();
    }
    OnNetworkCheckComplete.Invoke(ok);
}

// The quiet form of the check: the answer goes to the callback, with no popup and no event, so the
// retry loop can call it repeatedly.
engine::Routine NetworkCheckService::CheckNetworkAvailability(std::function<void(bool)> callback) {
    if (NothingToProbe()) {
        if (callback) callback(true);
        co_return;
    }
    ++_probesSent;
    engine::Task<HttpProbeResult> probe = HttpProbe::HeadAsync(ProbeAddress(), RequestTimeoutSeconds(requestTimeout));
    const engine::WaitUntil done([probe] { return probe.IsCompleted(); });
    co_await done;
    const HttpProbeResult result = probe.TryResult().value_or(HttpProbeResult{});
    if (callback) callback(result.Succeeded());
}

void NetworkCheckService::ShowNetworkErrorPopup() {
    // One popup at a time: repeated failures leave the open one, with its callbacks, in place.
    if (currentPopup) return;
    const std::string path = DRUV_Data::CommonPreset::Format(PopupPathPattern, PopupName);
    const engine::Template* tmpl = engine::Resources::LoadTemplate(path);
    if (!tmpl || !tmpl->factory) return;
    engine::GameObject* obj = engine::Instantiate(tmpl, DRUV_UI::LoadingManager::GetGlobalCanvasTransform());
    if (!obj) return;
    auto* popup = obj->GetComponent<NetworkCheckPopup>();
    if (!popup) return;
    currentPopup = popup;
    // The popup may outlive this service (it sits on the persistent overlay canvas).
    engine::Ref<NetworkCheckService> self(this);
    popup->Show(
        [self] {
            if (auto* s = self.get()) s->OnRetryNetworkCheck();
        },
        [self] {
            if (auto* s = self.get()) s->OnQuitApplication();
        });
}

void NetworkCheckService::OnRetryNetworkCheck() {
    // The popup's own click has already set this; repeating it covers a retry that starts
    // elsewhere.
    if (auto* popup = currentPopup.get()) popup->SetChecking(true);
    StartCoroutine(RetryNetworkCheckRoutine());
}

engine::Routine NetworkCheckService::RetryNetworkCheckRoutine() {
    // Counted on real time: a time scale of 0 must not hold the window open.
    float elapsed = 0.0f;
    float nextCheckTime = 0.0f;
    const float checkInterval = 1.0f;
    while (true) {
        // Checked before each step, so a duration of 0 ends without a probe; the negation also
        // ends the loop for NaN.
        if (!(elapsed < retryDuration)) {
            // The popup may have gone during the window; then a new one gives the player the
            // choice again.
            if (auto* popup = currentPopup.get()) popup->SetChecking(false);
            else ShowNetworkErrorPopup();
            co_return;
        }
        // A simulated failure sends no probe but still lets the window run out, frame by frame.
        if (simulateNetworkFailure) {
            co_await engine::NextFrame{};
            elapsed += engine::Time::unscaledDeltaTime();
            continue;
        }
        if (elapsed >= nextCheckTime) {
            if (DeviceReportsConnection()) {
                bool reachable = false;
                // Capturing the local by reference works because this routine stays suspended,
                // with its locals alive, until the awaited one ends.
                co_await CheckNetworkAvailability([&reachable](bool ok) { reachable = ok; });
                if (reachable) {
                    HandleNetworkRestored();
                    co_return;
                }
            }
            // Also set when the device reported no connection, so both cases wait a second: a
            // check at 2.5 allows the next at 3.5. With probes that fail at once and a duration of
            // 3, checks run at about 0, 1 and 2.
            nextCheckTime = elapsed + checkInterval;
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
}

void NetworkCheckService::HandleNetworkRestored() {
    if (auto* popup = currentPopup.get()) popup->Close();
    // Cleared so that a later failure can open a new popup. Listeners hear of the success before
    // the title scene is loaded.
    currentPopup = nullptr;
    OnNetworkCheckComplete.Invoke(true);
    engine::SceneManager::LoadScene(TitleSceneName);
}

void NetworkCheckService::OnQuitApplication() { engine::Application::Quit(); }

}  // namespace Game::Network
