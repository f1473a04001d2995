/*
 * Holds one process-wide roster pointer without owning it; a later Register replaces the earlier
 * one.
 */
#include "game/data/core/ISpawnedMonsterRoster.h"

namespace Game::Core {

namespace {
const ISpawnedMonsterRoster* s_roster = nullptr;
}  // namespace

const ISpawnedMonsterRoster* ISpawnedMonsterRoster::Current() { return s_roster; }

void ISpawnedMonsterRoster::Register(const ISpawnedMonsterRoster* roster) { s_roster = roster; }

void ISpawnedMonsterRoster::Withdraw(const ISpawnedMonsterRoster* roster) {
    // A late withdrawal by a replaced roster leaves its successor registered.
    if (s_roster == roster) s_roster = nullptr;
}

}  // namespace Game::Core
