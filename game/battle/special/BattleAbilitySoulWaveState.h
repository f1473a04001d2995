#pragma once
#include <array>

namespace Game::InGame::Battle {

// What the ability souls may do only once per battle: each party slot's revive and shield, the
// party's attack-cooldown cut, and the foresight mark chosen at the start.
class BattleAbilitySoulWaveState {
public:
    static constexpr int PartySlotCount = 3;

    int ForesightMarkedMonsterBattleSlot = -1;
    bool ResetAlliedCooldownsTriggered = false;

    void Reset() {
        _reviveUsed.fill(false);
        _invincibleShieldTriggered.fill(false);
        ForesightMarkedMonsterBattleSlot = -1;
        ResetAlliedCooldownsTriggered = false;
    }
    static bool IsValidSlot(int partySlotIndex) { return partySlotIndex >= 0 && partySlotIndex < PartySlotCount; }
    bool TryConsumeRevive(int partySlotIndex) { return TryConsume(_reviveUsed, partySlotIndex); }
    bool TryConsumeInvincibleShieldTrigger(int partySlotIndex) { return TryConsume(_invincibleShieldTriggered, partySlotIndex); }

private:
    static bool TryConsume(std::array<bool, PartySlotCount>& flags, int slot) {
        if (!IsValidSlot(slot) || flags[static_cast<size_t>(slot)]) return false;
        flags[static_cast<size_t>(slot)] = true;
        return true;
    }
    std::array<bool, PartySlotCount> _reviveUsed{};
    std::array<bool, PartySlotCount> _invincibleShieldTriggered{};
};

}  // namespace Game::InGame::Battle
