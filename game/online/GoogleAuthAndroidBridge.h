#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace DRUV_Login::Runtime::Core {

// The link to the Google sign-in plugin: it starts a sign-in and takes the plugin's answer,
// which arrives as a message to the scene object "GoogleAuthAndroidBridgeReceiver". One request
// is served at a time; a second one replaces the waiting callbacks.
class GoogleAuthAndroidBridge {
public:
    static constexpr const char* PLUGIN_CLASS_NAME = "com.druv.googleauth.GoogleAuthAndroidPlugin";
    static constexpr const char* ReceiverObjectName = "GoogleAuthAndroidBridgeReceiver";

    // One-time set-up of the plugin; a failed set-up is tried again on the next call.
    static void Initialize(const std::string& webClientId);
    static void SignIn(std::function<void(const std::string& idToken)> onSuccess,
                       std::function<void(const std::string& message)> onError);
    static void OnIdTokenReceived(const std::string& idToken);
    // `error` null: "Unknown error".
    static void OnIdTokenError(const std::string* error);

    static bool IsInitialized() { return _isInitialized; }
    static bool HasPendingRequest() { return static_cast<bool>(onIdTokenReceived) || static_cast<bool>(onIdTokenError); }
    // Forgets the set-up and a waiting request (tests; a restarted process).
    static void Reset();

private:
    static inline bool _isInitialized = false;
    static inline std::function<void(const std::string&)> onIdTokenReceived;
    static inline std::function<void(const std::string&)> onIdTokenError;
};

// The persistent scene object that receives the plugin's answers.
class GoogleAuthAndroidBridgeReceiver : public engine::Component {
public:
    static GoogleAuthAndroidBridgeReceiver* Instance() { return _instance.get(); }
    void Awake() override;
    void OnIdTokenReceived(const std::string& idToken) { GoogleAuthAndroidBridge::OnIdTokenReceived(idToken); }
    void OnIdTokenError(const std::string* error) { GoogleAuthAndroidBridge::OnIdTokenError(error); }

private:
    static inline engine::Ref<GoogleAuthAndroidBridgeReceiver> _instance;
};

// The desktop stand-in of the Android plugin class, with the plugin's two static calls. Its
// sign-in answers for the Google account named by the device setting LocalAccountPrefsKey (an
// e-mail address); without one, or without a cloud that accepts its tokens, it answers with an
// error. Answers are messages to the receiver object, delivered on the main thread.
class GoogleAuthAndroidPlugin {
public:
    static constexpr const char* LocalAccountPrefsKey = "GoogleSignIn_LocalAccount";

    static void initialize(const std::string& webClientId);
    static void signIn();
    static bool IsInitialized() { return !_webClientId.empty(); }
    static void Reset() { _webClientId.clear(); }

private:
    static inline std::string _webClientId;
};

}  // namespace DRUV_Login::Runtime::Core
