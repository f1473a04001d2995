#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/BattleEndReason.h"
#include "game/battle/IBattleRunContext.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/battle/headless/BattleTraceRecorder.h"
#include "game/battle/headless/HeadlessBattleField.h"
#include "game/data/core/InRunState.h"

namespace engine {
class GameObject;
}

namespace Game::Core {
class InGameSessionBootstrap;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame::Battle {

class InGameBattleLoopController;

// One wave to fight without a window.
struct HeadlessWaveRequest {
    std::shared_ptr<Core::InGameSessionBootstrap> Bootstrap;  // the hand-over record (run seed, party, relics, stage)
    int WaveIndex1Based = 1;
    // The board to fight with; null makes a fresh board from the record. The party is refreshed
    // from it as the battle entry does.
    SoulBoard::SoulBoardRuntime* Board = nullptr;
    // The wave's monsters; empty rolls the wave's list for map slot 0 from the run seed.
    std::vector<std::string> MonsterStringIds;
    bool IsBossNode = false;
    int MaxWaveCount = 10;
    float FrameDeltaSeconds = 1.0f / 60.0f;
    double MaxSimulatedSeconds = 900.0;
    BattleFieldLayout Layout;
    // Steps the battle through engine::World::Step with the controller on a scene object, as
    // the window driver does, instead of calling the controller directly.
    bool StepThroughWorld = false;
    // The battle's generator; null makes one that reports its draws to the trace.
    std::unique_ptr<engine::Random> (*RandomFactory)(int32_t seed, void* context) = nullptr;
    void* RandomFactoryContext = nullptr;
};

struct HeadlessWaveResult {
    bool Started = false;   // the battle began (a board, heroes or a finish)
    bool Finished = false;  // the battle reported its end within the time limit
    BattleEndReason EndReason = BattleEndReason::PartyWiped;
    int Kills = 0;
    int Coins = 0;
    double SimulatedSeconds = 0.0;
    int Frames = 0;
    uint64_t TraceHash = 0;
    int FinishEventCount = 0;  // finishes the battle reported
    int DrawCount = 0;
    std::vector<std::string> MonsterStringIds;
};

// A wave battle prepared for stepping: the board, the field, the run state and the battle,
// owned together. The tests, the benchmarks and the auto-player drive it frame by frame.
class HeadlessWaveSession {
public:
    HeadlessWaveSession();
    ~HeadlessWaveSession();
    HeadlessWaveSession(const HeadlessWaveSession&) = delete;
    HeadlessWaveSession& operator=(const HeadlessWaveSession&) = delete;

    // Sets everything up and begins the battle (its first step runs at once).
    void Begin(const HeadlessWaveRequest& request);
    // One frame of the request's delta. False once the battle has finished or the time is up.
    bool StepFrame();
    bool IsOver() const;
    HeadlessWaveResult Result() const;

    // Stepped directly unless the request steps through the world; a listener added before
    // Begin stays for the session's direct battles.
    InGameBattleLoopController& Controller() { return *_controller; }
    SoulBoard::SoulBoardRuntime* Board() const { return _board; }
    HeadlessBattleField& Field() { return _field; }
    Core::InRunState& RunState() { return _runState; }
    BattleTraceRecorder& Trace() { return _trace; }

private:
    class RunContext final : public IBattleRunContext {
    public:
        Core::InRunState* State = nullptr;
        int Wave = 1;
        bool Boss = false;
        Core::InRunState* RunState() override { return State; }
        int CurrentWaveIndex1Based() override { return Wave; }
        bool IsBossNodePicked() override { return Boss; }
    };

    // The run's lifecycle hooks hear the wave start before the battle begins and its end once.
    void NotifyWaveStart();
    void NotifyWaveEndOnce();

    HeadlessWaveRequest _request;
    std::vector<std::string> _monsterIds;
    Core::InRunState _runState;
    RunContext _context;
    HeadlessBattleField _field;
    BattleTraceRecorder _trace;
    std::unique_ptr<InGameBattleLoopController> _detachedController;
    engine::Ref<engine::GameObject> _controllerObject;
    engine::Ref<engine::GameObject> _boardObject;
    InGameBattleLoopController* _controller = nullptr;
    SoulBoard::SoulBoardRuntime* _board = nullptr;
    int _frames = 0;
    bool _started = false;
    bool _waveEndNotified = true;
};

// Runs one wave battle to its end without a window and reports how it went.
class HeadlessWaveRunner {
public:
    static HeadlessWaveResult Run(const HeadlessWaveRequest& request);
};

}  // namespace Game::InGame::Battle
