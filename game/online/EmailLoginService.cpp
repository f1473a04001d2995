/*
 * Turns e-mail sign-in, sign-up and guest linking into tasks that end in a LoginResult tagged with
 * the e-mail provider. Sign-up either creates a new account or, for a guest, goes through linking.
 * Linking may discover that the e-mail is taken; it then verifies the password, removes the guest
 * and signs in to the other account, in that order. Error texts from the cloud pass through one
 * table that picks the Korean message for the player.
 */
#include "game/online/EmailLoginService.h"

#include "engine/cloud/AuthCredential.h"
#include "engine/cloud/CloudError.h"
#include "engine/core/StringUtil.h"
#include "game/online/GuestLoginService.h"
#include "game/online/LoginLogger.h"
#include "game/online/LoginManager.h"

namespace DRUV_Login::Runtime::Core {

using engine::Task;
using engine::TaskCompletionSource;
using engine::cloud::AuthCredential;
using engine::cloud::CloudUser;

namespace {
constexpr LoginProvider kEmail = LoginProvider::EmailPassword;

// Wraps a result in an already completed task, so early exits return the same type as the
// asynchronous paths.
Task<LoginResult> Done(LoginResult r) { return Task<LoginResult>::FromResult(std::move(r)); }
LoginResult Failure(const std::string& message) { return LoginResult::FailureResult(message, kEmail); }
}  // namespace

EmailLoginService::EmailLoginService() : ProviderServiceBase("[EmailLoginService] ", false) {}

// Shares the guest service's cached client, so both services act on the same signed-in user.
std::shared_ptr<engine::cloud::ICloudAuth> EmailLoginService::GetCachedAuth() { return GuestLoginService::GetCachedAuth(); }

// The callback runs before this method returns, with an empty uid.
void EmailLoginService::Login(std::function<void(const std::string& uid, bool success)> onComplete) {
    if (onComplete) onComplete("", false);
}

std::string EmailLoginService::GetAuthErrorMessage(const std::string& errorText) {
    // The search is case-sensitive, so the text is lowered here and the table's words must stay
    // lower case.
    const std::string m = engine::StringUtil::ToLowerInvariant(errorText);
    static const std::pair<const char*, const char*> kTable[] = {
        {"invalid email", "올바르지 않은 이메일 형식입니다."},
        {"wrong password", "비밀번호가 올바르지 않습니다."},
        {"user not found", "등록되지 않은 이메일입니다."},
        {"weak password", "비밀번호가 너무 약합니다. (최소 6자, 영문자와 숫자 포함)"},
        {"email already in use", "이미 사용 중인 이메일입니다."},
        {"too many requests", "너무 많은 로그인 시도가 있었습니다. 잠시 후 다시 시도해주세요."},
        {"network", "네트워크 연결을 확인해주세요."},
    };
    // Order decides when several words occur: "Network error: too many requests" gives the message
    // for too many requests, because that entry stands before "network". Text that matches no
    // entry gets the general message below.
    for (const auto& [words, message] : kTable)
        if (m.find(words) != std::string::npos) return message;
    return "로그인에 실패했습니다. 다시 시도해주세요.";
}

// Looks at the wording first and falls back to the numeric code, so either one is enough. With
// emailWordsCount false, "email already in use" does not count by its words, though the code can
// still make the answer true.
bool EmailLoginService::IsCredentialInUse(const std::string& errorText, int errorCode, bool emailWordsCount) {
    const std::string m = engine::StringUtil::ToLowerInvariant(errorText);
    if (m.find("credential is already associated") != std::string::npos) return true;
    if (m.find("credential-already-in-use") != std::string::npos) return true;
    if (emailWordsCount && m.find("email already in use") != std::string::npos) return true;
    return errorCode == static_cast<int>(engine::cloud::AuthError::CredentialAlreadyInUse);
}

Task<LoginResult> EmailLoginService::LoginWithEmailPasswordAsync(const std::string& email, const std::string& password) {
    if (!_auth) return Done(Failure("로그인에 실패했습니다."));
    TaskCompletionSource<LoginResult> tcs;
    _auth->SignInWithEmailAndPassword(email, password).ContinueWith([tcs](const Task<CloudUser>& t) mutable {
        if (t.IsCompletedSuccessfully()) {
            const CloudUser& user = t.Result();
            // A completed task without a uid counts as a failure, so a success result always
            // carries a usable id.
            tcs.TrySetResult(user.uid.empty() ? Failure("로그인에 실패했습니다.") : LoginResult::SuccessResult(user.uid, kEmail));
        } else {
            tcs.TrySetResult(Failure(GetAuthErrorMessage(t.Error())));
        }
    });
    return tcs.GetTask();
}

Task<LoginResult> EmailLoginService::CreateAccountWithEmailPasswordAsync(const std::string& email,
                                                                         const std::string& password,
                                                                         const std::string& existingUid) {
    LoginManager* manager = LoginManager::Instance();
    // Linking needs both an id and a manager that reports Guest. With an empty id, no manager or
    // another provider, a separate account is created instead.
    if (!existingUid.empty() && manager && manager->CurrentProvider() == LoginProvider::Guest)
        return CreateAccountWithLinkingAsync(email, password, existingUid);
    if (!_auth) return Done(Failure("계정 생성에 실패했습니다."));
    TaskCompletionSource<LoginResult> tcs;
    _auth->CreateUserWithEmailAndPassword(email, password).ContinueWith([tcs](const Task<CloudUser>& t) mutable {
        if (t.IsCompletedSuccessfully()) {
            const CloudUser& user = t.Result();
            tcs.TrySetResult(user.uid.empty() ? Failure("계정 생성에 실패했습니다.") : LoginResult::SuccessResult(user.uid, kEmail));
        } else {
            tcs.TrySetResult(Failure(GetAuthErrorMessage(t.Error())));
        }
    });
    return tcs.GetTask();
}

Task<LoginResult> EmailLoginService::CreateAccountWithLinkingAsync(const std::string& email, const std::string& password,
                                                                   const std::string& existingUid) {
    // The continuations capture this copy rather than the service, so the client stays alive until
    // the last step has run.
    auto auth = _auth;
    // LinkWithCredential acts on whoever is signed in, so that user must be existingUid; otherwise
    // the e-mail would be attached to a different account.
    if (!auth || !auth->CurrentUser() || auth->CurrentUid() != existingUid)
        return Done(Failure("게스트 사용자를 찾을 수 없습니다."));
    const LogTarget log = _log;
    TaskCompletionSource<LoginResult> tcs;
    const AuthCredential credential = AuthCredential::Email(email, password);
    auth->LinkWithCredential(credential).ContinueWith([tcs, auth, credential, existingUid, log](const Task<CloudUser>& link) mutable {
        if (link.IsCompletedSuccessfully()) {
            // Linking adds a credential to the guest and keeps its uid, which is why existingUid
            // is returned; the uid from the answer only serves as a check.
            tcs.TrySetResult(link.Result().uid.empty() ? Failure("계정 연동에 실패했습니다.")
                                                       : LoginResult::SuccessResult(existingUid, kEmail));
            return;
        }
        // Any other error ends here with the guest still signed in and unchanged. Passing true
        // makes "email already in use" lead on to the account switch.
        if (!IsCredentialInUse(link.Error(), link.ErrorCode(), true)) {
            tcs.TrySetResult(Failure(GetAuthErrorMessage(link.Error())));
            return;
        }
        // The e-mail belongs to another account: prove its password before the guest goes.
        auth->VerifyCredential(credential).ContinueWith([tcs, auth, credential, existingUid, log](const Task<CloudUser>& check) mutable {
            if (!check.IsCompletedSuccessfully()) {
                tcs.TrySetResult(Failure(GetAuthErrorMessage(check.Error())));
                return;
            }
            // Prepared before the deletion because both of its outcomes end in this same sign-in.
            auto signIn = [tcs, auth, credential, log]() mutable {
                auth->SignInWithEmailAndPassword(credential.email, credential.password)
                    .ContinueWith([tcs, log](const Task<CloudUser>& t) mutable {
                        if (t.IsCompletedSuccessfully() && !t.Result().uid.empty()) {
                            log.Info("기존 계정으로 로그인: " + t.Result().uid);
                            tcs.TrySetResult(LoginResult::SuccessResult(t.Result().uid, kEmail));
                        } else if (t.IsCompletedSuccessfully()) {
                            tcs.TrySetResult(Failure("기존 계정 로그인에 실패했습니다."));
                        } else {
                            tcs.TrySetResult(Failure(GetAuthErrorMessage(t.Error())));
                        }
                    });
            };
            // The guest must be deleted while it is still the current user. After the sign-in,
            // DeleteCurrentUser would hit the e-mail's account.
            auth->DeleteCurrentUser().ContinueWith([auth, existingUid, log, signIn](const Task<engine::Void>& del) mutable {
                if (del.IsCompletedSuccessfully()) {
                    log.Info("게스트 계정 삭제: " + existingUid);
                    // The stored id is dropped only once the account is really gone.
                    LoginManager::ForgetStoredAccountId(existingUid);
                } else {
                    log.Warning("게스트 계정 삭제 실패 (무시): " + LoginLogger::Scrub(del.Error()));
                    // A failed deletion does not stop the switch: the guest session is closed and
                    // the sign-in goes ahead.
                    auth->SignOut();
                }
                signIn();
            });
        });
    });
    return tcs.GetTask();
}

}  // namespace DRUV_Login::Runtime::Core
