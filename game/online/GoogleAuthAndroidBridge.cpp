/*
 * Carries a Google sign-in request to the plugin class and brings its answer back to the waiting
 * callbacks. Initialize must succeed and a receiver object must exist before SignIn accepts a
 * request. The plugin class posts its answer to the main thread, where the receiver is found by
 * name and forwards it to the bridge. The bridge's state is static, so the whole process shares
 * one pair of callbacks.
 */
#include "game/online/GoogleAuthAndroidBridge.h"

#include <stdexcept>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "game/online/LoginLogger.h"

namespace DRUV_Login::Runtime::Core {
namespace {

constexpr const char* kTag = "[GoogleAuthAndroidBridge] ";

// Searches anew on each call; the result is null when the object is absent or lacks the receiver
// component.
GoogleAuthAndroidBridgeReceiver* FindReceiver() {
    engine::GameObject* go = engine::World::Find(GoogleAuthAndroidBridge::ReceiverObjectName);
    return go ? go->GetComponent<GoogleAuthAndroidBridgeReceiver>() : nullptr;
}

// A message to the receiver object by name, delivered during the next frame.
void SendToReceiver(std::function<void(GoogleAuthAndroidBridgeReceiver&)> message) {
    // The receiver is looked up when the message runs, not when it is posted, so an object
    // destroyed in between leads to a log entry instead of a dangling pointer.
    engine::MainThreadDispatcher::Post([message] {
        if (GoogleAuthAndroidBridgeReceiver* r = FindReceiver()) message(*r);
        else LoginLogger::LogError(std::string(kTag) + "응답을 받을 오브젝트가 없습니다.");
    });
}

}  // namespace

void GoogleAuthAndroidBridge::Initialize(const std::string& webClientId) {
    // After a success, further calls do nothing, even with a different id, until Reset.
    if (_isInitialized) return;
    try {
        GoogleAuthAndroidPlugin::initialize(webClientId);
        _isInitialized = true;
        LoginLogger::LogInfo(std::string(kTag) + "초기화 완료");
    } catch (const std::exception& e) {
        LoginLogger::LogError(std::string(kTag) + "초기화 실패: " + e.what());
    }
}

void GoogleAuthAndroidBridge::SignIn(std::function<void(const std::string& idToken)> onSuccess,
                                     std::function<void(const std::string& message)> onError) {
    if (!_isInitialized) {
        LoginLogger::LogError(std::string(kTag) + "초기화되지 않았습니다.");
        if (onError) onError("GoogleAuthAndroidBridge가 초기화되지 않았습니다.");
        return;
    }
    // Checked before the callbacks are stored, so a rejected request reports to its own onError
    // and leaves an earlier waiting request in place.
    if (!FindReceiver()) {
        LoginLogger::LogError(std::string(kTag) + "GoogleAuthAndroidBridgeReceiver 오브젝트를 찾을 수 없습니다.");
        if (onError) onError("GoogleAuthAndroidBridgeReceiver 오브젝트를 찾을 수 없습니다.");
        return;
    }
    // Stored before the plugin is called, so that the answer finds them.
    onIdTokenReceived = std::move(onSuccess);
    onIdTokenError = std::move(onError);
    LoginLogger::LogInfo(std::string(kTag) + "Google 로그인 시작");
    try {
        GoogleAuthAndroidPlugin::signIn();
    } catch (const std::exception& e) {
        LoginLogger::LogError(std::string(kTag) + "Google 로그인 호출 실패: " + e.what());
        // The callback is taken out and both fields are cleared before it runs. It may therefore
        // start a new SignIn without its fresh callbacks being wiped. The explicit nullptr matters
        // because a moved-from std::function has no specified content.
        auto error = std::move(onIdTokenError);
        onIdTokenReceived = nullptr;
        onIdTokenError = nullptr;
        if (error) error(std::string("Sign in failed: ") + e.what());
    }
}

void GoogleAuthAndroidBridge::OnIdTokenReceived(const std::string& idToken) {
    LoginLogger::LogInfo(std::string(kTag) + "ID Token 수신 (길이: " + std::to_string(idToken.size()) + ")");
    auto success = std::move(onIdTokenReceived);
    auto error = std::move(onIdTokenError);
    onIdTokenReceived = nullptr;
    onIdTokenError = nullptr;
    // An empty token goes to the error callback, so the success callback can rely on having text.
    if (idToken.empty()) {
        LoginLogger::LogError(std::string(kTag) + "ID Token이 비어 있습니다.");
        if (error) error("ID Token이 null입니다.");
        return;
    }
    if (success) success(idToken);
    else LoginLogger::LogError(std::string(kTag) + "성공 콜백이 없습니다.");
}

// The log gets the scrubbed text, the callback the full one.
void GoogleAuthAndroidBridge::OnIdTokenError(const std::string* error) {
    const std::string text = error ? *error : "Unknown error";
    LoginLogger::LogError(std::string(kTag) + "Google 로그인 오류: " + LoginLogger::Scrub(text));
    auto callback = std::move(onIdTokenError);
    onIdTokenReceived = nullptr;
    onIdTokenError = nullptr;
    if (callback) callback(text);
}

// Waiting callbacks are dropped without being called.
void GoogleAuthAndroidBridge::Reset() {
    _isInitialized = false;
    onIdTokenReceived = nullptr;
    onIdTokenError = nullptr;
    GoogleAuthAndroidPlugin::Reset();
}

void GoogleAuthAndroidBridgeReceiver::Awake() {
    // The first receiver wins: a second one destroys its own object and leaves the instance alone.
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // FindReceiver searches by this name, so a receiver created under another name becomes
    // reachable here.
    gameObject()->name = GoogleAuthAndroidBridge::ReceiverObjectName;
}

void GoogleAuthAndroidPlugin::initialize(const std::string& webClientId) {
    // The exception is caught by the bridge's Initialize, which then stays uninitialized.
    if (webClientId.empty()) throw std::invalid_argument("webClientId is empty");
    _webClientId = webClientId;
}

// A missing set-up throws at once, while a missing account or cloud is answered through a posted
// message, as a real answer would be.
void GoogleAuthAndroidPlugin::signIn() {
    if (_webClientId.empty()) throw std::logic_error("plugin is not initialized");
    const std::string email = engine::StringUtil::Trim(engine::Prefs::GetString(LocalAccountPrefsKey, ""));
    auto cloud = engine::cloud::CloudServices::Embedded();
    // Requiring '@' also guarantees that the substr below finds its end.
    if (email.empty() || email.find('@') == std::string::npos) {
        SendToReceiver([](GoogleAuthAndroidBridgeReceiver& r) {
            const std::string error = "sign-in cancelled: no Google account on this device";
            // The pointer refers to a local string and is valid only during this call; the bridge
            // copies the text.
            r.OnIdTokenError(&error);
        });
        return;
    }
    if (!cloud) {
        SendToReceiver([](GoogleAuthAndroidBridgeReceiver& r) {
            const std::string error = "Google sign-in is not available";
            r.OnIdTokenError(&error);
        });
        return;
    }
    const std::string lower = engine::StringUtil::ToLowerInvariant(email);
    const std::string token = cloud->IssueGoogleIdToken("google:" + lower, lower, lower.substr(0, lower.find('@')));
    SendToReceiver([token](GoogleAuthAndroidBridgeReceiver& r) { r.OnIdTokenReceived(token); });
}

}  // namespace DRUV_Login::Runtime::Core
