/*
 * Sets up the world before the GameDataManager, and a missing instance ends the test before its
 * body runs.
 */
#include "tests/game/data/catalogs/CatalogTestSupport.h"

#include "engine/core/GameObject.h"

void TableFixtureTest::SetUp() {
    WorldTest::SetUp();
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    ASSERT_NE(Game::GameDataManager::Instance(), nullptr);
}
