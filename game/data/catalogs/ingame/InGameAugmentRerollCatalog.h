#pragma once

namespace Game::Catalogs::InGame {

// Free rerolls of the soul offer per run.
class InGameAugmentRerollCatalog {
public:
    static constexpr int BaseFreeRerollCount = 3;

    // 3 + max(relicBonusCharges, 0).
    static int ResolveTotalFreeRerollCount(int relicBonusCharges);
};

}  // namespace Game::Catalogs::InGame
