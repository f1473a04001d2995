#pragma once
#include <string_view>

namespace Game::Core {

// The wave's spawned monsters as rules outside the battle read them: the unit spawner of the
// field registers itself while its units stand and withdraws before it goes.
class ISpawnedMonsterRoster {
public:
    static constexpr int MaxBattleSlots = 5;

    virtual ~ISpawnedMonsterRoster() = default;
    // The id of the monster spawned on the battle slot; empty when none stands there.
    virtual std::string_view SpawnedMonsterStringId(int battleSlotIndex0To4) const = 0;

    // The registered roster; null when none.
    static const ISpawnedMonsterRoster* Current();
    static void Register(const ISpawnedMonsterRoster* roster);
    // Clears the registration only when it is this roster.
    static void Withdraw(const ISpawnedMonsterRoster* roster);
};

}  // namespace Game::Core
