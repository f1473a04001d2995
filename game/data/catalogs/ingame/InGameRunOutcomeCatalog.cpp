/*
 * Tests for the run's final boss wave by equality, so with a maximum of 10, wave 11 gives false.
 */
#include "game/data/catalogs/ingame/InGameRunOutcomeCatalog.h"

namespace Game::Catalogs::InGame {

bool InGameRunOutcomeCatalog::IsRunVictory(int waveIndex1Based, bool isBossBattle, int maxWaveCount) {
    if (maxWaveCount <= 0) maxWaveCount = 10;
    return isBossBattle && waveIndex1Based == maxWaveCount;
}

}  // namespace Game::Catalogs::InGame
