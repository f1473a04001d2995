#pragma once
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
class Transform;
}

namespace Game::InGame {

// The stage background templates "Prefabs/04_Stages/Stage_{Id:D2}", drawn where there is no art:
// each stage its own scene behind the battle field (woods, marsh, caverns, citadel, a dragon's
// nest), kept dark and quiet where the units stand. The template's object carries one sprite
// renderer on the lowest sorting order, sized to cover the field around its centre.
class InGameStageBackgroundTemplates {
public:
    static constexpr int StageCount = 5;
    // The field the background covers, in world units (the run screen's field above the board).
    static constexpr float WidthWorld = 8.64f;
    static constexpr float HeightWorld = 5.84f;
    static constexpr int SortingOrder = -1000;

    // Registers Stage_01 to Stage_05 once (later calls do nothing).
    static void RegisterAll();
    // The drawn scene of a stage (1 to StageCount; others wrap), made once and shared.
    static std::shared_ptr<engine::Sprite> StageSprite(int stageIndex);
    static engine::GameObject* Build(int stageIndex, engine::Transform* parent);
};

}  // namespace Game::InGame
