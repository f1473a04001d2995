/*
 * Asks the board to switch off the outgoing links of the target hero's socket for a set time.
 */
#include "game/battle/StealOutgoingLinkCommand.h"

#include "game/data/core/IRuntimeBattleContext.h"
#include "game/data/core/IRuntimeHeroView.h"
#include "game/data/core/ISoulBoardTopologyHost.h"

namespace Game::InGame::Battle {

void StealOutgoingLinkCommand::Execute(Core::IRuntimeBattleContext* context) {
    if (!context || !_targetHero) return;
    // Read at execution, so the socket is the one occupied now, not at construction.
    const Core::ISoulSocketView* socket = _targetHero->OccupiedSocket();
    Core::ISoulBoardTopologyHost* board = context->SoulBoard();
    if (!socket || !board) return;
    board->SetOutgoingLinkActive(socket, false, _durationSeconds);
}

}  // namespace Game::InGame::Battle
