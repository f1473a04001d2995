#pragma once
#include <optional>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEndReason.h"
#include "game/battle/field/IBattleUnitSpawner.h"
#include "game/battle/services/BattleResolveEngine.h"
#include "game/battle/session/BattleUnitSourceMonsterRoster.h"
#include "game/data/core/InGamePhase.h"

namespace Game::Core {
class IBattleActionCommand;
class IInGamePhaseSource;
}
namespace Game::InGame::SoulBoard {
class SoulBoardGrid;
class SoulBoardRuntime;
}

namespace Game::InGame::Battle {

class InGameBattleLoopController;

// Joins the run's phase cycle to the battle: the Battle button's request enters the Battle
// phase, waits for the layout, rebuilds the party from the board, spawns the units, tells the
// rule hooks that the wave starts and begins the loop; the loop's finish winds the wave up
// (hooks, board reset, units returned) and moves the phase on to Augment or RunResult.
class InGameBattleSessionHost : public engine::Component {
public:
    // The scene object that holds the field tooltips when no presenter is wired or found.
    static constexpr const char* MonsterTooltipObjectName = "MonsterTooltip";

    // Scene references.
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;
    engine::InterfaceRef<Core::IInGamePhaseSource> _phaseController;
    engine::InterfaceRef<IBattleUnitSpawner> _unitSpawnManager;
    // The spawner's monsters for the run's item rules (the rage potion's boss check).
    BattleUnitSourceMonsterRoster _spawnedMonsterRoster;
    engine::Ref<InGameBattleLoopController> _battleLoopController;
    engine::InterfaceRef<IFieldUnitTooltipPresenter> _fieldUnitTooltipOverlayPresenter;
    // Seconds of scaled game time.
    float _postMonsterReturnPopupDelaySeconds = 0.3f;
    float _postDefeatPopupDelaySeconds = 0.1f;
    float _maxWaitForMonsterDieReturnSeconds = 2.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool TryEnterBattleFromEdit();
    bool TryExitBattleWithWaveEnd(InGamePhase nextPhase, std::optional<BattleEndReason> reason);
    bool TryExitBattleToAugmentForDev() { return TryExitBattleWithWaveEnd(InGamePhase::Augment, std::nullopt); }
    bool TryExitBattleToEditForDev() { return TryExitBattleWithWaveEnd(InGamePhase::Edit, std::nullopt); }
    void RunDevBattleCommands(std::span<Core::IBattleActionCommand* const> commands);
    BattleResolveEngine& ResolveEngine() { return _resolveEngine; }

    void HandleBattleFinished(BattleEndReason reason);
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);
    void HandleMonsterBattleRosterChanged();
    void HandleEditFieldPrepared();

    bool TryPrepareBattleWaveEnd(InGamePhase nextPhase, std::optional<BattleEndReason> reason);
    bool TryFinalizeBattleWaveEndUnits(InGamePhase nextPhase, std::optional<BattleEndReason> reason);
    void ScheduleExitBattleWithWaveEnd(InGamePhase nextPhase, std::optional<BattleEndReason> reason);
    float ResolvePostRunResultPopupDelaySeconds(InGamePhase nextPhase, std::optional<BattleEndReason> reason) const;
    static bool ShouldRecallAbilitySoulsOnWaveEnd(InGamePhase nextPhase) {
        return nextPhase == InGamePhase::Augment || nextPhase == InGamePhase::Edit;
    }
    void SchedulePrepareEditField();
    void EnsureMonsterTooltipPresenter();
    void ClearPendingWaveResumeAfterRevive();
    void MarkPendingWaveResumeAfterDefeat();

    bool IsEnterBattleRoutineRunning() const { return _enterBattleRoutine.IsRunning(); }
    bool IsExitBattleRoutineRunning() const { return _exitBattleRoutine.IsRunning(); }

private:
    engine::Routine EnterBattleAfterLayoutRoutine();
    engine::Routine ExitBattleWithWaveEndAfterPresentationRoutine(InGamePhase nextPhase, std::optional<BattleEndReason> reason);
    SoulBoard::SoulBoardGrid* ResolveGrid() const;
    InGamePhase CurrentPhase() const;
    void SubscribeLoopEvents();
    void UnsubscribeLoopEvents();
    void UnsubscribeSceneEvents();
    void RefreshTooltipPresenter();

    BattleResolveEngine _resolveEngine;
    engine::Coroutine _enterBattleRoutine;
    engine::Coroutine _exitBattleRoutine;

    engine::Ref<InGameBattleLoopController> _subscribedLoop;
    engine::Event<BattleEndReason>::Token _battleFinishedToken = 0;
    engine::Event<>::Token _rosterToken = 0;
    engine::InterfaceRef<Core::IInGamePhaseSource> _subscribedPhase;
    engine::Event<InGamePhase, InGamePhase>::Token _phaseToken = 0;
    engine::InterfaceRef<IBattleUnitSpawner> _subscribedSpawner;
    engine::Event<>::Token _editFieldToken = 0;
};

}  // namespace Game::InGame::Battle
