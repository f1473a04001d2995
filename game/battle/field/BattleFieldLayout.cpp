/*
 * Hands out one shared constant layout, built from the member defaults on first use.
 */
#include "game/battle/field/BattleFieldLayout.h"

namespace Game::InGame::Battle {

const BattleFieldLayout& BattleFieldLayout::Default() {
    static const BattleFieldLayout layout;
    return layout;
}

}  // namespace Game::InGame::Battle
