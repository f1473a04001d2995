/*
 * Adds a catalog constant to the outgoing link limit of an occupied socket, whatever soul it
 * holds. Occupancy is read from the run's grid on each call; without a socket, host or grid the
 * base comes back unchanged.
 */
#include "game/soulboard/model/items/rules/DistortionRingBoardModifier.h"

#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/data/core/ISoulSocketView.h"
#include "game/soulboard/model/SoulBoardGrid.h"

namespace Game::InGame::Items::Rules {

int DistortionRingBoardModifier::ModifyMaxOutgoingLinks(const Core::ISoulSocketView* socket, int baseOutgoing) {
    if (!socket || !_runHost) return baseOutgoing;
    const SoulBoard::SoulBoardGrid* grid = _runHost->Grid();
    if (!grid || !grid->IsSocketOccupied(socket->SocketIndex())) return baseOutgoing;
    return baseOutgoing + Catalogs::Item::ItemRuntimeCatalog::DistortionRingBonusOutgoingLinks;
}

}  // namespace Game::InGame::Items::Rules
