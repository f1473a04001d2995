/*
 * Answers ad and consent requests locally, with no ad network behind them. A request reads its
 * configured AnswerMode, packs its result and the caller's callback into a closure, and Dispatch
 * runs that closure at once, queues it in HeldAnswers or drops it. Because the mode is read when
 * the request is made, changing it later does not alter answers already queued. Ads, banners and
 * forms point back to their service weakly, so a service has to be owned by a shared_ptr, as
 * AdPlatform does when it creates one.
 */
#include "engine/cloud/LocalAdPlatform.h"

#include <utility>

namespace engine::cloud {

void HeldAnswers::Hold(std::function<void()> answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

// The batch is swapped out under the lock and run after it is released, so an answer may call Hold
// or deliver again without deadlocking on the mutex. With two answers held, the first of which
// holds a third, this returns 2 and the third waits for the next call.
int HeldAnswers::DeliverPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(answers_);
    }
    for (auto& answer : batch) answer();
    return static_cast<int>(batch.size());
}

bool HeldAnswers::DeliverNext() {
    std::function<void()> answer;
    {
        std::lock_guard lock(mutex_);
        if (answers_.empty()) return false;
        answer = std::move(answers_.front());
        answers_.erase(answers_.begin());
    }
    answer();
    return true;
}

size_t HeldAnswers::Count() const {
    std::lock_guard lock(mutex_);
    return answers_.size();
}

void HeldAnswers::Clear() {
    std::lock_guard lock(mutex_);
    answers_.clear();
}

namespace {

// Fail runs the answer just as Immediate does, because the caller has already put the error into
// the closure. Under Never the closure is destroyed here, together with whatever it captured.
void Dispatch(HeldAnswers& held, AnswerMode mode, std::function<void()> answer) {
    switch (mode) {
        case AnswerMode::Immediate:
        case AnswerMode::Fail: answer(); break;
        case AnswerMode::Delay: held.Hold(std::move(answer)); break;
        case AnswerMode::Never: break;
    }
}

}  // namespace

// A loaded full-screen ad of the local service.
class LocalFullScreenAd : public IFullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
public:
    LocalFullScreenAd(std::weak_ptr<LocalMobileAds> service, bool rewarded)
        : service_(std::move(service)), rewarded_(rewarded) {}

    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Destroy() override { destroyed_ = true; }

    // An ad can be shown once. A second call, a destroyed ad or a service that no longer exists
    // reports the failure directly, whatever the show mode, and is not counted.
    void Show(std::function<void(const AdReward&)> onReward) override {
        auto service = service_.lock();
        if (!service || !CanShowAd()) {
            OnAdFullScreenContentFailed.Invoke(AdError{"Ad is not ready"});
            return;
        }
        // Set before any event goes out, so a callback that calls Show again is refused instead of
        // replaying the script.
        shown_ = true;
        ++service->showCount_;
        const AnswerMode mode = service->showMode_;
        if (mode == AnswerMode::Fail) {
            const AdError error{service->showError_};
            service->Answer(AnswerMode::Immediate, [self = shared_from_this(), error] {
                self->OnAdFullScreenContentFailed.Invoke(error);
            });
            return;
        }
        // Each step becomes an answer of its own, so in Delay mode DeliverNext can play them one
        // by one. The default script holds three answers for a rewarded ad and two for an
        // interstitial.
        for (const LocalMobileAds::ShowStep step : service->script_) {
            std::function<void()> answer;
            switch (step) {
                case LocalMobileAds::ShowStep::Opened:
                    answer = [self = shared_from_this()] { self->OnAdFullScreenContentOpened.Invoke(); };
                    break;
                case LocalMobileAds::ShowStep::Reward:
                    if (!rewarded_) continue;
                    answer = [onReward] {
                        if (onReward) onReward(AdReward{"Reward", 1.0});
                    };
                    break;
                case LocalMobileAds::ShowStep::Closed:
                    answer = [self = shared_from_this()] { self->OnAdFullScreenContentClosed.Invoke(); };
                    break;
                case LocalMobileAds::ShowStep::FailedToShow:
                    answer = [self = shared_from_this(), error = AdError{service->showError_}] {
                        self->OnAdFullScreenContentFailed.Invoke(error);
                    };
                    break;
            }
            service->Answer(mode, std::move(answer));
        }
    }

