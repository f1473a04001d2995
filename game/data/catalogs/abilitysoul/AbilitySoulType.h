/*
 * Gives each soul type a fixed number, with 0 for an unrecognised type.
 */
#pragma once

namespace Game::Catalogs::AbilitySoul {

enum class AbilitySoulType : int {
    Unknown = 0,
    Offensive = 1,
    Defensive = 2,
    Utility = 3,
    Special = 4,
    Health = 5,
    Tempo = 6,
};

}  // namespace Game::Catalogs::AbilitySoul
