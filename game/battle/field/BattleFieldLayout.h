#pragma once
#include <array>

#include "engine/core/Math.h"

namespace Game::InGame::Battle {

// What decides the timing of a wave beyond the stats: where the units stand, how fast
// projectiles fly and how long they may fly, how long a die animation runs. Both the window
// and the headless battle read this one record, in world units of the 1080 x 1920 battle
// layout, so the window's size never changes a result.
struct BattleFieldLayout {
    std::array<engine::Vector3, 3> HeroHomePositions{{{-1.6f, 1.2f, 0.0f}, {-2.4f, 0.0f, 0.0f}, {-1.6f, -1.2f, 0.0f}}};
    std::array<engine::Vector3, 5> MonsterHomePositions{
        {{1.6f, 1.4f, 0.0f}, {2.4f, 0.5f, 0.0f}, {1.6f, -0.4f, 0.0f}, {2.4f, -1.3f, 0.0f}, {3.2f, 0.0f, 0.0f}}};
    float HeroMeleeTargetOffsetX = -0.8f;
    float MonsterMeleeTargetOffsetX = 0.8f;
    float ProjectileMoveSpeed = 12.0f;       // world units per second of game time
    float ProjectileArrivalDistance = 0.08f;  // world units
    float ProjectileMaxLifetimeSeconds = 3.0f;
    float DieAnimationSeconds = 0.5f;
    // Where the board's sockets stand on the battle plane (a board skill's projectiles fly there).
    std::array<engine::Vector3, 15> SoulBoardSocketPositions{{{-1.36581f, -3.29072f, 0.0f},
                                                              {-0.18860f, -3.29072f, 0.0f},
                                                              {0.98860f, -3.29072f, 0.0f},
                                                              {2.16581f, -3.29072f, 0.0f},
                                                              {-1.95441f, -4.31024f, 0.0f},
                                                              {-0.77721f, -4.31024f, 0.0f},
                                                              {0.40000f, -4.31024f, 0.0f},
                                                              {1.57721f, -4.31024f, 0.0f},
                                                              {2.75441f, -4.31024f, 0.0f},
                                                              {-1.36581f, -5.32976f, 0.0f},
                                                              {-0.18860f, -5.32976f, 0.0f},
                                                              {0.98860f, -5.32976f, 0.0f},
                                                              {2.16581f, -5.32976f, 0.0f},
                                                              {-1.95441f, -6.34928f, 0.0f},
                                                              {-0.77721f, -6.34928f, 0.0f}}};

    static const BattleFieldLayout& Default();
};

}  // namespace Game::InGame::Battle
