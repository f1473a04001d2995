#pragma once
#include <memory>

#include "game/soulboard/model/IAbilitySoulRoller.h"

namespace Game::InGame::SoulBoard {

// Makes the starting-soul roller: a soul offer service seeded with `seed`.
class AbilitySoulRollerFactory {
public:
    static std::unique_ptr<IAbilitySoulRoller> Create(int seed);
};

}  // namespace Game::InGame::SoulBoard
