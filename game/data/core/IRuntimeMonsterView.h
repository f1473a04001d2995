#pragma once

namespace Game::Core {

// A run-time monster as rule hooks see it.
class IRuntimeMonsterView {
public:
    virtual ~IRuntimeMonsterView() = default;
    // The monster's battle slot (0..4 for wave monsters, the spawner's slot for companions).
    virtual int BattleSlotIndex() const = 0;
};

}  // namespace Game::Core
