/*
 * Runs a single battle command on a context and, on request, refreshes the board topology
 * afterwards.
 */
#include "game/battle/services/BattleResolveEngine.h"

#include "game/battle/RuntimeBattleContext.h"
#include "game/data/core/IBattleActionCommand.h"
#include "game/soulboard/model/SoulBoardTopologyAccess.h"

namespace Game::InGame::Battle {

void BattleResolveEngine::ExecuteCommand(Core::IBattleActionCommand* command, Core::IRuntimeBattleContext* context) {
    if (!command || !context) return;
    command->Execute(context);
}

void BattleResolveEngine::ExecuteCommandAndFlushTopology(Core::IBattleActionCommand* command, RuntimeBattleContext* runtimeBattleContext) {
    ExecuteCommand(command, runtimeBattleContext);
    // Must follow the command, which may have changed the board. It also runs when the command was
    // null, since only the context is checked.
    if (runtimeBattleContext) SoulBoard::SoulBoardTopologyAccess::EnsureFresh(runtimeBattleContext->Grid());
}

}  // namespace Game::InGame::Battle
