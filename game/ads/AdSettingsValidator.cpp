/*
 * Gathers errors, warnings and infos about the ads settings into one ValidationResult.
 * ValidateSettings() passes the same result through the network, id and priority checks in turn,
 * and each appends to it, so messages keep that order within their list. Errors come only from
 * absent settings or an empty app id of an enabled network; the other findings are warnings, so
 * IsValid() can be true while warnings exist. Logging is a separate step that the caller starts
 * with LogValidationResult().
 */
#include "game/ads/AdSettingsValidator.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace DRUV_AD::Runtime::Core {

using Settings::AdNetwork;
using Settings::AdNetworkInfo;
using Settings::AdSettingsData;

namespace {

// The enabled networks in their fixed order.
std::vector<AdNetwork> ActiveNetworks(const AdSettingsData& settings) {
    // The sequence comes from these three tests and not from adPriorityOrder. A network appears at
    // most once, so the size is the number of enabled networks.
    std::vector<AdNetwork> active;
    if (settings.admobInfo.isEnabled) active.push_back(AdNetwork::AdMob);
    if (settings.orvixAdsInfo.isEnabled) active.push_back(AdNetwork::OrvixAds);
    if (settings.facebookAdsInfo.isEnabled) active.push_back(AdNetwork::FacebookAds);
    return active;
}

// The separator goes in front of every item but the first, so one network gives just its name and
// an empty list gives an empty string.
std::string Join(const std::vector<AdNetwork>& networks, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < networks.size(); ++i) {
        if (i > 0) out += separator;
        out += Settings::AdNetworkName(networks[i]);
    }
    return out;
}

}  // namespace

// May load the asset as a side effect; a null from a failed load is passed on and becomes an error
// in the result.
ValidationResult AdSettingsValidator::ValidateAllSettings() { return ValidateSettings(AdSettingsData::Instance()); }

ValidationResult AdSettingsValidator::ValidateSettings(const AdSettingsData* settings) {
    ValidationResult result;
    if (!settings) {
        result.AddError("AdSettingsData가 없습니다");
        // The checks below take the settings by reference, so null has to end here.
        return result;
    }
    ValidateActiveNetworks(*settings, result);
    ValidateAdUnitIds(*settings, result);
    ValidatePriorityOrder(*settings, result);
    return result;
}

void AdSettingsValidator::ValidateActiveNetworks(const AdSettingsData& settings, ValidationResult& result) {
    const auto active = ActiveNetworks(settings);
    if (active.empty()) {
        result.AddWarning("활성화된 광고 네트워크가 없습니다. 테스트 모드가 사용됩니다.");
        return;
    }
    result.AddInfo("활성화된 네트워크: " + Join(active, ", "));
}

// A disabled network is skipped, so its empty ids are not reported.
void AdSettingsValidator::ValidateAdUnitIds(const AdSettingsData& settings, ValidationResult& result) {
    if (settings.admobInfo.isEnabled) ValidateAdMobIds(settings.admobInfo, result);
    if (settings.orvixAdsInfo.isEnabled) ValidateOrvixAdsIds(settings.orvixAdsInfo, result);
    if (settings.facebookAdsInfo.isEnabled) ValidateFacebookAdsIds(settings.facebookAdsInfo, result);
}

void AdSettingsValidator::ValidatePriorityOrder(const AdSettingsData& settings, ValidationResult& result) {
    if (settings.adPriorityOrder.empty()) {
        result.AddWarning("광고 네트워크 우선순위가 설정되지 않았습니다");
        // Ends before the info line, so an unset order yields one warning and no priority listing.
        return;
    }
    const auto active = ActiveNetworks(settings);
    // Keeps the sequence of adPriorityOrder but drops entries that are disabled or unknown, such
    // as the -1 of a misspelt name. With AdMob and FacebookAds enabled, the order FacebookAds,
    // OrvixAds, AdMob is reported as "FacebookAds > AdMob".
    std::vector<AdNetwork> listed;
    for (AdNetwork network : settings.adPriorityOrder)
        for (AdNetwork a : active)
            if (a == network) listed.push_back(network);
    if (listed.size() != active.size()) result.AddWarning("활성화된 네트워크 중 일부가 우선순위에 포함되지 않았습니다");
    result.AddInfo("우선순위: " + Join(listed, " > "));
}

