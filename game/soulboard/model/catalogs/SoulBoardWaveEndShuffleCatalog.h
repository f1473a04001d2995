#pragma once
#include <cstdint>

namespace Game::Catalogs::SoulBoard {

// Seed salts of the wave-end reset.
class SoulBoardWaveEndShuffleCatalog {
public:
    static constexpr int32_t HeroShuffleSeedSalt = 0x4845524F;  // "HERO"
    static constexpr int32_t LockShuffleSeedSalt = 0x4C4F434B;  // "LOCK"
    static constexpr int32_t WaveIndexSeedMultiplier = 397;
};

}  // namespace Game::Catalogs::SoulBoard
