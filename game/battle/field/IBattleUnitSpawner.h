#pragma once
#include "engine/core/Event.h"
#include "game/battle/field/IBattleUnitSource.h"

namespace engine {
class GameObject;
}

namespace Game::Core {
class IInGamePhaseSource;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame::Battle {

// The field's unit spawner as the wave session drives it: the edit field before every Edit
// phase, the battle spawn, the wave-end returns and home restores. The battle presentation's
// spawn manager implements it.
class IBattleUnitSpawner : public IBattleUnitSource {
public:
    // Brings the field's slot anchors up to date now (the UI layout pass).
    virtual void ForceFieldLayoutUpdate() = 0;
    virtual void SpawnConfiguredUnits() = 0;
    virtual void BindPartyHeroRuntimeViews(SoulBoard::SoulBoardRuntime* board) = 0;
    virtual void SchedulePrepareEditFieldAfterLayout(SoulBoard::SoulBoardRuntime* board) = 0;
    virtual bool HasSpawnedWaveOpponents() const = 0;
    virtual void RestoreAllPartyHeroHomePositions() = 0;
    virtual void RestoreAllMainWaveMonsterHomePositions() = 0;
    virtual void ClearAllPersistedStatusEffectPanels() = 0;
    virtual void ReturnAllSpawnedUnits() = 0;
    virtual void ReturnSpawnedWaveOpponents() = 0;
    virtual void ReturnSpawnedBattleCompanions() = 0;
    // Raised at the end of every edit-field preparation.
    virtual engine::Event<>& EditFieldPrepared() = 0;
};

// The field tooltips as the wave session keeps them in step with the phases and the roster.
class IFieldUnitTooltipPresenter {
public:
    virtual ~IFieldUnitTooltipPresenter() = default;
    virtual void Configure(IBattleUnitSpawner* spawner, Core::IInGamePhaseSource* phaseController) = 0;
    virtual void RefreshForCurrentField() = 0;
    virtual void Hide() = 0;

    // Adds the presenter component to a scene object that carries none. The presentation, which
    // owns the component, registers how; without a registration nothing is added (null).
    using Factory = IFieldUnitTooltipPresenter* (*)(engine::GameObject* host);
    static void RegisterFactory(Factory factory);
    static IFieldUnitTooltipPresenter* AddTo(engine::GameObject* host);
};

}  // namespace Game::InGame::Battle
