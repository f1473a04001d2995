#pragma once

namespace Game::Catalogs::SoulBoard {

// The base strength of a link effect at a chain step: a fifth more for every step it travels.
class LinkTransferPolicy {
public:
    static constexpr float StepGrowth = 0.2f;

    // 1 for step 0 or less; otherwise 1 + step x 0.2 in single precision.
    static float GetBaseTransferMultiplier(int stepIndexFromSource);
};

}  // namespace Game::Catalogs::SoulBoard
