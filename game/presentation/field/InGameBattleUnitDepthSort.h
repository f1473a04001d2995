#pragma once

namespace engine {
class Transform;
}

namespace Game::InGame::Battle {

// Draw order of battle units: hero side on "Unit", monsters on "Monster", lower units in front.
class InGameBattleUnitDepthSort {
public:
    static void ApplySpawnDepth(engine::Transform* unitRoot, float worldY, bool isMonster);
    // -(worldY x 100 in single precision, to the nearest integer, ties to even).
    static int ComputeSortingOrder(float worldY);
    // The unit's direct child named "Sprite", else the unit root.
    static engine::Transform* ResolveSpriteSortRoot(engine::Transform* unitRoot);
};

}  // namespace Game::InGame::Battle
