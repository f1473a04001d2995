/*
 * Raises a socket's outgoing link limit by a catalog constant while a hero soul sits in it. The
 * occupant is read from the run's grid on each call, so the bonus follows the soul as the board
 * changes.
 */
#include "game/soulboard/model/items/rules/ConnectionRingBoardModifier.h"

#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/data/core/ISoulSocketView.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"

namespace Game::InGame::Items::Rules {

int ConnectionRingBoardModifier::ModifyMaxOutgoingLinks(const Core::ISoulSocketView* socket, int baseOutgoing) {
    if (!socket || !_runHost) return baseOutgoing;
    const SoulBoard::SoulBoardGrid* grid = _runHost->Grid();
    // Without a grid the occupant is unknown, so the base stands.
    if (!grid) return baseOutgoing;
    if (!SoulBoard::SoulBoardOccupantHelper::IsHeroSoul(grid->GetOccupantSoulStringId(socket->SocketIndex()))) return baseOutgoing;
    return baseOutgoing + Catalogs::Item::ItemRuntimeCatalog::ConnectionRingBonusOutgoingLinks;
}

}  // namespace Game::InGame::Items::Rules
