/*
 * Hides the concrete offer service behind the roller interface and hands the caller sole ownership
 * of it.
 */
#include "game/soulboard/model/AbilitySoulRollerFactory.h"

#include "game/soulboard/model/SoulSelectOfferService.h"

namespace Game::InGame::SoulBoard {

std::unique_ptr<IAbilitySoulRoller> AbilitySoulRollerFactory::Create(int seed) {
    return std::make_unique<Services::SoulSelectOfferService>(seed);
}

}  // namespace Game::InGame::SoulBoard