private:
    std::weak_ptr<LocalMobileAds> service_;
    bool rewarded_;
    bool shown_ = false;
    bool destroyed_ = false;
};

void LocalBannerView::LoadAd() {
    ++loadRequests_;
    auto service = service_.lock();
    if (!service) return;
    const size_t i = LocalMobileAds::Index(AdUnitKind::Banner);
    const AnswerMode mode = service->loadModes_[i];
    const AdError error{service->loadErrors_[i]};
    service->Answer(mode, [self = shared_from_this(), mode, error] {
        // Tested when the answer runs: a banner destroyed while its answer was held stays silent.
        if (self->destroyed_) return;
        if (mode == AnswerMode::Fail) self->OnBannerAdLoadFailed.Invoke(error);
        else self->OnBannerAdLoaded.Invoke();
    });
}

// Final: a later Show sets visible_ again, but IsVisible stays false because destroyed_ is never
// cleared.
void LocalBannerView::Destroy() {
    destroyed_ = true;
    visible_ = false;
}

void LocalMobileAds::Initialize(std::function<void()> onComplete) {
    ++initializeCount_;
    if (onComplete) onComplete();
}

void LocalMobileAds::LoadRewardedAd(const std::string& unitId, FullScreenAdLoaded onLoaded) {
    LoadFullScreen(AdUnitKind::Rewarded, unitId, std::move(onLoaded));
}

void LocalMobileAds::LoadInterstitialAd(const std::string& unitId, FullScreenAdLoaded onLoaded) {
    LoadFullScreen(AdUnitKind::Interstitial, unitId, std::move(onLoaded));
}

// Counter and unit id are updated before the answer, so a callback already sees them, and they are
// updated in every mode, Never included.
void LocalMobileAds::LoadFullScreen(AdUnitKind kind, const std::string& unitId, FullScreenAdLoaded onLoaded) {
    const size_t i = Index(kind);
    ++loadRequests_[i];
    lastUnitIds_[i] = unitId;
    const AnswerMode mode = loadModes_[i];
    if (mode == AnswerMode::Fail) {
        Answer(mode, [onLoaded, error = AdError{loadErrors_[i]}] {
            if (onLoaded) onLoaded(nullptr, error);
        });
        return;
    }
    // The ad is made now and owned by the closure until delivery; when the answer is dropped, the
    // ad goes with it.
    auto ad = std::make_shared<LocalFullScreenAd>(weak_from_this(), kind == AdUnitKind::Rewarded);
    Answer(mode, [onLoaded, ad] {
        if (onLoaded) onLoaded(ad, std::nullopt);
    });
}

// The service keeps a reference of its own, so a banner outlives the caller's pointer and
// LastBanner can still return it. The position is not used.
std::shared_ptr<IBannerView> LocalMobileAds::CreateBannerView(const std::string& unitId, BannerPosition) {
    lastUnitIds_[Index(AdUnitKind::Banner)] = unitId;
    auto banner = std::make_shared<LocalBannerView>(weak_from_this(), unitId);
    banners_.push_back(banner);
    return banner;
}

std::string LocalMobileAds::TestUnitId(AdUnitKind kind, bool iPhone) const {
    // Indexed by the numeric value of AdUnitKind, so the order here has to follow the enum. Index
    // 1 with iPhone false gives local-test-interstitial-android.
    static const char* const kinds[] = {"rewarded", "interstitial", "banner"};
    return std::string("local-test-") + kinds[Index(kind)] + (iPhone ? "-ios" : "-android");
}

void LocalMobileAds::SetLoadMode(AdUnitKind kind, AnswerMode mode, std::string error) {
    loadModes_[Index(kind)] = mode;
    loadErrors_[Index(kind)] = std::move(error);
}

