#pragma once

namespace Game::Catalogs::InGame {

// The victory rule of a run.
class InGameRunOutcomeCatalog {
public:
    // True only for a won boss battle on the last wave (a max of 0 or less reads as 10).
    static bool IsRunVictory(int waveIndex1Based, bool isBossBattle, int maxWaveCount);
};

}  // namespace Game::Catalogs::InGame
