#pragma once

namespace Game::Core {

// How a class ability or a soul ability acts once it reaches a hero over the board's links.
enum class EffectChannel : int {
    StatBuff = 0,       // adds to the hero's stats
    SpecialEffect = 1,  // a battle effect
};

}  // namespace Game::Core
