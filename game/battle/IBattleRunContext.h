#pragma once

namespace Game::Core {
class InRunState;
}

namespace Game::InGame::Battle {

// What the battle reads of the run around it. The scene context finds the run scene root and the
// exploration flow; the headless wave runner gives its own.
class IBattleRunContext {
public:
    virtual ~IBattleRunContext() = default;
    // Null outside a run.
    virtual Core::InRunState* RunState() = 0;
    virtual int CurrentWaveIndex1Based() = 0;
    // The node that led to this battle is a boss node.
    virtual bool IsBossNodePicked() = 0;
};

// The run as the run scene holds it (run scene root, exploration pick).
class SceneBattleRunContext final : public IBattleRunContext {
public:
    Core::InRunState* RunState() override;
    int CurrentWaveIndex1Based() override;
    bool IsBossNodePicked() override;

    static SceneBattleRunContext& Shared();
};

}  // namespace Game::InGame::Battle
