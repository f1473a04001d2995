/*
 * Saves the current resource root, then points it at the fixture tables before the table owner is
 * created.
 */
#include "tests/game/soulboard/BoardDataFixture.h"

#include "engine/core/GameObject.h"

void BoardDataTest::SetUp() {
    WorldTest::SetUp();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::filesystem::path(VARNHOLT_TEST_FIXTURES) / "soulboard");
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
}
