#pragma once

namespace Game::Core {
class IBattleActionCommand;
class IRuntimeBattleContext;
}

namespace Game::InGame::Battle {

class RuntimeBattleContext;

// Runs battle commands against the board of a battle context.
class BattleResolveEngine {
public:
    // Nothing when either is missing.
    void ExecuteCommand(Core::IBattleActionCommand* command, Core::IRuntimeBattleContext* context);
    // ExecuteCommand, then the context's grid topology is brought up to date.
    void ExecuteCommandAndFlushTopology(Core::IBattleActionCommand* command, RuntimeBattleContext* runtimeBattleContext);
};

}  // namespace Game::InGame::Battle
