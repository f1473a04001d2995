/*
 * Writes the table files first and only then creates the GameDataManager object and component, so
 * the component never exists without its files.
 */
#include "tests/game/player/PlayerTestSupport.h"

#include "engine/core/GameObject.h"

namespace player_test {

void PlayerTest::UseTables(const std::vector<std::pair<std::string, std::string>>& tables) {
    for (const auto& [name, text] : tables) WriteText(root_ / "assets" / "TableDatas" / (name + ".json"), text);
    engine::GameObject* go = engine::GameObject::Create("GameDataManager");
    go->AddComponent<Game::GameDataManager>();
}

}  // namespace player_test
