#include "game/data/catalogs/ingame/InGameAugmentRerollCatalog.h"

#include <climits>

namespace Game::Catalogs::InGame {

int InGameAugmentRerollCatalog::ResolveTotalFreeRerollCount(int relicBonusCharges) {
    const int bonus = relicBonusCharges > 0 ? relicBonusCharges : 0;
    // Saturates instead of wrapping for absurd bonuses, so the result is never below 0.
    return bonus > INT_MAX - BaseFreeRerollCount ? INT_MAX : BaseFreeRerollCount + bonus;
}

}  // namespace Game::Catalogs::InGame
