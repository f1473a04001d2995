#include "game/online/LoginManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace DRUV_Login::Runtime::Core {

void LoginManager::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    Game::Core::ISignedInAccount::Register(this);
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace DRUV_Login::Runtime::Core
