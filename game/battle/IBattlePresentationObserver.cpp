/*
 * Gives headless runs one shared observer, built on the first Shared() call.
 */
#include "game/battle/IBattlePresentationObserver.h"

namespace Game::InGame::Battle {

NullBattlePresentationObserver& NullBattlePresentationObserver::Shared() {
    static NullBattlePresentationObserver observer;
    return observer;
}

}  // namespace Game::InGame::Battle
