/*
 * Builds the wave-end context from a session that may be null or hold no record.
 */
#include "game/soulboard/model/SoulBoardWaveEndContextFactory.h"

#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameWaveIndexResolver.h"
#include "game/soulboard/model/SoulBoardSession.h"

namespace Game::InGame::SoulBoard {

SoulBoardWaveEndContext SoulBoardWaveEndContextFactory::Create(const SoulBoardSession* session, int waveIndex1Based) {
    // Wave 5 is kept, while 0 or -1 asks the resolver; its answer goes in unchecked, so
    // IsValidForShuffle still matters to the caller.
    const int wave = waveIndex1Based <= 0 ? Core::InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based() : waveIndex1Based;
    int runSeed = 0;
    if (session) {
        if (const auto bootstrap = session->SessionBootstrap()) runSeed = bootstrap->RunSeed;
    }
    return SoulBoardWaveEndContext(wave, runSeed);
}

}  // namespace Game::InGame::SoulBoard
