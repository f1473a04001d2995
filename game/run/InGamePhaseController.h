#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/core/IInGamePhaseSource.h"
#include "game/data/core/InGamePhase.h"

namespace Game::InGame {

// The run's phase holder.
class InGamePhaseController : public engine::Component, public Core::IInGamePhaseSource {
public:
    InGamePhase CurrentPhase() const override { return _currentPhase; }
    engine::Event<InGamePhase, InGamePhase>& PhaseChanged() override { return OnPhaseChanged; }
    // Stores the phase, then raises OnPhaseChanged(previous, next); the current phase again raises
    // nothing. Every call succeeds.
    bool TryEnterPhase(InGamePhase next) override;
    // The first active controller in the loaded scenes, or null.
    static InGamePhaseController* FindInScene();

    engine::Event<InGamePhase, InGamePhase> OnPhaseChanged;

private:
    InGamePhase _currentPhase = InGamePhase::None;
};

}  // namespace Game::InGame
