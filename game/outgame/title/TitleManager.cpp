/*
 * Drives the title scene as one coroutine that runs the loading steps in order and moves the
 * progress bar from 0 to 1. Asynchronous work reports through tasks or shared flags, which the
 * steps poll once per frame against a time limit. A step tells the main flow to go on through
 * currentStepSuccess; when it stays false the flow ends, and what follows comes from a popup, a
 * button or a delayed call. Recovery reloads the title scene instead of resuming the flow, so
 * every step then runs again from the start.
 */
#include "game/outgame/title/TitleManager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/DocumentSnapshot.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/DelayedCall.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/ads/AdServiceManager.h"
#include "game/data/CommonPreset.h"
#include "game/data/MobileFrameSettings.h"
#include "game/online/LoginManager.h"
#include "game/online/MailManager.h"
#include "game/online/NetworkCheckService.h"
#include "game/online/VersionCheckService.h"
#include "game/outgame/title/BanCheckService.h"
#include "game/outgame/title/TitlePopups.h"
#include "game/outgame/title/TitleUIManager.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/PopupManager.h"

namespace Game::Title {

using DRUV_Login::Runtime::Core::LoginManager;
using Tavek_Data::GameDatabaseHelper;

namespace {

// The flags a step shares with the callbacks it waits for; held by a shared pointer so a late
// callback after the scene changed writes into memory that still exists.
struct StepFlags {
    bool completed = false;
    // Read only once completed is true. Completed without succeeded is a refusal; not completed
    // when the wait ends is a time-out, and callers treat the two differently.
    bool succeeded = false;
};

// Starts a guest sign-in; its flags complete when it answers (at once, failed, without a login
// manager).
std::shared_ptr<StepFlags> BeginGuestSignIn(LoginManager* login) {
    auto flags = std::make_shared<StepFlags>();
    if (!login) {
        flags->completed = true;
        return flags;
    }
    login->LoginAsGuest([flags](bool ok) {
        flags->succeeded = ok;
        flags->completed = true;
    });
    return flags;
}

}  // namespace

// Hides the overlay that LoadSceneWithOverlay may have left up when the title was reloaded. The
// managers come before the flow because Step4_LoadUserData looks up the mail manager made here.
void TitleManager::Start() {
    DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Registered();
    if (loading && loading->IsVisible()) loading->HideLoading();
    DRUV_System::MobileFrameSettings::ApplySavedOrDefault();
    InitializeManagers();
    StartCoroutine(TitleLoadingFlow());
}

void TitleManager::InitializeManagers() {
    DRUV_AD::Runtime::Core::AdServiceManager::EnsureInitialized();
    // The title can load several times in one run; the check keeps a later Start from adding a
    // second manager while one exists.
    if (!Game::Mail::MailManager::Instance())
        engine::GameObject::Create(Game::Mail::MailManager::ObjectName)->AddComponent<Game::Mail::MailManager>();
}

void TitleManager::ReportProgress(float progress) {
    if (TitleUIManager* ui = uiManager.get()) ui->UpdateLoadingProgress(progress);
}

// Moves the bar linearly, one report per frame. From 0.2 to 0.4 over 2 seconds, 0.5 seconds in
// gives 0.2 + 0.2 * 0.25 = 0.25. The clamp holds back a last frame that overshoots the duration. A
// duration of zero skips the loop, and with it the division.
engine::Routine TitleManager::AnimateProgress(float startProgress, float endProgress, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        ReportProgress(startProgress + (endProgress - startProgress) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    // Lands on the exact end value, where the next step's animation begins; with a zero duration
    // it is the only report.
    ReportProgress(endProgress);
}

// The step routines return no value, so each of the first four leaves its verdict in
// currentStepSuccess. It is cleared before each of them so that an earlier pass cannot count for
// the next step. The last two steps cannot refuse and are not checked. Ending early leaves
// isLoadingComplete false, which keeps the way into the lobby shut.
engine::Routine TitleManager::TitleLoadingFlow() {
    co_await WaitForCloudInitialization();
    if (TitleUIManager* ui = uiManager.get()) {
        ui->SetLoadingState(true);
        ui->SetAccountButtonVisible(false);
    }
    currentStepSuccess = false;
    co_await Step1_NetworkCheck();
    if (!currentStepSuccess) co_return;
    currentStepSuccess = false;
    co_await Step2_VersionCheck();
    if (!currentStepSuccess) co_return;
    currentStepSuccess = false;
    co_await Step3_AccountCheck();
    if (!currentStepSuccess) co_return;
    currentStepSuccess = false;
    co_await Step4_LoadUserData();
    if (!currentStepSuccess) co_return;
    co_await Step5_FinalLoading();
    co_await Step6_TermsAndPrivacyConsent();
    OnLoadingComplete();
}

// The outcome changes only the log line. The flow goes on in any case, and later steps ask for the
// cloud's login and database themselves and cope when there is none.
engine::Routine TitleManager::WaitForCloudInitialization() {
    const engine::Task<bool> ready = engine::cloud::CloudServices::InitializeAsync();
    bool finished = false;
    // Completion is tested before the first yield, so a task that is already done costs no frame.
    // The limit adds up frame times: at 60 frames per second, 10 seconds is about 600 passes. The
    // other waits here follow the same pattern.
    for (float waited = 0.0f; !(ready.IsCompleted()) && waited < CloudWaitSeconds; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
    // Asked again after the loop, so an answer that arrives in the very frame the limit runs out
    // still counts as finished.
    finished = ready.IsCompleted();
    if (finished && ready.IsCompletedSuccessfully() && ready.Result()) engine::Log::Info("[TitleManager] 클라우드 서비스 준비 완료");
    else if (finished) engine::Log::Warning("[TitleManager] 클라우드 서비스를 사용할 수 없습니다 - 계속 진행합니다.");
    else engine::Log::Warning("[TitleManager] 클라우드 서비스 준비 대기 시간 초과 - 계속 진행합니다.");
}

engine::Routine TitleManager::Step1_NetworkCheck() {
    ReportProgress(0.0f);
    auto flags = std::make_shared<StepFlags>();
    Game::Network::NetworkCheckService* network = networkCheckService.get();
    if (network) {
        // Subscribed before the check starts, so an answer given during StartNetworkCheck itself
        // is not missed.
        network->OnNetworkCheckComplete.Add(this, [flags](bool ok) {
            flags->succeeded = ok;
            flags->completed = true;
        });
        network->StartNetworkCheck();
    } else {
        flags->completed = flags->succeeded = true;  // no probe in this scene: nothing to wait for
    }
    // With a request time-out of 20 seconds the limit below becomes 25; with 5 seconds it would be
    // 10, so NetworkWaitSeconds applies and it is 15.
    float waited = 0.0f;
    // Never shorter than the probe's own time-out.
    const float limit = std::max(NetworkWaitSeconds, network ? network->requestTimeout + 5.0f : 0.0f);
    for (; !flags->completed && waited < limit; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
    // Silence and failure both stop the flow, but this step opens the error popup itself only when
    // no answer came.
    if (!flags->completed) {
        engine::Log::Warning("[TitleManager] 네트워크 확인 응답 없음");
        if (auto* service = networkCheckService.get()) service->ShowNetworkErrorPopup();
        currentStepSuccess = false;
        co_return;
    }
    if (!flags->succeeded) {
        engine::Log::Warning("[TitleManager] 네트워크 확인 실패");
        currentStepSuccess = false;
        co_return;
    }
    co_await AnimateProgress(0.0f, 0.2f, stepDuration);
    currentStepSuccess = true;
}

// Of the two callbacks, the first completes without success and means an update is needed; the
// second means the version may go on. Only an explicit refusal stops the flow: a check that does
// not answer in time falls through to the animation and passes.
engine::Routine TitleManager::Step2_VersionCheck() {
    auto flags = std::make_shared<StepFlags>();
    VersionCheck::Manager::VersionCheckService::CheckVersionAndShowPopup(
        engine::Application::version(), [flags] { flags->completed = true; },
        [flags] {
            flags->completed = true;
            flags->succeeded = true;
        });
    bool finished = false;
    for (float waited = 0.0f; !(flags->completed) && waited < VersionWaitSeconds; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
    finished = flags->completed;
    if (!finished) {
        engine::Log::Warning("[TitleManager] 버전 확인 시간 초과 - 통과로 처리합니다.");
    } else if (!flags->succeeded) {
        engine::Log::Warning("[TitleManager] 업데이트가 필요합니다.");
        currentStepSuccess = false;
        co_return;
    }
    co_await AnimateProgress(0.2f, 0.4f, stepDuration);
    currentStepSuccess = true;
}

// The order of the tests decides the outcome. A finished login passes; one still running after the
// wait is a time-out; without a cloud login service the game goes on locally; a stored account key
// shows the account button and stops. Only when none of these applies is a new guest sign-in
// started, so it cannot overlap one that is still busy.
engine::Routine TitleManager::Step3_AccountCheck() {
    // The automatic guest sign-in of start-up may still be running: its answer decides the step,
    // when it comes within the step's limit.
    float waited = 0.0f;
    // The manager is looked up anew on every pass because frames go by in between; if it is gone,
    // the wait simply ends.
    for (; LoginManager::Instance() && LoginManager::Instance()->IsBusy() && waited < AccountWaitSeconds;
         waited += engine::Time::deltaTime())
        co_await engine::NextFrame{};
    LoginManager* login = LoginManager::Instance();
    if (login && login->IsLoggedIn()) {
        engine::Log::Info("[TitleManager] 로그인 확인 완료");
        co_await AnimateProgress(0.4f, 0.6f, stepDuration);
        currentStepSuccess = true;
        co_return;
    }
    if (login && login->IsBusy()) {
        HandleAccountCheckTimedOut();
        currentStepSuccess = false;
        co_return;
    }
    if (!engine::cloud::CloudServices::Auth()) {
        // No cloud at all (its file could not be opened; that was logged): play on this device.
        engine::Log::Info("[TitleManager] 클라우드 없이 계속 진행합니다.");
        co_await AnimateProgress(0.4f, 0.6f, stepDuration);
        currentStepSuccess = true;
        co_return;
    }
    // Stopping here hands control to the player: the account button's sign-in reloads the title on
    // success, and this step then finds the login.
    if (engine::Prefs::HasKey("DRUV_UID")) {
        if (TitleUIManager* ui = uiManager.get()) {
            ui->SetAccountButtonVisible(true);
            ui->SetLoadingState(false);
        }
        engine::Log::Info("[TitleManager] 저장된 게스트 계정이 있어 계정 버튼을 표시합니다.");
        currentStepSuccess = false;
        co_return;
    }
    if (!login) {
        HandleAccountCreationFailed();
        currentStepSuccess = false;
        co_return;
    }
    const auto flags = BeginGuestSignIn(login);
    // The second wait gets a full limit of its own, so the two together can take close to 20
    // seconds.
    waited = 0.0f;
    for (; !flags->completed && waited < AccountWaitSeconds; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
    if (!flags->completed) {
        HandleAccountCheckTimedOut();
        currentStepSuccess = false;
        co_return;
    }
    if (!flags->succeeded) {
        HandleAccountCreationFailed();
        currentStepSuccess = false;
        co_return;
    }
    co_await AnimateProgress(0.4f, 0.6f, stepDuration);
    currentStepSuccess = true;
}

// Only a confirmed block or missing local data stops this step. The block check comes first, so a
// blocked account's data is neither loaded nor restored. Ban check, restore, migration and mail
// are each bounded, so their waits add up to at most about 5 + 5 + 3 + 5 = 18 seconds before the
// animation.
engine::Routine TitleManager::Step4_LoadUserData() {
    LoginManager* login = LoginManager::Instance();
    const bool signedIn = login && login->IsLoggedIn();
    bool finished = false;
    if (signedIn) {
        const engine::Task<bool> blocked = BanCheckService::IsCurrentUserBlockedAsync();
        finished = false;
        for (float waited = 0.0f; !(blocked.IsCompleted()) && waited < BanCheckWaitSeconds; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
        finished = blocked.IsCompleted();
        // Result is read only after a successful completion; a check that failed or ran out of
        // time counts as not blocked.
        if (finished && blocked.IsCompletedSuccessfully() && blocked.Result()) {
            ShowBanNoticeAndStop();
            currentStepSuccess = false;
            co_return;
        }
    }
    std::shared_ptr<Tavek_Data::GameDatabase> db;
    try {
        db = GameDatabaseHelper::Load();
    } catch (const std::exception& e) {
        // db stays null after an exception, so a throwing load and one that returns nothing share
        // the failure path below.
        engine::Log::Error(std::string("[TitleManager] 플레이어 데이터 로드 예외: ") + e.what());
    }
    if (!db) {
        HandleDataLoadFailed();
        currentStepSuccess = false;
        co_return;
    }
    if (signedIn) {
        // A restore that ends after its wait is dropped rather than allowed to overwrite progress
        // made since: the restore takes the same limit as its wait.
        const engine::Task<bool> restore = GameDatabaseHelper::RestoreFromCloudAsync(RestoreWaitSeconds);
        finished = false;
        for (float waited = 0.0f; !(restore.IsCompleted()) && waited < RestoreWaitSeconds; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
        finished = restore.IsCompleted();
        if (!finished) engine::Log::Warning("[TitleManager] 클라우드 복원 시간 초과");
        else if (!restore.IsCompletedSuccessfully()) engine::Log::Warning("[TitleManager] 클라우드 복원 실패");
        // Starts only when the restore's wait is over, and does so whether the restore succeeded,
        // failed or timed out.
        const engine::Task<bool> migrate = CheckAndMigrateCloudFields();
        finished = false;
        for (float waited = 0.0f; !(migrate.IsCompleted()) && waited < MigrationWaitSeconds; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
        finished = migrate.IsCompleted();
        if (finished && !migrate.IsCompletedSuccessfully()) engine::Log::Warning("[TitleManager] 클라우드 필드 보완 실패");
    }
    if (Game::Mail::MailManager* mail = Game::Mail::MailManager::Instance()) {
        // Nothing depends on the result: when the limit passes, the step goes on and the mail
        // start-up is left to itself.
        const auto init = mail->InitializeAsync();
        finished = false;
        for (float waited = 0.0f; !(init.IsCompleted()) && waited < MailWaitSeconds; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
        finished = init.IsCompleted();
    }
    co_await AnimateProgress(0.6f, 0.8f, stepDuration);
    currentStepSuccess = true;
}

// Joins two asynchronous calls, the read of the user's document and the filling in of its missing
// fields, into one task. No uid, no database, a failed read or a missing document all answer
// false, and Step4_LoadUserData goes on regardless.
engine::Task<bool> TitleManager::CheckAndMigrateCloudFields() {
    const LoginManager* login = LoginManager::Instance();
    const std::string uid = login ? login->CurrentUid() : std::string();
    const auto database = engine::cloud::CloudServices::Database();
    if (uid.empty() || !database) return engine::Task<bool>::FromResult(false);
    engine::TaskCompletionSource<bool> answer;
    database->Get("users", uid).ContinueWith([answer, uid](const engine::Task<engine::cloud::DocumentSnapshot>& read) mutable {
        try {
            if (!read.IsCompletedSuccessfully() || !read.Result().Exists()) {
                answer.TrySetResult(false);
                return;
            }
            const engine::cloud::FieldMap fields = read.Result().Fields();
            // The outer continuation returns before the migration ends, so on this path the answer
            // is given by the inner one.
            DRUV_SaveSystem::Runtime::Core::CloudSaveService::MigrateMissingCloudFieldsAsync(uid, &fields)
                .ContinueWith([answer](const engine::Task<bool>& migrated) mutable {
                    answer.TrySetResult(migrated.IsCompletedSuccessfully() && migrated.Result());
                });
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[TitleManager] 클라우드 필드 보완 예외: ") + e.what());
            answer.TrySetResult(false);
        }
    });
    return answer.GetTask();
}

// No work stands behind this stretch; it only moves the bar on, within one second by default.
engine::Routine TitleManager::Step5_FinalLoading() { co_await AnimateProgress(0.8f, 0.9f, finalLoadingDuration); }

engine::Routine TitleManager::Step6_TermsAndPrivacyConsent() {
    if (!GameDatabaseHelper::GetTermsAndPrivacyAgreed()) {
        auto done = std::make_shared<bool>(false);
        ShowTermsAndPrivacyConsentPopup([done] { *done = true; });
        while (!*done) co_await engine::NextFrame{};
    }
    co_await AnimateProgress(0.9f, 1.0f, finalLoadingDuration * 0.5f);
}

void TitleManager::ShowTermsAndPrivacyConsentPopup(std::function<void()> onConsentComplete) {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) {
        // Without a popup manager nothing could ever report back, and Step6_TermsAndPrivacyConsent
        // would poll its flag forever, so the callback runs at once.
        if (onConsentComplete) onConsentComplete();
        return;
    }
    popups->OpenPopup<Title_TermsAndPrivacyAgreed>(Title_TermsAndPrivacyAgreed::PopupName,
                                                   DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup,
                                                                                   Title_TermsAndPrivacyAgreed::PopupName),
                                                   true, std::move(onConsentComplete), false);
}

// The flow ends after this with isLoadingComplete still false, so the start button's handler stays
// without effect even if the notice cannot be opened.
void TitleManager::ShowBanNoticeAndStop() {
    if (TitleUIManager* ui = uiManager.get()) {
        ui->SetLoadingState(false);
        ui->SetAccountButtonVisible(false);
    }
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    if (!popups->OpenPopup<BanNotice>(BanNotice::PopupName,
                                      DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, BanNotice::PopupName), true, nullptr,
                                      false))
        engine::Log::Warning("[TitleManager] 차단 안내 팝업을 열 수 없습니다.");
}

void TitleManager::ShowToast(const char* key) {
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance()) popups->ShowToast(key, "", 1.0f, true);
}

void TitleManager::HandleAccountCreationFailed() {
    // The player chooses when to try again; the title does not start over by itself.
    if (ShowAccountRetryPopup()) return;
    ShowToast("Toast_Warning_Default");
    RestartTitleSceneAfterDelay(1.0f);
}

// Returns false before touching the title's own UI, when there is no popup manager or the popup
// does not open, so that HandleAccountCreationFailed can fall back to its toast and reload.
bool TitleManager::ShowAccountRetryPopup() {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return false;
    auto* popup = popups->OpenPopup<Title_AccountRetryPopup>(
        Title_AccountRetryPopup::PopupName,
        DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Title_AccountRetryPopup::PopupName), true,
        nullptr, false);
    if (!popup) return false;
    if (TitleUIManager* ui = uiManager.get()) {
        ui->SetLoadingState(false);
        ui->SetAccountButtonVisible(false);
    }
    accountRetryPopup = popup;
    // The popup keeps the callback, so it holds a reference that is checked at each click instead
    // of a raw pointer to this component.
    engine::Ref<TitleManager> self(this);
    popup->Show(
        [self] {
            if (TitleManager* t = self.get()) t->StartCoroutine(t->AccountRetrySignIn());
        },
        nullptr);
    // No quit callback is passed above because the popup ends the app by itself.
    engine::Log::Warning("[TitleManager] 계정 로그인 실패 - 다시 시도 팝업을 표시합니다.");
    return true;
}

// Counts unscaled time, unlike the other waits here, so a changed time scale does not stretch or
// freeze the limit. Success reloads the title; refusal and time-out both end at the popup, which
// may have gone in the meantime and is therefore looked up again.
engine::Routine TitleManager::AccountRetrySignIn() {
    const auto flags = BeginGuestSignIn(LoginManager::Instance());
    float waited = 0.0f;
    for (; !flags->completed && waited < AccountWaitSeconds; waited += engine::Time::unscaledDeltaTime())
        co_await engine::NextFrame{};
    if (flags->completed && flags->succeeded) {
        LoadSceneWithOverlay(TitleSceneName);
        co_return;
    }
    if (Title_AccountRetryPopup* popup = accountRetryPopup.get()) popup->SetChecking(false);
}

void TitleManager::HandleAccountCheckTimedOut() {
    engine::Log::Warning("[TitleManager] 계정 확인 시간 초과");
    if (TitleUIManager* ui = uiManager.get()) ui->SetLoadingState(false);
    // The sign-in that did not answer goes on; the retry reloads the title, whose account step
    // takes its answer when it has come.
    if (Game::Network::NetworkCheckService* network = networkCheckService.get()) {
        network->ShowNetworkErrorPopup();
        return;
    }
    // Without a network service there is no retry popup to borrow, so the time-out is handled like
    // a refused sign-in.
    HandleAccountCreationFailed();
}

void TitleManager::HandleDataLoadFailed() {
    ShowToast("Toast_Warning_Error");
    // The delay leaves the toast on screen for a second before the app ends.
    QuitGameAfterDelay(1.0f);
}

void TitleManager::LoadSceneWithOverlay(const char* sceneName) {
    // The overlay goes up before the load is requested, so it covers the change of scene.
    if (DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Registered()) loading->ShowLoading();
    engine::SceneManager::LoadScene(sceneName);
}

void TitleManager::RestartTitleSceneAfterDelay(float delay) {
    // The callback captures nothing and calls a static method, so it needs no pointer to this
    // component when it fires.
    Invoke([] { LoadSceneWithOverlay(TitleSceneName); }, delay);
}

void TitleManager::QuitGameAfterDelay(float delay) {
    Invoke([] { engine::Application::Quit(); }, delay);
}

void TitleManager::OnLoadingComplete() {
    // Set whether or not there is a UI, because OnGameStartButtonClicked relies on this flag and
    // not on the button being visible.
    isLoadingComplete = true;
    if (TitleUIManager* ui = uiManager.get()) {
        ui->SetLoadingState(false);
        ui->ShowGameStartButton();
    }
}

void TitleManager::OnGameStartButtonClicked() {
    if (!isLoadingComplete) return;
    LoadSceneWithOverlay(LobbySceneName);
}

// The button is hidden before the sign-in starts, so a second press cannot begin another one while
// the first is running.
void TitleManager::OnGuestAccountCreateButtonClicked() {
    if (TitleUIManager* ui = uiManager.get()) {
        ui->SetAccountButtonVisible(false);
        ui->SetLoadingState(true);
    }
    LoginManager* login = LoginManager::Instance();
    if (!login) {
        HandleAccountCreationFailed();
        return;
    }
    StartCoroutine(GuestAccountSignIn());
}

// The loading flow has already ended when the account button is used, so success loads the title
// again and Step3_AccountCheck passes with the new login. A time-out and a refusal lead to
// different popups.
engine::Routine TitleManager::GuestAccountSignIn() {
    const auto flags = BeginGuestSignIn(LoginManager::Instance());
    float waited = 0.0f;
    for (; !flags->completed && waited < AccountWaitSeconds; waited += engine::Time::deltaTime()) co_await engine::NextFrame{};
    if (!flags->completed) {
        HandleAccountCheckTimedOut();
        co_return;
    }
    if (flags->succeeded) {
        LoadSceneWithOverlay(TitleSceneName);
        co_return;
    }
    HandleAccountCreationFailed();
}

}  // namespace Game::Title
