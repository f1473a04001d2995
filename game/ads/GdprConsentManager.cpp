/*
 * Drives the consent step from settings to announcement. Awake() stores the force flag, Start()
 * passes it to RequestConsent(), and the service's answer leads either to the form or straight to
 * NotifyReady(), where every answered path ends. The service callbacks reach the component through
 * an engine::Ref and return when it yields null, so a late answer does not touch a component that
 * is gone.
 */
#include "game/ads/GdprConsentManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ads/AdSettingsData.h"

namespace DRUV_AD::Runtime::Core {

using engine::cloud::AdPlatform;
using engine::cloud::ConsentError;

engine::Event<bool> GdprConsentManager::OnConsentReady;

void GdprConsentManager::Awake() {
    const Settings::AdSettingsData* settings = Settings::AdSettingsData::Instance();
    if (!settings) {
        // Without settings the consent step still runs in Start(), just unforced.
        _forceShowGDPR = false;
        engine::Log::Warning("[GDPR] AdSettingsData가 없어 forceShowGDPR = false로 진행합니다");
        return;
    }
    _forceShowGDPR = settings->forceShowGDPR;
    engine::Log::Info(std::string("[GDPR] forceShowGDPR = ") + (_forceShowGDPR ? "true" : "false"));
}

void GdprConsentManager::Start() {
    if (_forceShowGDPR) engine::Log::Info("[GDPR] 강제 모드: 동의 폼을 항상 로드하고 표시합니다");
    else engine::Log::Info("[GDPR] 일반 모드: 동의 서비스가 폼 표시 지역을 판단합니다");
    RequestConsent(_forceShowGDPR);
}

void GdprConsentManager::RequestConsent(bool force) {
    engine::cloud::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    engine::Ref<GdprConsentManager> self(this);
    AdPlatform::Consent()->RequestConsentInfoUpdate(parameters, [self, force](std::optional<ConsentError> error) {
        GdprConsentManager* manager = self.get();
        if (!manager) return;
        if (error) {
            engine::Log::Warning("[GDPR] 동의 정보 업데이트 실패: " + error->message);
            // An update error ends the step even when force is set; no form is tried.
            manager->NotifyReady();
            return;
        }
        // With force the availability test is skipped, so a form load is tried even when the
        // service reports none; if that load fails, the step still ends through NotifyReady().
        if (!force && !AdPlatform::Consent()->IsConsentFormAvailable()) {
            manager->NotifyReady();
            return;
        }
        manager->LoadAndShowForm();
    });
}

void GdprConsentManager::LoadAndShowForm() {
    engine::Ref<GdprConsentManager> self(this);
    AdPlatform::Consent()->LoadConsentForm(
        [self](std::shared_ptr<engine::cloud::IConsentForm> form, std::optional<ConsentError> error) {
            GdprConsentManager* manager = self.get();
            if (!manager) return;
            // No form without an error also counts as a failure; the log line then has no reason
            // text.
            if (error || !form) {
                engine::Log::Warning("[GDPR] 동의 폼 로드 실패: " + (error ? error->message : std::string()));
                manager->NotifyReady();
                return;
            }
            // The form closes later than this callback returns, so the component is looked up
            // again through self instead of reusing manager.
            form->Show([self](std::optional<ConsentError> dismissError) {
                GdprConsentManager* owner = self.get();
                if (!owner) return;
                if (dismissError) engine::Log::Warning("[GDPR] 동의 폼 닫힘(에러): " + dismissError->message);
                owner->NotifyReady();
            });
        });
}

// Never shows a form. It shares _notified with RequestConsent(), so whichever ends first makes the
// only announcement.
void GdprConsentManager::RequestConsentInfoOnly() {
    engine::cloud::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    engine::Ref<GdprConsentManager> self(this);
    AdPlatform::Consent()->RequestConsentInfoUpdate(parameters, [self](std::optional<ConsentError> error) {
        GdprConsentManager* manager = self.get();
        if (!manager) return;
        if (error) engine::Log::Warning("[GDPR] 동의 정보 업데이트 실패: " + error->message);
        manager->NotifyReady();
    });
}

engine::cloud::ConsentStatus GdprConsentManager::GetConsentStatus() { return AdPlatform::Consent()->GetConsentStatus(); }

void GdprConsentManager::NotifyReady() {
    // exchange() sets the flag and returns its old value in one atomic step, so of two
    // simultaneous calls only one goes on.
    if (_notified.exchange(true)) return;
    const bool canRequestAds = AdPlatform::Consent()->CanRequestAds();
    engine::Log::Info(std::string("[GDPR] 동의 절차 완료. canRequestAds = ") + (canRequestAds ? "true" : "false"));
    // With no listener nothing is raised, yet the flag stays set; HasNotified() still tells that
    // the step is over.
    if (!OnConsentReady.Empty()) OnConsentReady.Invoke(canRequestAds);
}

}  // namespace DRUV_AD::Runtime::Core
