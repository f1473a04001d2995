#pragma once

namespace Game::Core {

// Tells which wave and which map slot are being fought, for code without a reference to the
// run flow.
class InGameWaveIndexResolver {
public:
    // The exploration flow's last picked wave when positive, else the run state's wave.
    static int ResolveCurrentWaveIndex1Based();
    // The run state's CurrentWaveIndex (values below 1 read as 1); 1 without a run root or state.
    static int ResolveCurrentWaveIndex1BasedFromRunState();
    // The slot being fought and its monster count; true only for a battle or boss node with
    // monsters.
    static bool TryResolveCurrentBattleSlot(int& slotIndex0Based, int& battleMonsterCount);
};

}  // namespace Game::Core
