#pragma once
#include <string>
#include <vector>

namespace Game::Core {

// The developer's override of a wave's monsters: when set, every wave and node spawns these ids
// in place of the map's list and the seeded roll. Process-wide, main thread only; set and cleared
// by the developer battle tools alone.
class InGameDevBattleMonsterSpawnRelay {
public:
    static constexpr int MaxMonsterSlots = 5;

    static bool HasOverride();
    // Keeps the first five non-blank ids, trimmed; a null list (or only blanks) leaves no override.
    static void SetOverride(const std::vector<std::string>* monsterStringIds);
    static void SetOverride(const std::vector<std::string>& monsterStringIds) { SetOverride(&monsterStringIds); }
    static void Clear();
    // False, with the sink untouched, without a sink or an override; else the sink holds the ids.
    static bool TryCopyTo(std::vector<std::string>* sink);

private:
    static std::vector<std::string> _overrideIds;
    static bool _hasOverride;
};

}  // namespace Game::Core
