#pragma once
#include <atomic>

#include "engine/cloud/AdPlatform.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace DRUV_AD::Runtime::Core {

// The user-consent step for ads, once per app run: brings the consent information up to date,
// shows the consent form when one applies (or always, when the settings force it), then
// announces once that the step is over. Every error ends the step; nothing retries, and there
// is no time limit: a consent service that never answers never ends it.
class GdprConsentManager : public engine::Component {
public:
    // Raised once per component when the step is over, with the consent service's
    // can-request-ads answer at that moment, on the thread of the service's answer.
    static engine::Event<bool> OnConsentReady;

    void RequestConsent(bool force);
    void RequestConsentInfoOnly();
    static engine::cloud::ConsentStatus GetConsentStatus();
    void NotifyReady();

    bool IsForceShowGdpr() const { return _forceShowGDPR; }
    bool HasNotified() const { return _notified.load(); }

    void Awake() override;
    void Start() override;

private:
    void LoadAndShowForm();

    std::atomic<bool> _notified{false};
    bool _forceShowGDPR = false;
};

}  // namespace DRUV_AD::Runtime::Core
