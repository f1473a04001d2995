#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DRUV_AD::Runtime::Settings {

enum class AdNetwork : int { AdMob = 0, OrvixAds = 1, FacebookAds = 2 };

// "AdMob", "OrvixAds", "FacebookAds"; the number for any other value.
std::string AdNetworkName(AdNetwork network);

// One ad network's switch and its app and unit ids per platform (empty when not set).
struct AdNetworkInfo {
    bool isEnabled = false;
    std::string androidAppId;
    std::string iosAppId;
    std::string androidRewardedId;
    std::string iosRewardedId;
    std::string androidInterstitialId;
    std::string iosInterstitialId;
    std::string androidBannerId;
    std::string iosBannerId;
};

// The ads settings asset "AdSettingsData" of the resource folder.
//
// Asset file (JSON): {"admobInfo": {"isEnabled": true, "androidAppId": "", ...}, "orvixAdsInfo":
// {...}, "facebookAdsInfo": {...}, "adPriorityOrder": ["AdMob", ...], "useTestAds": true,
// "forceShowGDPR": false, "forceShowBannerInEditor": false, "forceShowInterstitialAd": false}.
// Networks in the order may also be given by number; a missing field keeps its default.
class AdSettingsData {
public:
    static constexpr std::string_view ResourceName = "AdSettingsData";

    AdNetworkInfo admobInfo;
    AdNetworkInfo orvixAdsInfo;
    AdNetworkInfo facebookAdsInfo;
    std::vector<AdNetwork> adPriorityOrder;
    bool useTestAds = true;
    bool forceShowGDPR = false;
    bool forceShowBannerInEditor = false;
    bool forceShowInterstitialAd = false;

    // The cached asset, loaded on first use; null with an error logged when it is missing or
    // unreadable (the next use tries again).
    static const AdSettingsData* Instance();
    // Forgets the cached asset.
    static void ResetCache();

    // Reads an asset file; throws std::exception when it is not a valid asset.
    static std::unique_ptr<AdSettingsData> FromText(std::string_view text);
};

}  // namespace DRUV_AD::Runtime::Settings

namespace DRUV_AD {

// The older network ids used only by AdNetworkSetting.
enum class AdNetworkType : int { None = 0, AdMob = 1, OrvixAds = 2, FacebookAds = 3 };

// The package's older settings asset; kept as a format, read by nothing.
struct AdNetworkSetting {
    bool enableAdMob = true;
    bool enableOrvixAds = false;
    bool enableFacebookAds = false;
    std::string admobRewardAdUnitId_Android;
    std::string admobRewardAdUnitId_iOS;
    std::string admobInterstitialAdUnitId_Android;
    std::string admobInterstitialAdUnitId_iOS;
    std::string admobBannerAdUnitId_Android;
    std::string admobBannerAdAdUnitId_iOS;
    std::string orvixRewardAdUnitId_Android;
    std::string orvixRewardAdUnitId_iOS;
    std::string orvixInterstitialAdUnitId_Android;
    std::string orvixInterstitialAdUnitId_iOS;
    std::string orvixBannerAdUnitId_Android;
    std::string orvixBannerAdUnitId_iOS;
    std::string facebookRewardAdUnitId_Android;
    std::string facebookRewardAdUnitId_iOS;
    std::string facebookInterstitialAdUnitId_Android;
    std::string facebookInterstitialAdUnitId_iOS;
    std::string facebookBannerAdUnitId_Android;
    std::string facebookBannerAdUnitId_iOS;
    std::vector<AdNetworkType> adPriorityOrder{AdNetworkType::AdMob, AdNetworkType::OrvixAds,
                                               AdNetworkType::FacebookAds};
};

}  // namespace DRUV_AD
