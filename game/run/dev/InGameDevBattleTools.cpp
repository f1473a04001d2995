/*
 * Developer components that push test commands into the running battle session and log its
 * lifecycle events. Both wave runners hand the session host a span of raw command pointers and
 * keep ownership of the commands themselves. The registrar works through the board runtime
 * instead: it adds a logging observer to the board's rules in Start and takes it out again in
 * OnDestroy. When a reference they need is empty, these entry points return without doing
 * anything.
 */
#include "game/run/dev/InGameDevBattleTools.h"

#include <algorithm>
#include <span>

#include "engine/core/Log.h"
#include "game/battle/StealOutgoingLinkCommand.h"
#include "game/battle/session/InGameBattleSessionHost.h"
#include "game/data/core/IRuntimeHeroView.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardRuntime.h"

namespace Game::InGame::Battle {

void InGameDevMonsterWaveRunner::Awake() {
    _sharedNoOp = std::make_unique<DevNoOpBattleCommand>();
    RebuildCommandBuffer();
}

void InGameDevMonsterWaveRunner::RebuildCommandBuffer() {
    // Creates the command here too, so a rebuild also works when Awake has not run yet.
    if (!_sharedNoOp) _sharedNoOp = std::make_unique<DevNoOpBattleCommand>();
    // A count of 0 gives a buffer of 1, and 500 gives 64.
    const size_t length = static_cast<size_t>(std::clamp(_devNoOpCommandCount, 1, 64));
    if (_commandBuffer.size() == length) return;
    // Every slot points at the same shared command, which must therefore outlive the buffer's use.
    _commandBuffer.assign(length, _sharedNoOp.get());
}

void InGameDevMonsterWaveRunner::RunDevMonsterWave() {
    InGameBattleSessionHost* host = _battleSessionHost.get();
    if (!host) return;
    // Rebuilding on each run picks up a count changed since the last wave.
    RebuildCommandBuffer();
    host->RunDevBattleCommands(std::span<Core::IBattleActionCommand* const>(_commandBuffer.data(), _commandBuffer.size()));
}

void InGameDevStealPartyLinkWaveRunner::RunDevStealOutgoingLinkWave() {
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    InGameBattleSessionHost* host = _battleSessionHost.get();
    if (!board || !host) return;
    const Core::IRuntimeHeroView* hero = board->GetPartyHeroView(_partyHeroIndex0To2);
    if (!hero || !hero->OccupiedSocket()) {
        engine::Log::Warning("[InGameDevStealPartyLinkWaveRunner] 대상 영웅 또는 소켓이 없어 명령을 건너뜁니다.");
        return;
    }
    StealOutgoingLinkCommand command(hero, _suppressOutgoingLinkSeconds);
    // The command and this array are locals, so the span is valid only during the call below.
    Core::IBattleActionCommand* commands[] = {&command};
    host->RunDevBattleCommands(std::span<Core::IBattleActionCommand* const>(commands, 1));
}

void DevBattleLifeCycleLogObserver::Log(std::string_view message) const {
    if (_enableLog) engine::Log::Info("[BattleLifeCycle] " + std::string(message));
}

void DevBattleLifeCycleLogObserver::OnWaveStart(Core::IRuntimeBattleContext*) { Log("OnWaveStart"); }
void DevBattleLifeCycleLogObserver::OnWaveEnd(Core::IRuntimeBattleContext*) { Log("OnWaveEnd"); }
void DevBattleLifeCycleLogObserver::OnHeroTakeDamage(Core::IRuntimeHeroView*, float&, Core::IRuntimeBattleContext*) {
    Log("OnHeroTakeDamage");
}
void DevBattleLifeCycleLogObserver::OnHeroFatalDamage(Core::IRuntimeHeroView*, bool&, Core::IRuntimeBattleContext*) {
    Log("OnHeroFatalDamage");
}

void InGameBattleLifecycleDebugRegistrar::Start() {
    SoulBoard::SoulBoardRuntime* board = _soulBoardRuntime.get();
    Core::RunRuleAggregator* rules = board ? board->Rules() : nullptr;
    if (!rules) return;
    // The flag is copied into the observer, so changing it after Start has no effect on logging.
    _observer = std::make_shared<DevBattleLifeCycleLogObserver>(_logLifecycleEvents);
    rules->Register(_observer);
    _rules = rules;
}

// If Start found no rules, the observer is null and nothing is unregistered. The stored rules
// pointer is compared with the board's current one before it is used, so a board that now holds
// different rules is left alone.
void InGameBattleLifecycleDebugRegistrar::OnDestroy() {
    // The rules belong to the board session; unregister only while that board still exists.
    if (_observer && _rules && _soulBoardRuntime && _soulBoardRuntime->Rules() == _rules) _rules->Unregister(_observer.get());
    _observer.reset();
    _rules = nullptr;
}

}  // namespace Game::InGame::Battle
