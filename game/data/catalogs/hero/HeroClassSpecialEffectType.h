#pragma once
#include "game/data/catalogs/special/SpecialEffectKind.h"

namespace Game::Catalogs::Hero {

// The class abilities' special effects are kinds of the one special-effect list.
using HeroClassSpecialEffectType = Special::SpecialEffectKind;

}  // namespace Game::Catalogs::Hero
