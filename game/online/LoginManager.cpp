/*
 * Owns the login state of the running game (uid, provider, current service) and runs sign-in,
 * logout and deletion strictly one after another. Public calls put an operation in a queue; the
 * operation calls a provider service, whose completion updates the state, raises the events,
 * answers the caller and finally calls done, which starts the next operation. Services live in a
 * process-wide map and are referred to by raw pointers. Completions can arrive after the manager
 * is destroyed, so they check a shared alive flag before touching it.
 */
#include "game/online/LoginManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "game/online/AccountLinker.h"
#include "game/online/EmailLoginService.h"
#include "game/online/GoogleAuthAndroidBridge.h"
#include "game/online/GoogleLoginService.h"
#include "game/online/GuestLoginService.h"
#include "game/online/LoginLogger.h"
#include "game/online/RankingManager.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"

namespace DRUV_Login::Runtime::Core {

using engine::Task;

namespace {
// Start-up failure has its own fixed text; LoginConfig cannot replace it.
constexpr const char* kAutoLoginFailed = "자동 로그인에 실패했습니다.";
}

// The map is not tied to a LoginManager object, so services outlive a destroyed manager and go
// away only with ResetServices or the process.
std::map<LoginProvider, std::unique_ptr<ILoginService>>& LoginManager::ServiceInstances() {
    static std::map<LoginProvider, std::unique_ptr<ILoginService>> services;
    return services;
}

// Returns a borrowed pointer that stays valid until ResetServices, since the map owns the service.
// An unsupported provider throws before anything is stored, which is why callers with a fallible
// path wrap the call in a try block.
ILoginService* LoginManager::GetOrCreateService(LoginProvider provider) {
    auto& services = ServiceInstances();
    auto it = services.find(provider);
    if (it != services.end()) return it->second.get();
    std::unique_ptr<ILoginService> created;
    switch (provider) {
        case LoginProvider::Guest: created = std::make_unique<GuestLoginService>(); break;
        case LoginProvider::EmailPassword: created = std::make_unique<EmailLoginService>(); break;
        case LoginProvider::Google: created = std::make_unique<GoogleLoginService>(); break;
        case LoginProvider::Apple: created = std::make_unique<AppleLoginService>(); break;
        default: throw std::invalid_argument("Provider " + Data::LoginProviderName(provider) + " not supported");
    }
    // Taken before the move, which leaves created empty.
    ILoginService* service = created.get();
    services.emplace(provider, std::move(created));
    return service;
}

void LoginManager::ResetServices() {
    // The current service points into the map, so it is cleared before the map destroys its
    // target. The uid and provider are left as they were; until the next sign-in, Logout then only
    // clears the state and DeleteAccount answers false.
    if (LoginManager* m = Instance()) m->currentLoginService = nullptr;
    ServiceInstances().clear();
    GuestLoginService::ResetCachedAuth();
    GoogleLoginService::ResetConfigCache();
    GoogleAuthAndroidBridge::Reset();
}

void LoginManager::Awake() {
    // A second manager destroys its own object and returns before registering or loading anything,
    // so the first one's state and queue stay in charge.
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    Game::Core::ISignedInAccount::Register(this);
    engine::DontDestroyOnLoad(gameObject());
    InitializeLogin();
}

// Operations still waiting are dropped without their callbacks being called, and one in flight
// finds the flag false when it answers and stops there.
void LoginManager::OnDestroy() {
    *_alive = false;
    _queue.clear();
}

void LoginManager::InitializeLogin() {
    loginConfig = LoginConfig::Load();
    try {
        currentLoginService = GetOrCreateService(LoginProvider::Guest);
    } catch (const std::exception& e) {
        LoginLogger::LogError(std::string("[LoginManager] 게스트 서비스를 만들 수 없습니다: ") + e.what());
        currentLoginService = nullptr;
    }
    // Automatic sign-in is on when the config asset is missing. Going through the queue makes a
    // login requested during start-up wait for it instead of running beside it.
    if (!loginConfig || loginConfig->enableAutoLogin) Enqueue([this](std::function<void()> done) { AutoLogin(std::move(done)); });
}

// Takes a pointer to the wanted text field, so one method serves all the messages. The fallback is
// used when there is no config or the field is null; an empty text in the asset counts as set and
// is returned.
std::string LoginManager::Configured(std::optional<std::string> LoginConfig::*field, const std::string& fallback) const {
    if (loginConfig && (*loginConfig).*field) return *((*loginConfig).*field);
    return fallback;
}

// When nothing is running the operation starts inside this call, so a service that answers at once
// can complete before the caller's own next statement.
void LoginManager::Enqueue(std::function<void(std::function<void()> done)> op) {
    _queue.push_back(std::move(op));
    if (!_running) RunNext();
}

// Starts the front operation and gives it a done function that must be called on each way out; a
// path that forgets it blocks all later operations. With A running and B and C queued, A's done
// starts B, and B's done starts C.
void LoginManager::RunNext() {
    if (_queue.empty()) {
        _running = false;
        return;
    }
    // The operation is taken off the queue and the running flag set before the call, because the
    // operation may finish at once or add another, and both change the queue.
    auto op = std::move(_queue.front());
    _queue.pop_front();
    _running = true;
    auto alive = _alive;
    auto once = std::make_shared<bool>(false);
    op([this, alive, once] {
        // A repeated done is ignored; otherwise it would start the next operation while another is
        // still running. The alive flag is a shared copy, so it can be read after the manager is
        // gone.
        if (*once || !*alive) return;
        *once = true;
        _running = false;
        RunNext();
    });
}

// Removes the stored id only where it equals the given uid, so a key that already names another
// account survives. An empty uid is turned away first, since it would match a key that holds an
// empty text.
void LoginManager::ForgetStoredAccountId(const std::string& uid) {
    if (uid.empty()) return;
    bool changed = false;
    for (const char* key : {GuestLoginService::UID_PREFS_KEY, DRUV::Ranking::RankingManager::USER_ID_KEY}) {
        if (engine::Prefs::HasKey(key) && engine::Prefs::GetString(key, "") == uid) {
            engine::Prefs::DeleteKey(key);
            changed = true;
        }
    }
    if (changed) engine::Prefs::Save();
}

// Listeners get message, while the log gets logDetail when there is one, so technical error text
// stays out of what the event carries.
void LoginManager::ReportFailure(LoginProvider provider, const std::string& message, const std::string& logDetail) {
    LoginLogger::LogLoginFailure(provider, logDetail.empty() ? message : logDetail);
    OnLoginFailed.Invoke(provider, message);
}

// Signed out is represented as provider Guest with an empty uid and no service; the provider alone
// therefore does not tell a guest from nobody.
void LoginManager::ClearState() {
    _currentUid.clear();
    currentLoginService = nullptr;
    _currentProvider = LoginProvider::Guest;
}

// Shared last step of the sign-ins a caller asks for. The fields and the data binding are in place
// before the event is raised, so a listener that asks the manager or reads local data sees the new
// account.
void LoginManager::UpdateLoginState(ILoginService* service, const std::string& uid, LoginProvider provider) {
    // This sign-in is the one the next start resumes, whatever logout came before it.
    GuestLoginService::ClearAccountDeletionFlag();
    _currentUid = uid;
    currentLoginService = service;
    _currentProvider = provider;
    // The local data names its account from now on (another account's is set aside).
    Tavek_Data::GameDatabaseHelper::BindAccount(uid);
    OnLoginSuccess.Invoke(provider);
}

// Changes the uid and rebinds the local data without raising an event or touching provider and
// service. The bind uses the member because the parameter has been moved from.
void LoginManager::SetCurrentUid(std::string uid) {
    _currentUid = std::move(uid);
    Tavek_Data::GameDatabaseHelper::BindAccount(_currentUid);
}

// Signs in with the service chosen in InitializeLogin. Without a usable service it ends quietly,
// raising no failure event. On success it sets the state itself and, unlike UpdateLoginState, does
// not clear the deletion flag.
void LoginManager::AutoLogin(std::function<void()> done) {
    ILoginService* service = currentLoginService;
    if (!service || !service->IsAvailable()) return done();
    auto alive = _alive;
    service->Login([this, alive, service, done](const std::string& uid, bool success) {
        if (!*alive) return;
        if (success) {
            _currentUid = uid;
            currentLoginService = service;
            _currentProvider = service->Provider();
            Tavek_Data::GameDatabaseHelper::BindAccount(uid);
            OnLoginSuccess.Invoke(_currentProvider);
        } else {
            ReportFailure(LoginProvider::Guest, kAutoLoginFailed, "");
        }
        done();
    });
}

void LoginManager::LoginAsGuest(BoolCallback onComplete) {
    Enqueue([this, onComplete](std::function<void()> done) {
        ILoginService* service = GetOrCreateService(LoginProvider::Guest);
        auto alive = _alive;
        service->Login([this, alive, service, onComplete, done](const std::string& uid, bool success) {
            if (!*alive) return;
            if (success) {
                UpdateLoginState(service, uid, LoginProvider::Guest);
            } else {
                ReportFailure(LoginProvider::Guest,
                              Configured(&LoginConfig::errorGuestLoginFailed, "게스트 로그인에 실패했습니다."), "");
            }
            // The caller is answered before done, so an operation requested inside the callback
            // joins the end of the queue and does not overtake those already waiting.
            if (onComplete) onComplete(success);
            done();
        });
    });
}

// A dynamic_cast of a null current service gives null, so the signed-out case falls through to the
// map as well.
EmailLoginService* LoginManager::GetCurrentOrCreateEmailService() {
    if (auto* email = dynamic_cast<EmailLoginService*>(currentLoginService)) return email;
    return dynamic_cast<EmailLoginService*>(GetOrCreateService(LoginProvider::EmailPassword));
}

void LoginManager::LoginWithEmail(const std::string& email, const std::string& password, MessageCallback onComplete) {
    Enqueue([this, email, password, onComplete](std::function<void()> done) {
        // Joins the caller's answer and the release of the queue, so each path below needs just
        // one call to do both.
        auto finish = [onComplete, done](bool ok, const std::string& message) {
            if (onComplete) onComplete(ok, message);
            done();
        };
        const std::string failed = Configured(&LoginConfig::errorEmailLoginFailed, "이메일 로그인에 실패했습니다.");
        EmailLoginService* service = nullptr;
        try {
            service = GetCurrentOrCreateEmailService();
        } catch (const std::exception& e) {
            ReportFailure(LoginProvider::EmailPassword, failed, failed + " - " + LoginLogger::Scrub(e.what()));
            return finish(false, failed);
        }
        auto alive = _alive;
        service->LoginWithEmailPasswordAsync(email, password)
            .ContinueWith([this, alive, service, failed, finish](const Task<LoginResult>& t) {
                if (!*alive) return;
                // A task that failed yields the generic text to the player and the scrubbed error
                // to the log. A task that completed with an unsuccessful result is different: its
                // own ErrorMessage goes to the event and the caller, with no log line from here.
                if (!t.IsCompletedSuccessfully()) {
                    ReportFailure(LoginProvider::EmailPassword, failed, failed + " - " + LoginLogger::Scrub(t.Error()));
                    return finish(false, failed);
                }
                const LoginResult& result = t.Result();
                if (result.Success) return HandleEmailLoginSuccess(service, result.UID, finish);
                OnLoginFailed.Invoke(LoginProvider::EmailPassword, result.ErrorMessage);
                finish(false, result.ErrorMessage);
            });
    });
}

void LoginManager::HandleEmailLoginSuccess(EmailLoginService* service, const std::string& uid, MessageCallback onComplete) {
    UpdateLoginState(service, uid, LoginProvider::EmailPassword);
    const std::string message = Configured(&LoginConfig::successLogin, "로그인 성공");
    // The login already stands, so the caller is told of success whether or not the platform
    // update worked. The queue stays occupied until that update has ended.
    AccountLinker::UpdatePlatformInfoAsync(uid, LoginProvider::EmailPassword).ContinueWith([onComplete, message](const Task<bool>&) {
        if (onComplete) onComplete(true, message);
    });
}

void LoginManager::CreateEmailAccount(const std::string& email, const std::string& password, MessageCallback onComplete) {
    Enqueue([this, email, password, onComplete](std::function<void()> done) {
        auto finish = [onComplete, done](bool ok, const std::string& message) {
            if (onComplete) onComplete(ok, message);
            done();
        };
        const std::string failed = Configured(&LoginConfig::errorAccountCreationFailed, "계정 생성에 실패했습니다.");
        EmailLoginService* service = nullptr;
        try {
            service = GetCurrentOrCreateEmailService();
        } catch (const std::exception& e) {
            ReportFailure(LoginProvider::EmailPassword, failed, failed + " - " + LoginLogger::Scrub(e.what()));
            return finish(false, failed);
        }
        // Read when the operation runs, not when it was requested, so a guest sign-in queued
        // earlier counts. A guest "g1" passes "g1" on to the account creation; a Google user, or
        // nobody signed in, passes an empty uid.
        const std::string existingUid = _currentProvider == LoginProvider::Guest ? _currentUid : "";
        auto alive = _alive;
        service->CreateAccountWithEmailPasswordAsync(email, password, existingUid)
            .ContinueWith([this, alive, service, failed, finish](const Task<LoginResult>& t) {
                if (!*alive) return;
                if (!t.IsCompletedSuccessfully()) {
                    ReportFailure(LoginProvider::EmailPassword, failed, failed + " - " + LoginLogger::Scrub(t.Error()));
                    return finish(false, failed);
                }
                const LoginResult& result = t.Result();
                if (result.Success) return HandleEmailAccountCreationSuccess(service, result.UID, finish);
                OnLoginFailed.Invoke(LoginProvider::EmailPassword, result.ErrorMessage);
                finish(false, result.ErrorMessage);
            });
    });
}

void LoginManager::HandleEmailAccountCreationSuccess(EmailLoginService* service, const std::string& uid,
                                                     MessageCallback onComplete) {
    HandleEmailOperationSuccess(service, uid, LoginProvider::EmailPassword,
                                Configured(&LoginConfig::successAccountCreation, "계정 생성 성공"), std::move(onComplete));
}

void LoginManager::HandleEmailOperationSuccess(ILoginService* service, const std::string& uid, LoginProvider provider,
                                               const std::string& successMessage, MessageCallback onComplete) {
    // Must be read before UpdateLoginState, which overwrites the provider and would make this
    // false for an e-mail account.
    const bool wasGuest = _currentProvider == LoginProvider::Guest;
    UpdateLoginState(service, uid, provider);
    if (wasGuest) {
        // With the default texts this gives "계정 생성 성공 및 계정 연동 성공".
        const std::string message = successMessage + " 및 " + Configured(&LoginConfig::successAccountLinking, "계정 연동 성공");
        // The user data update runs to its end before the platform update starts; neither result
        // is examined, and the caller hears only after both.
        AccountLinker::UpdateUserDataAfterLinkingAsync(uid, provider).ContinueWith([uid, provider, message, onComplete](const Task<bool>&) {
            AccountLinker::UpdatePlatformInfoAsync(uid, provider).ContinueWith([message, onComplete](const Task<bool>&) {
                if (onComplete) onComplete(true, message);
            });
        });
        return;
    }
    AccountLinker::UpdatePlatformInfoAsync(uid, provider).ContinueWith([successMessage, onComplete](const Task<bool>&) {
        if (onComplete) onComplete(true, successMessage);
    });
}

void LoginManager::LoginWithGoogle(MessageCallback onComplete) {
    Enqueue([this, onComplete](std::function<void()> done) { LoginWithOAuth(LoginProvider::Google, onComplete, std::move(done)); });
}

void LoginManager::LoginWithApple(MessageCallback onComplete) {
    Enqueue([this, onComplete](std::function<void()> done) { LoginWithOAuth(LoginProvider::Apple, onComplete, std::move(done)); });
}

// Common path of Google and Apple. It takes done separately because it already runs inside a
// queued operation, and the try block turns a throw from creating or calling the service into an
// ordinary failure answer.
void LoginManager::LoginWithOAuth(LoginProvider provider, MessageCallback onComplete, std::function<void()> done) {
    const bool google = provider == LoginProvider::Google;
    auto finish = [onComplete, done](bool ok, const std::string& message) {
        if (onComplete) onComplete(ok, message);
        done();
    };
    const std::string failed = google ? Configured(&LoginConfig::errorGoogleLoginFailed, "Google 로그인에 실패했습니다.")
                                      : Configured(&LoginConfig::errorAppleLoginFailed, "Apple 로그인에 실패했습니다.");
    try {
        ILoginService* service = GetOrCreateService(provider);
        auto* base = dynamic_cast<ProviderServiceBase*>(service);
        if (!base || !base->Auth()) {
            // The configured text is the same one as for a failed login; only the fallback
            // differs, so the "unavailable" wording shows just when the config has no text.
            const std::string unavailable =
                google ? Configured(&LoginConfig::errorGoogleLoginFailed, "Google 로그인을 사용할 수 없습니다.")
                       : Configured(&LoginConfig::errorAppleLoginFailed, "Apple 로그인을 사용할 수 없습니다.");
            ReportFailure(provider, unavailable, "");
            return finish(false, unavailable);
        }
        auto alive = _alive;
        // isSwitch comes from the service and decides in HandleOAuthLoginSuccess between a plain
        // sign-in and the linking of the guest.
        auto answer = [this, alive, service, provider, failed, finish](const std::string& uid, bool success, bool isSwitch) {
            if (!*alive) return;
            if (success) return HandleOAuthLoginSuccess(service, uid, provider, isSwitch, finish);
            ReportFailure(provider, failed, "");
            finish(false, failed);
        };
        if (google) static_cast<GoogleLoginService*>(base)->LoginWithAccountSwitchInfo(answer);
        else static_cast<AppleLoginService*>(base)->LoginWithAccountSwitchInfo(answer);
    } catch (const std::exception& e) {
        ReportFailure(provider, failed, failed + " - " + LoginLogger::Scrub(e.what()));
        finish(false, failed);
    }
}

void LoginManager::HandleOAuthLoginSuccess(ILoginService* service, const std::string& uid, LoginProvider provider,
                                           bool isAccountSwitch, MessageCallback onComplete) {
    // Tested before the state changes, since UpdateLoginState replaces the provider. A guest with
    // isAccountSwitch false counts as linked and gets the user data update; a guest with it true,
    // or a user coming from e-mail, gets only the platform update and the login message.
    if (isAccountSwitch || _currentProvider != LoginProvider::Guest) {
        UpdateLoginState(service, uid, provider);
        const std::string message = provider == LoginProvider::Google
                                        ? Configured(&LoginConfig::successGoogleLogin, "Google 로그인 성공")
                                        : Configured(&LoginConfig::successAppleLogin, "Apple 로그인 성공");
        AccountLinker::UpdatePlatformInfoAsync(uid, provider).ContinueWith([message, onComplete](const Task<bool>&) {
            if (onComplete) onComplete(true, message);
        });
        return;
    }
    UpdateLoginState(service, uid, provider);
    const std::string message = Configured(&LoginConfig::successAccountLinking, "계정 연동 성공");
    AccountLinker::UpdateUserDataAfterLinkingAsync(uid, provider).ContinueWith([uid, provider, message, onComplete](const Task<bool>&) {
        AccountLinker::UpdatePlatformInfoAsync(uid, provider).ContinueWith([message, onComplete](const Task<bool>&) {
            if (onComplete) onComplete(true, message);
        });
    });
}

void LoginManager::Logout(BoolCallback onComplete) {
    Enqueue([this, onComplete](std::function<void()> done) {
        // Logging out with no service still clears the state, raises OnLogout and answers true, so
        // a repeated logout is harmless to callers.
        if (!currentLoginService) {
            ClearState();
            OnLogout.Invoke();
            if (onComplete) onComplete(true);
            return done();
        }
        auto alive = _alive;
        currentLoginService->Logout([this, alive, onComplete, done](bool success) {
            if (!*alive) return;
            // A failed logout keeps the account, service and provider as they were. On success the
            // state is cleared first, so OnLogout listeners already see nobody signed in.
            if (success) {
                ClearState();
                OnLogout.Invoke();
            }
            if (onComplete) onComplete(success);
            done();
        });
    });
}

void LoginManager::DeleteAccount(BoolCallback onComplete) {
    Enqueue([this, onComplete](std::function<void()> done) {
        // Unlike Logout, having no service is a failure here: there is no account to delete, and
        // no event is raised.
        if (!currentLoginService) {
            if (onComplete) onComplete(false);
            return done();
        }
        auto alive = _alive;
        // Copied before the request, so the id to forget is the one signed in when deletion began,
        // whatever happens to _currentUid meanwhile.
        const std::string deletedUid = _currentUid;
        currentLoginService->DeleteAccount([this, alive, onComplete, done, deletedUid](bool success) {
            if (!*alive) return;
            if (success) {
                ForgetStoredAccountId(deletedUid);
                ClearState();
                OnLogout.Invoke();
            }
            if (onComplete) onComplete(success);
            done();
        });
    });
}

// Not queued: it asks whichever service is current at the moment of the call, even while a login
// or logout is under way.
Task<std::optional<LoginUserInfo>> LoginManager::GetUserInfoAsync() {
    if (!currentLoginService) return Task<std::optional<LoginUserInfo>>::FromResult(std::nullopt);
    return currentLoginService->GetUserInfoAsync();
}

void LoginManager::CheckLoginStatus(const std::function<void(bool isLoggedIn, LoginProvider provider)>& onComplete) const {
    if (onComplete) onComplete(IsLoggedIn(), _currentProvider);
}

// A failed check is logged and answered as false, so false means "none found or not known"; a
// caller must not take it as proof that the cloud is empty.
Task<bool> LoginManager::CheckExistingCloudDataAsync(const std::string& uid) {
    engine::TaskCompletionSource<bool> tcs;
    DRUV_SaveSystem::Runtime::Core::CloudSaveService::HasCloudDataAsync(uid).ContinueWith([tcs](const Task<bool>& t) mutable {
        if (t.IsCompletedSuccessfully()) {
            tcs.TrySetResult(t.Result());
            return;
        }
        LoginLogger::LogWarning("[LoginManager] 클라우드 데이터 확인 실패: " + LoginLogger::Scrub(t.Error()));
        tcs.TrySetResult(false);
    });
    return tcs.GetTask();
}

// Creates the manager only when the world has none, so one placed by other means is kept and
// repeated calls add nothing.
void LoginBootstrap::Initialize() {
    if (engine::World::FindFirstObjectByType<LoginManager>(true)) return;
    engine::GameObject::Create("LoginManager")->AddComponent<LoginManager>();
}

void LoginBootstrap::RegisterStartupHook() {
    engine::SceneManager::AddStartupHook(engine::StartupPhase::BeforeFirstScene, [] { Initialize(); });
}

}  // namespace DRUV_Login::Runtime::Core
