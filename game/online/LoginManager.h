#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/data/core/ISignedInAccount.h"
#include "game/online/ILoginService.h"
#include "game/online/LoginConfig.h"

namespace DRUV_Login::Runtime::Core {

class EmailLoginService;

// The one place that knows who is signed in: the current account id (also the id of its cloud
// document users/{uid}), the provider of the last successful sign-in of this process and the
// service through which it was made. A scene component that survives scene loads; a second one
// destroys its own object when it is created.
//
// Sign-in, sign-up, logout and deletion run one at a time: an operation asked for while another
// runs waits for it and then runs, so the id, the provider and the service always describe one
// account. Completions may be null; they run once, on the main thread.
class LoginManager : public engine::Component, public Game::Core::ISignedInAccount {
public:
    using BoolCallback = std::function<void(bool success)>;
    using MessageCallback = std::function<void(bool success, const std::string& message)>;

    // The live manager, or null.
    static LoginManager* Instance() { return _instance.get(); }

    // The signed-in account's id; empty before the first sign-in and after a logout or deletion.
    const std::string& CurrentUid() const override { return _currentUid; }
    // The provider of the last successful sign-in of this process; Guest after every app start.
    LoginProvider CurrentProvider() const { return _currentProvider; }
    bool IsLoggedIn() const { return !_currentUid.empty(); }
    // Whether an account operation is running or waiting.
    bool IsBusy() const { return _running || !_queue.empty(); }

    // Raised by every successful sign-in, before the platform bookkeeping.
    engine::Event<LoginProvider> OnLoginSuccess;
    engine::Event<LoginProvider, const std::string&> OnLoginFailed;
    // Raised by a successful logout or deletion.
    engine::Event<> OnLogout;

    void LoginAsGuest(BoolCallback onComplete);
    // Switches to the e-mail account; never links.
    void LoginWithEmail(const std::string& email, const std::string& password, MessageCallback onComplete);
    // A guest signed in through the guest provider gets the e-mail linked to its account.
    void CreateEmailAccount(const std::string& email, const std::string& password, MessageCallback onComplete);
    void LoginWithGoogle(MessageCallback onComplete);
    void LoginWithApple(MessageCallback onComplete);
    void Logout(BoolCallback onComplete);
    void DeleteAccount(BoolCallback onComplete);
    engine::Task<std::optional<LoginUserInfo>> GetUserInfoAsync();
    void CheckLoginStatus(const std::function<void(bool isLoggedIn, LoginProvider provider)>& onComplete) const;

    // The settings loaded at start-up (the built-in defaults when the asset is missing).
    const std::optional<LoginConfig>& Config() const { return loginConfig; }
    // The service of the current account, or null.
    ILoginService* CurrentLoginService() const { return currentLoginService; }

    // The one service of a provider for the life of the process; throws std::invalid_argument
    // "Provider {0} not supported" for a value outside the enumeration.
    static ILoginService* GetOrCreateService(LoginProvider provider);
    // Forgets the provider services and the shared authentication handle, as a restarted process
    // would (tests and tools; the cloud services were replaced).
    static void ResetServices();

    // Removes the preferences that still name a deleted account ("DRUV_UID", "Ranking_UserId").
    static void ForgetStoredAccountId(const std::string& uid);

    // For tests and tools that sign in on the cloud themselves: marks that account signed in
    // (and binds the local data to it, as a sign-in does).
    void SetCurrentUid(std::string uid);

    void Awake() override;
    void OnDestroy() override;

private:
    void InitializeLogin();
    void AutoLogin(std::function<void()> done);
    void UpdateLoginState(ILoginService* service, const std::string& uid, LoginProvider provider);
    EmailLoginService* GetCurrentOrCreateEmailService();
    void HandleEmailLoginSuccess(EmailLoginService* service, const std::string& uid, MessageCallback onComplete);
    void HandleEmailAccountCreationSuccess(EmailLoginService* service, const std::string& uid,
                                           MessageCallback onComplete);
    void HandleEmailOperationSuccess(ILoginService* service, const std::string& uid, LoginProvider provider,
                                     const std::string& successMessage, MessageCallback onComplete);
    void HandleOAuthLoginSuccess(ILoginService* service, const std::string& uid, LoginProvider provider,
                                 bool isAccountSwitch, MessageCallback onComplete);
    void LoginWithOAuth(LoginProvider provider, MessageCallback onComplete, std::function<void()> done);
    void ReportFailure(LoginProvider provider, const std::string& message, const std::string& logDetail);
    void ClearState();
    // Whether users/{uid} exists; false (with a warning) when the check fails.
    static engine::Task<bool> CheckExistingCloudDataAsync(const std::string& uid);
    std::string Configured(std::optional<std::string> LoginConfig::*field, const std::string& fallback) const;

    // Runs `op` when no other operation runs; `op` calls its argument when it has finished.
    void Enqueue(std::function<void(std::function<void()> done)> op);
    void RunNext();

    static inline engine::Ref<LoginManager> _instance;
    static std::map<LoginProvider, std::unique_ptr<ILoginService>>& ServiceInstances();

    std::string _currentUid;
    LoginProvider _currentProvider = LoginProvider::Guest;
    ILoginService* currentLoginService = nullptr;
    std::optional<LoginConfig> loginConfig;
    std::deque<std::function<void(std::function<void()>)>> _queue;
    bool _running = false;
    // Shared with the running operation's callbacks, which do nothing once the manager is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The start-up hook that creates the login manager before the first scene is loaded.
class LoginBootstrap {
public:
    static void Initialize();
    // Adds Initialize to the start-up hooks that run before the first scene.
    static void RegisterStartupHook();
};

}  // namespace DRUV_Login::Runtime::Core