// An empty app id is an error, while an empty ad unit id is only a warning, so settings that fill
// in just some ad formats still count as valid. Only emptiness is tested, not the form of an id.
void AdSettingsValidator::ValidateAdMobIds(const AdNetworkInfo& info, ValidationResult& result) {
    switch (engine::Device::Platform()) {
        case engine::RuntimePlatform::IPhone:
            if (info.iosAppId.empty()) result.AddError("AdMob iOS App ID가 설정되지 않았습니다");
            if (info.iosRewardedId.empty()) result.AddWarning("AdMob iOS Rewarded ID가 설정되지 않았습니다");
            if (info.iosInterstitialId.empty()) result.AddWarning("AdMob iOS Interstitial ID가 설정되지 않았습니다");
            if (info.iosBannerId.empty()) result.AddWarning("AdMob iOS Banner ID가 설정되지 않았습니다");
            break;
        case engine::RuntimePlatform::Android:
            if (info.androidAppId.empty()) result.AddError("AdMob Android App ID가 설정되지 않았습니다");
            if (info.androidRewardedId.empty()) result.AddWarning("AdMob Android Rewarded ID가 설정되지 않았습니다");
            if (info.androidInterstitialId.empty())
                result.AddWarning("AdMob Android Interstitial ID가 설정되지 않았습니다");
            if (info.androidBannerId.empty()) result.AddWarning("AdMob Android Banner ID가 설정되지 않았습니다");
            break;
        // Nothing is added here, so a result without errors on such a platform says nothing about
        // the ids.
        case engine::RuntimePlatform::Other: break;
    }
}

// Only the app id is looked at, which the messages call Game ID; empty rewarded, interstitial or
// banner ids go unmentioned.
void AdSettingsValidator::ValidateOrvixAdsIds(const AdNetworkInfo& info, ValidationResult& result) {
    switch (engine::Device::Platform()) {
        case engine::RuntimePlatform::IPhone:
            if (info.iosAppId.empty()) result.AddError("OrvixAds iOS Game ID가 설정되지 않았습니다");
            break;
        case engine::RuntimePlatform::Android:
            if (info.androidAppId.empty()) result.AddError("OrvixAds Android Game ID가 설정되지 않았습니다");
            break;
        case engine::RuntimePlatform::Other: break;
    }
}

// Follows the OrvixAds check: one error for an empty app id of the running platform, and no look
// at the unit ids.
void AdSettingsValidator::ValidateFacebookAdsIds(const AdNetworkInfo& info, ValidationResult& result) {
    switch (engine::Device::Platform()) {
        case engine::RuntimePlatform::IPhone:
            if (info.iosAppId.empty()) result.AddError("FacebookAds iOS App ID가 설정되지 않았습니다");
            break;
        case engine::RuntimePlatform::Android:
            if (info.androidAppId.empty()) result.AddError("FacebookAds Android App ID가 설정되지 않았습니다");
            break;
        case engine::RuntimePlatform::Other: break;
    }
}

// Infos are not printed. The closing success line depends on errors alone: with no errors and two
// warnings, the log shows the warning heading with its count, the two warnings, and then the
// success line.
void AdSettingsValidator::LogValidationResult(const ValidationResult& result) {
    if (!result.Errors.empty()) {
        engine::Log::Error("[AdSettingsValidator] 검증 오류 (" + std::to_string(result.Errors.size()) + "개):");
        for (const auto& e : result.Errors) engine::Log::Error("  ❌ " + e);
    }
    if (!result.Warnings.empty()) {
        engine::Log::Warning("[AdSettingsValidator] 검증 경고 (" + std::to_string(result.Warnings.size()) + "개):");
        for (const auto& w : result.Warnings) engine::Log::Warning("  ⚠️ " + w);
    }
    if (result.Errors.empty()) engine::Log::Info("[AdSettingsValidator] ✅ 모든 광고 설정이 유효합니다");
}

}  // namespace DRUV_AD::Runtime::Core
