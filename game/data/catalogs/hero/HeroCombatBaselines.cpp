/*
 * Supplies a usable crit damage multiplier even when the hero row is missing or holds a bad
 * number.
 */
#include "game/data/catalogs/hero/HeroCombatBaselines.h"

#include <cmath>

#include "game/data/HeroData.h"

namespace Game::Catalogs::Hero {

float HeroCombatBaselines::GetCritDamageMultiplierForHero(const DRUV_table::Data::HeroData* hero) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also gives 1.
    if (hero == nullptr || !(hero->CriMulti > 0.0f) || !std::isfinite(hero->CriMulti)) return 1.0f;
    return hero->CriMulti;
}

}  // namespace Game::Catalogs::Hero
