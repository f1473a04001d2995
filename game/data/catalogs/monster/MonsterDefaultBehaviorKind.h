/*
 * Names the attack styles a monster definition can hold; None marks a definition as undefined, and
 * the value 9 is unassigned.
 */
#pragma once

namespace Game::Catalogs::Monster {

enum class MonsterDefaultBehaviorKind : int {
    None = 0,
    StandardRandomAttack = 1,
    LowestHealthHeroAttack = 2,
    HeavyRandomAttack = 3,
    DoubleStrikeSameTarget = 4,
    BerserkThreshold = 5,
    DestroyRandomLink = 6,
    DrainLifeAttack = 7,
    EscapeAfterSeconds = 8,
    SplitOnDeathOnly = 10,
    TrainingDummy = 11,
};

}  // namespace Game::Catalogs::Monster
