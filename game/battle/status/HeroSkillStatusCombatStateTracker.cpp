/*
 * Keeps one flags record per unit key in an unsorted vector that is searched from the front: Set
 * replaces or appends, Get hands back a copy and Remove drops the record. A key that names no unit
 * is turned away before the search.
 */
#include "game/battle/status/HeroSkillStatusCombatStateTracker.h"

#include <algorithm>

namespace Game::InGame::Hero::Skill {

void HeroSkillStatusCombatStateTracker::Set(HeroSkillStatusUnitKey key, const HeroSkillStatusCombatFlags& flags) {
    if (!key.NamesUnit()) return;
    for (Entry& entry : _entries) {
        if (entry.Key == key) {
            entry.Flags = flags;
            return;
        }
    }
    _entries.push_back({key, flags});
}

// Returns a copy, so a later Set or Remove, which may move the entries, cannot invalidate the
// result.
HeroSkillStatusCombatFlags HeroSkillStatusCombatStateTracker::Get(HeroSkillStatusUnitKey key) const {
    if (!key.NamesUnit()) return HeroSkillStatusCombatFlags::Default();
    for (const Entry& entry : _entries) {
        if (entry.Key == key) return entry.Flags;
    }
    return HeroSkillStatusCombatFlags::Default();
}

void HeroSkillStatusCombatStateTracker::Remove(HeroSkillStatusUnitKey key) {
    if (!key.NamesUnit()) return;
    std::erase_if(_entries, [key](const Entry& e) { return e.Key == key; });
}

}  // namespace Game::InGame::Hero::Skill
