/*
 * Keeps one owner of the game tables reachable from anywhere and loads them once. Awake() or
 * Instance() fills the shared reference, whichever runs first. A component chosen by Awake() loads
 * at once, while one found by Instance() loads at its first query through EnsureInitialized().
 */
#include "game/data/GameDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/TableIconArt.h"

namespace Game {

engine::Ref<GameDataManager> GameDataManager::_instance;

GameDataManager* GameDataManager::Instance() {
    if (!_instance) _instance = engine::FindFirstObjectByType<GameDataManager>(/*includeInactive=*/true);
    return _instance.get();
}

void GameDataManager::Awake() {
    if (!_instance) {
        _instance = this;
        if (transform()->parent()) transform()->SetParent(nullptr);
        engine::DontDestroyOnLoad(gameObject());
        Initialize();
        return;
    }
    if (_instance.get() != this) engine::Destroy(gameObject());
    // Already the instance (found by a lookup before its start-up): it stays in its scene and
    // loads on the first query.
}

void GameDataManager::OnDestroy() {
    // A duplicate on its way out must not clear the reference to the real instance.
    if (_instance.get() != this) return;
    _instance.reset();
    if (isInitialized) TableIconArt::Uninstall();
}

void GameDataManager::Initialize() {
    if (isInitialized) return;
    tableDataCenter = std::make_unique<DRUV_table::DataTable::TableDataCenter>();
    tableDataCenter->LoadAllTables();
    // Set before the icon step, so a query made on this manager during InstallFrom finds the
    // tables ready and does not start a second load.
    isInitialized = true;
    TableIconArt::InstallFrom(*this);
    engine::Log::Info("[GameDataManager] 테이블 데이터 로드 완료");
}

void GameDataManager::EnsureInitialized() {
    if (!isInitialized || !tableDataCenter) {
        Initialize();
    }
}

bool GameDataManager::CheckCenter() const {
    if (tableDataCenter) return true;
    engine::Log::Error("[GameDataManager] TableDataCenter가 초기화되지 않았습니다.");
    return false;
}

}  // namespace Game
