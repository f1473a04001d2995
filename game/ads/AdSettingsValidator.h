#pragma once
#include <string>
#include <vector>

#include "game/ads/AdSettingsData.h"

namespace DRUV_AD::Runtime::Core {

struct ValidationResult {
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
    std::vector<std::string> Infos;

    bool IsValid() const { return Errors.empty(); }
    void AddError(std::string message) { Errors.push_back(std::move(message)); }
    void AddWarning(std::string message) { Warnings.push_back(std::move(message)); }
    void AddInfo(std::string message) { Infos.push_back(std::move(message)); }
};

// Checks the ads settings and logs what it finds; the result never stops anything. The id
// checks look only at the platform the app runs on (iPhone or Android).
class AdSettingsValidator {
public:
    // Checks AdSettingsData::Instance().
    static ValidationResult ValidateAllSettings();
    static ValidationResult ValidateSettings(const Settings::AdSettingsData* settings);
    static void LogValidationResult(const ValidationResult& result);

    static void ValidateActiveNetworks(const Settings::AdSettingsData& settings, ValidationResult& result);
    static void ValidateAdUnitIds(const Settings::AdSettingsData& settings, ValidationResult& result);
    static void ValidatePriorityOrder(const Settings::AdSettingsData& settings, ValidationResult& result);
    static void ValidateAdMobIds(const Settings::AdNetworkInfo& info, ValidationResult& result);
    static void ValidateOrvixAdsIds(const Settings::AdNetworkInfo& info, ValidationResult& result);
    static void ValidateFacebookAdsIds(const Settings::AdNetworkInfo& info, ValidationResult& result);
};

}  // namespace DRUV_AD::Runtime::Core
