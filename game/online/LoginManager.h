#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/core/ISignedInAccount.h"

namespace DRUV_Login::Runtime::Core {

// The one place that knows who is signed in. A scene component that survives scene loads; a
// second one destroys its own object when it is created.
class LoginManager : public engine::Component, public Game::Core::ISignedInAccount {
public:
    // The live manager, or null (nothing creates one here).
    static LoginManager* Instance() { return _instance.get(); }

    // The signed-in account's id, also the id of its document users/{uid}; empty while nobody
    // is signed in.
    const std::string& CurrentUid() const override { return _currentUid; }
    bool IsLoggedIn() const { return !_currentUid.empty(); }
    // Set by the sign-in flows when a sign-in succeeds; cleared by logout.
    void SetCurrentUid(std::string uid) { _currentUid = std::move(uid); }

    void Awake() override;

private:
    static inline engine::Ref<LoginManager> _instance;
    std::string _currentUid;
};

}  // namespace DRUV_Login::Runtime::Core
