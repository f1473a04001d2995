/*
 * Passes edit requests on to the session reached through the runtime. Runtime and session are
 * looked up anew for each request, so nothing here goes stale when either is replaced. Placing,
 * recalling and linking are decided by the session, while a flush goes to the topology
 * coordinator.
 */
#include "game/soulboard/model/SoulBoardInputController.h"

#include "game/soulboard/model/BoardTopologyMutationCoordinator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"

namespace Game::InGame::SoulBoard {

// The pointer is borrowed and looked up on every call, so fetch it again rather than storing it.
SoulBoardGrid* SoulBoardInputController::Grid() const {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    return runtime ? runtime->Grid() : nullptr;
}

bool SoulBoardInputController::TryRequestPlaceSoulFromInventory(int socketIndex, std::string_view soulStringId, int displaySlotIndex) {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto session = runtime ? runtime->Session() : nullptr;
    // The tests run left to right, so the session is asked to place only once a grid exists. False
    // therefore means either a missing part or a refusal by the session, and the caller cannot
    // tell which.
    return session && session->Grid() && session->TryPlaceFromEditDisplay(socketIndex, soulStringId, displaySlotIndex);
}

bool SoulBoardInputController::TryRequestRemoveSoulToInventory(int socketIndex) {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto session = runtime ? runtime->Session() : nullptr;
    return session && session->Grid() && session->TryRecallAbilitySoulFromSocket(socketIndex);
}

bool SoulBoardInputController::TryRequestOutgoingLink(int fromSocketIndex, int toSocketIndex) {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto session = runtime ? runtime->Session() : nullptr;
    // This ends in a toggle, so a true result alone does not tell the caller that the link now
    // exists.
    return session && session->Grid() && session->TryToggleOutgoingLink(fromSocketIndex, toSocketIndex);
}

void SoulBoardInputController::RequestClearOutgoingLink(int fromSocketIndex) {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto session = runtime ? runtime->Session() : nullptr;
    // Nothing is returned, so a caller has to read the grid to learn whether links were cleared.
    if (session && session->Grid()) session->ClearOutgoingLink(fromSocketIndex);
}

void SoulBoardInputController::RequestFlushTopologyIfDirty() {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto session = runtime ? runtime->Session() : nullptr;
    if (!session) return;
    // The local owner keeps the grid alive until the coordinator returns, as the coordinator is
    // given only a raw pointer.
    const auto grid = session->GridShared();
    BoardTopologyMutationCoordinator::FinalizeAndRefreshVisual(grid.get());
}

}  // namespace Game::InGame::SoulBoard
