#pragma once
#include "engine/core/Event.h"
#include "game/data/core/InGamePhase.h"

namespace Game::Core {

// The run's current phase and its change event, as code below the run flow reads them. The
// run's phase controller implements it.
class IInGamePhaseSource {
public:
    virtual ~IInGamePhaseSource() = default;
    virtual InGame::InGamePhase CurrentPhase() const = 0;
    // Raised with (previous, next) after the phase was stored, only on a real change.
    virtual engine::Event<InGame::InGamePhase, InGame::InGamePhase>& PhaseChanged() = 0;
    // Stores the phase, then raises the change (nothing for the current phase); always true.
    virtual bool TryEnterPhase(InGame::InGamePhase next) = 0;

    // The first active phase source in the loaded scenes, or null.
    static IInGamePhaseSource* FindInScene();
};

}  // namespace Game::Core
