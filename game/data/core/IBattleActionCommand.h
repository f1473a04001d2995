#pragma once

namespace Game::Core {

class IRuntimeBattleContext;

// A deferred battle action.
class IBattleActionCommand {
public:
    virtual ~IBattleActionCommand() = default;
    virtual void Execute(IRuntimeBattleContext* context) = 0;
};

}  // namespace Game::Core
