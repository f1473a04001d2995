#pragma once
#include "game/data/catalogs/special/SpecialEffectKind.h"

namespace Game::Catalogs::AbilitySoul {

// The souls' special effects are kinds of the one special-effect list.
using AbilitySoulSpecialEffectType = Special::SpecialEffectKind;

}  // namespace Game::Catalogs::AbilitySoul
