#pragma once

namespace Game::Catalogs::InGame {

class InGameCoinRuntimeCatalog {
public:
    // Cap of the kill-coin bonus the party's class abilities and souls add up to.
    static constexpr int MaxKillCoinBonusPercentPoints = 500;
};

}  // namespace Game::Catalogs::InGame
