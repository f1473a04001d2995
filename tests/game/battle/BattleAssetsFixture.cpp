/*
 * Starts the world and switches the resource root before the data manager is created, so its
 * tables load from the test assets.
 */
#include "tests/game/battle/BattleAssetsFixture.h"

#include "engine/core/GameObject.h"

void BattleAssetsTest::SetUp() {
    WorldTest::SetUp();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
}
