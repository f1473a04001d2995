#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/core/IBattleActionCommand.h"
#include "game/data/core/IBattleLifeCycleObserver.h"

namespace Game::Core {
class RunRuleAggregator;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame::Battle {

class InGameBattleSessionHost;

// A battle command that does nothing (the wave runner's filler).
class DevNoOpBattleCommand final : public Core::IBattleActionCommand {
public:
    void Execute(Core::IRuntimeBattleContext*) override {}
};

// Pushes a buffer of no-op commands into the running wave (the developer's scene calls it).
class InGameDevMonsterWaveRunner : public engine::Component {
public:
    engine::Ref<InGameBattleSessionHost> _battleSessionHost;
    int _devNoOpCommandCount = 2;

    void Awake() override;
    void RunDevMonsterWave();
    // Length: _devNoOpCommandCount clamped to 1..64; a buffer of that length is reused.
    void RebuildCommandBuffer();
    const std::vector<Core::IBattleActionCommand*>& CommandBuffer() const { return _commandBuffer; }

private:
    std::vector<Core::IBattleActionCommand*> _commandBuffer;
    std::unique_ptr<DevNoOpBattleCommand> _sharedNoOp;
};

// Sends one outgoing-link steal against a party hero's socket into the running wave.
class InGameDevStealPartyLinkWaveRunner : public engine::Component {
public:
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;
    engine::Ref<InGameBattleSessionHost> _battleSessionHost;
    int _partyHeroIndex0To2 = 0;
    float _suppressOutgoingLinkSeconds = 2.0f;

    void RunDevStealOutgoingLinkWave();
};

// Logs the four battle lifecycle events ("[BattleLifeCycle]"); never changes damage or death.
class DevBattleLifeCycleLogObserver final : public Core::IBattleLifeCycleObserver {
public:
    explicit DevBattleLifeCycleLogObserver(bool enableLog) : _enableLog(enableLog) {}
    void OnWaveStart(Core::IRuntimeBattleContext* context) override;
    void OnWaveEnd(Core::IRuntimeBattleContext* context) override;
    void OnHeroTakeDamage(Core::IRuntimeHeroView* hero, float& damage, Core::IRuntimeBattleContext* context) override;
    void OnHeroFatalDamage(Core::IRuntimeHeroView* hero, bool& preventDeath, Core::IRuntimeBattleContext* context) override;

private:
    void Log(std::string_view message) const;
    bool _enableLog;
};

// Registers the logging observer with the board session's rules from start to destruction.
class InGameBattleLifecycleDebugRegistrar : public engine::Component {
public:
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;
    bool _logLifecycleEvents = true;

    void Start() override;
    void OnDestroy() override;
    bool IsRegistered() const { return _observer != nullptr; }

private:
    std::shared_ptr<DevBattleLifeCycleLogObserver> _observer;
    Core::RunRuleAggregator* _rules = nullptr;
};

}  // namespace Game::InGame::Battle
