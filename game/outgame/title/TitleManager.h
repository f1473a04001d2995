#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace Game::Network {
class NetworkCheckService;
}

namespace Game::Title {

class TitleUIManager;
class Title_AccountRetryPopup;

// The title scene's root: the start-up chain (cloud wait, network, version, account, player data,
// final bar, terms consent), each step passing before the next begins, then the way into the lobby.
class TitleManager : public engine::Component {
public:
    static constexpr const char* TitleSceneName = "Title";
    static constexpr const char* LobbySceneName = "OutGame";
    static constexpr float CloudWaitSeconds = 10.0f;
    static constexpr float VersionWaitSeconds = 15.0f;
    static constexpr float BanCheckWaitSeconds = 5.0f;
    static constexpr float RestoreWaitSeconds = 5.0f;
    static constexpr float MigrationWaitSeconds = 3.0f;
    static constexpr float MailWaitSeconds = 5.0f;
    // The network check's answer and each wait of the account step end within these limits; an
    // account step that runs out offers the network popup's retry.
    static constexpr float NetworkWaitSeconds = 15.0f;
    static constexpr float AccountWaitSeconds = 10.0f;

    engine::Ref<TitleUIManager> uiManager;
    engine::Ref<Game::Network::NetworkCheckService> networkCheckService;
    float finalLoadingDuration = 1.0f;
    float stepDuration = 2.0f;

    bool IsLoadingComplete() const { return isLoadingComplete; }
    bool CurrentStepSuccess() const { return currentStepSuccess; }

    void Start() override;
    void InitializeManagers();
    engine::Routine TitleLoadingFlow();
    engine::Routine WaitForCloudInitialization();
    engine::Routine Step1_NetworkCheck();
    engine::Routine Step2_VersionCheck();
    engine::Routine Step3_AccountCheck();
    engine::Routine Step4_LoadUserData();
    engine::Routine Step5_FinalLoading();
    engine::Routine Step6_TermsAndPrivacyConsent();
    engine::Routine AnimateProgress(float startProgress, float endProgress, float duration);
    static engine::Task<bool> CheckAndMigrateCloudFields();
    void ShowBanNoticeAndStop();
    void ShowTermsAndPrivacyConsentPopup(std::function<void()> onConsentComplete);
    // The sign-in failed: the account retry popup (a toast and a reload of the title without it).
    void HandleAccountCreationFailed();
    // The account step ran out of time: the retry-or-quit popup of the network check (a toast
    // and a reload of the title without it).
    void HandleAccountCheckTimedOut();
    void HandleDataLoadFailed();
    void RestartTitleSceneAfterDelay(float delay);
    void QuitGameAfterDelay(float delay);
    void OnLoadingComplete();
    void OnGameStartButtonClicked();
    void OnGuestAccountCreateButtonClicked();

private:
    // The guest-account button's sign-in, within the account step's limit.
    engine::Routine GuestAccountSignIn();
    bool ShowAccountRetryPopup();
    // The retry popup's sign-in, within the account step's limit: signed in, the title starts
    // over; otherwise the popup waits for the player again.
    engine::Routine AccountRetrySignIn();
    void ReportProgress(float progress);
    void ShowToast(const char* key);
    static void LoadSceneWithOverlay(const char* sceneName);

    engine::Ref<Title_AccountRetryPopup> accountRetryPopup;
    bool isLoadingComplete = false;
    bool currentStepSuccess = false;
};

}  // namespace Game::Title
