#pragma once
#include "game/soulboard/model/SoulBoardWaveEndContext.h"

namespace Game::InGame::SoulBoard {

class SoulBoardSession;

class SoulBoardWaveEndContextFactory {
public:
    // A wave <= 0 becomes the current wave; the run seed is the session record's, else 0.
    static SoulBoardWaveEndContext Create(const SoulBoardSession* session, int waveIndex1Based);
};

}  // namespace Game::InGame::SoulBoard
