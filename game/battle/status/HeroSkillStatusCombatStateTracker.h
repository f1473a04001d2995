#pragma once
#include <vector>

#include "game/battle/status/HeroSkillStatusCombatFlags.h"
#include "game/battle/status/HeroSkillStatusUnitKey.h"

namespace Game::InGame::Hero::Skill {

// The folded flags of every unit, by unit key. Keys with slot -1 are ignored.
class HeroSkillStatusCombatStateTracker {
public:
    static constexpr int InitialCapacity = 12;

    HeroSkillStatusCombatStateTracker() { _entries.reserve(InitialCapacity); }

    void Set(HeroSkillStatusUnitKey key, const HeroSkillStatusCombatFlags& flags);
    // Default when nothing is stored.
    HeroSkillStatusCombatFlags Get(HeroSkillStatusUnitKey key) const;
    void Remove(HeroSkillStatusUnitKey key);
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        HeroSkillStatusUnitKey Key;
        HeroSkillStatusCombatFlags Flags;
    };
    // A handful of units per battle: a flat list beats a hash map here and never allocates
    // after the first battle.
    std::vector<Entry> _entries;
};

}  // namespace Game::InGame::Hero::Skill
