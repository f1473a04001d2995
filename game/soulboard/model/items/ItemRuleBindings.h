#pragma once
#include <memory>

#include "game/data/core/IBattleLifeCycleObserver.h"
#include "game/data/core/ISoulBoardModifier.h"

namespace Game::InGame::Items {

// The rule objects built for one equipped item; either may be absent.
struct ItemRuleBindings {
    std::shared_ptr<Core::ISoulBoardModifier> BoardModifier;
    std::shared_ptr<Core::IBattleLifeCycleObserver> LifeObserver;
};

}  // namespace Game::InGame::Items
