#pragma once

namespace DRUV_table::Data {
struct HeroData;
}

namespace Game::Catalogs::Hero {

class HeroCombatBaselines {
public:
    // The row's CriMulti when > 0 and finite, else 1 (also for a null row).
    static float GetCritDamageMultiplierForHero(const DRUV_table::Data::HeroData* hero);
};

}  // namespace Game::Catalogs::Hero
