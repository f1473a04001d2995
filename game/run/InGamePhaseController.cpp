/*
 * Holds the run's current phase and tells listeners when it changes; the new phase is stored
 * before the event is raised, so a listener that reads CurrentPhase already sees it.
 */
#include "game/run/InGamePhaseController.h"

#include "engine/core/World.h"

namespace Game::InGame {

bool InGamePhaseController::TryEnterPhase(InGamePhase next) {
    if (next == _currentPhase) return true;  // already there: nothing is raised
    const InGamePhase previous = _currentPhase;
    _currentPhase = next;
    OnPhaseChanged.Invoke(previous, next);
    return true;
}

InGamePhaseController* InGamePhaseController::FindInScene() {
    return engine::World::FindFirstObjectByType<InGamePhaseController>();
}

}  // namespace Game::InGame