void LocalMobileAds::SetShowMode(AnswerMode mode, std::string error) {
    showMode_ = mode;
    showError_ = std::move(error);
}

void LocalMobileAds::SetShowScript(std::vector<ShowStep> steps) { script_ = std::move(steps); }

void LocalMobileAds::Answer(AnswerMode mode, std::function<void()> answer) { Dispatch(held_, mode, std::move(answer)); }

// A consent form of the local service.
class LocalConsentForm : public IConsentForm {
public:
    explicit LocalConsentForm(std::weak_ptr<LocalConsent> service) : service_(std::move(service)) {}
    // With the service gone, onDismissed is not called at all. Fail still counts as a dismissal,
    // only with an error attached.
    void Show(std::function<void(std::optional<ConsentError>)> onDismissed) override {
        auto service = service_.lock();
        if (!service) return;
        ++service->formShows_;
        const AnswerMode mode = service->formShowMode_;
        std::optional<ConsentError> error;
        if (mode == AnswerMode::Fail) error = ConsentError{service->formShowError_};
        service->Answer(mode, [onDismissed, error] {
            if (onDismissed) onDismissed(error);
        });
    }

private:
    std::weak_ptr<LocalConsent> service_;
};

// Only reports the outcome; status, form availability and the permission to request ads change
// through their setters alone.
void LocalConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                            std::function<void(std::optional<ConsentError>)> onComplete) {
    ++updateRequests_;
    lastUnderAgeTag_ = parameters.tagForUnderAgeOfConsent;
    std::optional<ConsentError> error;
    if (updateMode_ == AnswerMode::Fail) error = ConsentError{updateError_};
    Answer(updateMode_, [onComplete, error] {
        if (onComplete) onComplete(error);
    });
}

// The load mode alone decides the result; the availability flag is not looked at.
void LocalConsent::LoadConsentForm(ConsentFormLoaded onLoaded) {
    ++formLoads_;
    if (formLoadMode_ == AnswerMode::Fail) {
        Answer(formLoadMode_, [onLoaded, error = ConsentError{formLoadError_}] {
            if (onLoaded) onLoaded(nullptr, error);
        });
        return;
    }
    auto form = std::make_shared<LocalConsentForm>(weak_from_this());
    Answer(formLoadMode_, [onLoaded, form] {
        if (onLoaded) onLoaded(form, std::nullopt);
    });
}

void LocalConsent::SetUpdateMode(AnswerMode mode, std::string error) {
    updateMode_ = mode;
    updateError_ = std::move(error);
}

void LocalConsent::SetFormLoadMode(AnswerMode mode, std::string error) {
    formLoadMode_ = mode;
    formLoadError_ = std::move(error);
}

void LocalConsent::SetFormShowMode(AnswerMode mode, std::string error) {
    formShowMode_ = mode;
    formShowError_ = std::move(error);
}

void LocalConsent::Answer(AnswerMode mode, std::function<void()> answer) { Dispatch(held_, mode, std::move(answer)); }

namespace {
std::mutex g_platformMutex;
std::shared_ptr<IMobileAdsService> g_ads;
std::shared_ptr<IConsentService> g_consent;
}  // namespace

// The check and the creation share one lock, so two threads asking first get the same service.
std::shared_ptr<IMobileAdsService> AdPlatform::MobileAds() {
    std::lock_guard lock(g_platformMutex);
    if (!g_ads) g_ads = std::make_shared<LocalMobileAds>();
    return g_ads;
}

std::shared_ptr<IConsentService> AdPlatform::Consent() {
    std::lock_guard lock(g_platformMutex);
    if (!g_consent) g_consent = std::make_shared<LocalConsent>();
    return g_consent;
}

// Passing null makes the next accessor call create a fresh local service. Callers that already
// hold the old pointer keep using it.
void AdPlatform::Install(std::shared_ptr<IMobileAdsService> ads, std::shared_ptr<IConsentService> consent) {
    std::lock_guard lock(g_platformMutex);
    g_ads = std::move(ads);
    g_consent = std::move(consent);
}

}  // namespace engine::cloud
