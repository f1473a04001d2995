#pragma once
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/cloud/AdPlatform.h"

namespace engine::cloud {

// How a local stand-in answers a request: at once, at once with an error, held until
// DeliverPending, or not at all.
enum class AnswerMode { Immediate, Fail, Delay, Never };

// Answers held back by the stand-ins; they run on the thread that delivers them.
class HeldAnswers {
public:
    void Hold(std::function<void()> answer);
    // Runs the answers held before the call, in order; returns how many ran.
    int DeliverPending();
    // Runs the oldest held answer; false when none is held.
    bool DeliverNext();
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> answers_;
};

class LocalMobileAds;

// A banner of the local ads service: it "loads" as its service is told and notes its state.
class LocalBannerView : public IBannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(std::weak_ptr<LocalMobileAds> service, std::string unitId)
        : service_(std::move(service)), unitId_(std::move(unitId)) {}
    void LoadAd() override;
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    void Destroy() override;

    const std::string& UnitId() const { return unitId_; }
    bool IsVisible() const { return visible_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }
    int LoadRequests() const { return loadRequests_; }

private:
    std::weak_ptr<LocalMobileAds> service_;
    std::string unitId_;
    bool visible_ = true;
    bool destroyed_ = false;
    int loadRequests_ = 0;
};

// The mobile ads service of this build: every load fills at once and every showing opens,
// grants its reward and closes at once, with no network. Tests change how it answers.
class LocalMobileAds : public IMobileAdsService, public std::enable_shared_from_this<LocalMobileAds> {
public:
    // What a showing reports, in order. A rewarded ad plays all steps; an interstitial skips
    // `Reward`.
    enum class ShowStep { Opened, Reward, Closed, FailedToShow };

    void Initialize(std::function<void()> onComplete) override;
    void LoadRewardedAd(const std::string& unitId, FullScreenAdLoaded onLoaded) override;
    void LoadInterstitialAd(const std::string& unitId, FullScreenAdLoaded onLoaded) override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, BannerPosition position) override;
    std::string TestUnitId(AdUnitKind kind, bool iPhone) const override;

    // Loads of a kind (banners included): `Fail` answers with `error`.
    void SetLoadMode(AdUnitKind kind, AnswerMode mode, std::string error = "No fill");
    // Showings: `Immediate` plays the script during Show, `Delay` holds each step, `Never` stops
    // after Show, `Fail` reports FailedToShow with `error`.
    void SetShowMode(AnswerMode mode, std::string error = "Show failed");
    void SetShowScript(std::vector<ShowStep> steps);
    int DeliverPending() { return held_.DeliverPending(); }
    bool DeliverNext() { return held_.DeliverNext(); }
    size_t PendingCount() const { return held_.Count(); }

    int InitializeCount() const { return initializeCount_; }
    int LoadRequests(AdUnitKind kind) const { return loadRequests_[Index(kind)]; }
    const std::string& LastUnitId(AdUnitKind kind) const { return lastUnitIds_[Index(kind)]; }
    int ShowCount() const { return showCount_; }
    int BannersCreated() const { return static_cast<int>(banners_.size()); }
    std::shared_ptr<LocalBannerView> LastBanner() const { return banners_.empty() ? nullptr : banners_.back(); }

private:
    friend class LocalBannerView;
    friend class LocalFullScreenAd;
    static size_t Index(AdUnitKind kind) { return static_cast<size_t>(kind); }
    void LoadFullScreen(AdUnitKind kind, const std::string& unitId, FullScreenAdLoaded onLoaded);
    // Runs `answer` now, holds it or drops it as `mode` says.
    void Answer(AnswerMode mode, std::function<void()> answer);

    HeldAnswers held_;
    std::array<AnswerMode, 3> loadModes_{AnswerMode::Immediate, AnswerMode::Immediate, AnswerMode::Immediate};
    std::array<std::string, 3> loadErrors_{"No fill", "No fill", "No fill"};
    std::array<int, 3> loadRequests_{0, 0, 0};
    std::array<std::string, 3> lastUnitIds_;
    AnswerMode showMode_ = AnswerMode::Immediate;
    std::string showError_ = "Show failed";
    std::vector<ShowStep> script_{ShowStep::Opened, ShowStep::Reward, ShowStep::Closed};
    int initializeCount_ = 0;
    int showCount_ = 0;
    std::vector<std::shared_ptr<LocalBannerView>> banners_;
};

// The user-consent service of this build: no form applies and ads may be requested, answered
// at once. Tests change how it answers.
class LocalConsent : public IConsentService, public std::enable_shared_from_this<LocalConsent> {
public:
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  std::function<void(std::optional<ConsentError>)> onComplete) override;
    bool IsConsentFormAvailable() const override { return formAvailable_; }
    void LoadConsentForm(ConsentFormLoaded onLoaded) override;
    bool CanRequestAds() const override { return canRequestAds_; }
    ConsentStatus GetConsentStatus() const override { return status_; }

    void SetUpdateMode(AnswerMode mode, std::string error = "Consent information unavailable");
    void SetFormAvailable(bool available) { formAvailable_ = available; }
    void SetFormLoadMode(AnswerMode mode, std::string error = "Form unavailable");
    // How a shown form is dismissed: `Fail` reports an error with the dismissal.
    void SetFormShowMode(AnswerMode mode, std::string error = "Form dismissed with an error");
    void SetCanRequestAds(bool can) { canRequestAds_ = can; }
    void SetStatus(ConsentStatus status) { status_ = status; }
    int DeliverPending() { return held_.DeliverPending(); }

    int UpdateRequests() const { return updateRequests_; }
    bool LastUnderAgeTag() const { return lastUnderAgeTag_; }
    int FormLoads() const { return formLoads_; }
    int FormShows() const { return formShows_; }

private:
    friend class LocalConsentForm;
    void Answer(AnswerMode mode, std::function<void()> answer);

    HeldAnswers held_;
    AnswerMode updateMode_ = AnswerMode::Immediate;
    std::string updateError_ = "Consent information unavailable";
    AnswerMode formLoadMode_ = AnswerMode::Immediate;
    std::string formLoadError_ = "Form unavailable";
    AnswerMode formShowMode_ = AnswerMode::Immediate;
    std::string formShowError_ = "Form dismissed with an error";
    bool formAvailable_ = false;
    bool canRequestAds_ = true;
    bool lastUnderAgeTag_ = true;
    ConsentStatus status_ = ConsentStatus::NotRequired;
    int updateRequests_ = 0;
    int formLoads_ = 0;
    int formShows_ = 0;
};

}  // namespace engine::cloud
