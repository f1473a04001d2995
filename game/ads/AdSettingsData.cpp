/*
 * Turns the JSON settings asset into an AdSettingsData and keeps one parsed copy in g_cached.
 * Instance() loads the text, hands it to FromText() and stores the result. Bad input travels as an
 * exception from the read helpers through FromText() to Instance(), which logs it and returns
 * null. The read helpers leave their target alone when a key is absent or null, so the header's
 * defaults stand.
 */
#include "game/ads/AdSettingsData.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace DRUV_AD::Runtime::Settings {

namespace {

// Owns the object whose raw pointer Instance() returns, so those pointers hold only until
// ResetCache().
std::unique_ptr<AdSettingsData> g_cached;

void ReadText(const nlohmann::json& obj, const char* key, std::string& out) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    out = it->get<std::string>();
}

void ReadBool(const nlohmann::json& obj, const char* key, bool& out) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" is not a bool");
    out = it->get<bool>();
}

// An error inside the object names only the inner key: a bad "isEnabled" reads the same in the log
// for all three networks.
void ReadInfo(const nlohmann::json& doc, const char* key, AdNetworkInfo& info) {
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not a JSON object");
    ReadBool(*it, "isEnabled", info.isEnabled);
    ReadText(*it, "androidAppId", info.androidAppId);
    ReadText(*it, "iosAppId", info.iosAppId);
    ReadText(*it, "androidRewardedId", info.androidRewardedId);
    ReadText(*it, "iosRewardedId", info.iosRewardedId);
    ReadText(*it, "androidInterstitialId", info.androidInterstitialId);
    ReadText(*it, "iosInterstitialId", info.iosInterstitialId);
    ReadText(*it, "androidBannerId", info.androidBannerId);
    ReadText(*it, "iosBannerId", info.iosBannerId);
}

// Integers are cast without a range check and unknown names become -1, so an odd entry stays in
// the order instead of failing the load: 1 gives OrvixAds, 7 stays 7. A value such as 1.0 is
// neither integer nor string and throws.
AdNetwork NetworkOf(const nlohmann::json& value) {
    if (value.is_number_integer()) return static_cast<AdNetwork>(value.get<int>());
    if (!value.is_string()) throw std::runtime_error("a network of \"adPriorityOrder\" is not a name or number");
    const std::string name = value.get<std::string>();
    if (name == "AdMob") return AdNetwork::AdMob;
    if (name == "OrvixAds") return AdNetwork::OrvixAds;
    if (name == "FacebookAds") return AdNetwork::FacebookAds;
    return static_cast<AdNetwork>(-1);
}

}  // namespace

std::string AdNetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob: return "AdMob";
        case AdNetwork::OrvixAds: return "OrvixAds";
        case AdNetwork::FacebookAds: return "FacebookAds";
    }
    // Reached by values outside the enum, which NetworkOf() can produce: -1 comes out as "-1".
    return std::to_string(static_cast<int>(network));
}

std::unique_ptr<AdSettingsData> AdSettingsData::FromText(std::string_view text) {
    // Throws on malformed or empty text; the exception is left to the caller.
    const auto doc = nlohmann::json::parse(text.begin(), text.end());
    if (!doc.is_object()) throw std::runtime_error("the asset is not a JSON object");
    auto data = std::make_unique<AdSettingsData>();
    ReadInfo(doc, "admobInfo", data->admobInfo);
    ReadInfo(doc, "orvixAdsInfo", data->orvixAdsInfo);
    ReadInfo(doc, "facebookAdsInfo", data->facebookAdsInfo);
    if (const auto order = doc.find("adPriorityOrder"); order != doc.end() && !order->is_null()) {
        if (!order->is_array()) throw std::runtime_error("\"adPriorityOrder\" is not a JSON array");
        for (const auto& entry : *order) data->adPriorityOrder.push_back(NetworkOf(entry));
    }
    ReadBool(doc, "useTestAds", data->useTestAds);
    ReadBool(doc, "forceShowGDPR", data->forceShowGDPR);
    ReadBool(doc, "forceShowBannerInEditor", data->forceShowBannerInEditor);
    ReadBool(doc, "forceShowInterstitialAd", data->forceShowInterstitialAd);
    return data;
}

const AdSettingsData* AdSettingsData::Instance() {
    if (g_cached) return g_cached.get();
    const auto text = engine::Resources::LoadText(ResourceName);
    if (!text) {
        engine::Log::Error("[AdSettingsData] Resources 폴더에서 AdSettingsData를 찾을 수 없습니다");
        return nullptr;
    }
    try {
        // g_cached is assigned only after FromText() has returned, so a throw leaves it empty and
        // the next call loads again.
        g_cached = FromText(*text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdSettingsData] AdSettingsData 로드 중 오류 발생: ") + e.what());
        return nullptr;
    }
    return g_cached.get();
}

void AdSettingsData::ResetCache() { g_cached.reset(); }

}  // namespace DRUV_AD::Runtime::Settings
