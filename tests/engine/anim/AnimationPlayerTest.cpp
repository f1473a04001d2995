#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;

namespace {

// A component of the animated object that receives its events.
class Receiver : public Component {
public:
    std::vector<std::string>* log = nullptr;  // owned by the test: outlives a destroyed receiver
    std::function<void(Receiver*, const AnimationEvent&)> onEvent;
    void Listen(AnimationPlayer* player, const std::string& function) {
        player->AddEventHandler(function, this, [this](const AnimationEvent& e) {
            log->push_back(e.function + ":" + std::to_string(e.intParameter) + "@" + std::to_string(Time::frameCount()));
            if (onEvent) onEvent(this, e);
        });
    }
};

std::shared_ptr<AnimationController> UnitController() {
    auto c = std::make_shared<AnimationController>();
    c->AddState("Idle", 1.0f, true).AddEvent(0.0f, "Frame", 0).AddEvent(0.5f, "Frame", 1);
    auto& attack = c->AddState("Attack", 0.5f);
    attack.AddEvent(0.0f, "Frame", 10).AddEvent(0.25f, "Hit", 0).AddEvent(0.5f, "Frame", 11);
    attack.next = "Idle";
    c->AddState("Die", 0.5f).AddEvent(0.25f, "Die", 0).AddEvent(0.5f, "Frame", 99);
    c->AddState("Pressed", 0.25f);
    c->AddState("Normal", 0.25f);
    c->AddTransition("Pressed", "Pressed").AddTransition("Normal", "Normal", "Pressed");
    return c;
}

class AnimationPlayerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        go = GameObject::Create("Unit");
        player = go->AddComponent<AnimationPlayer>();
        receiver = go->AddComponent<Receiver>();
        receiver->log = &log;
        player->SetController(UnitController());
        for (const char* f : {"Frame", "Hit", "Die"}) receiver->Listen(player, f);
    }
    GameObject* go = nullptr;
    AnimationPlayer* player = nullptr;
    Receiver* receiver = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimationPlayerTest, EventsFireAtTheirTimesAndPlayRestartsFromTheStart) {
    World::StepFrames(2, 0.25);  // Idle: 0 (frame 1), 0.5 (frame 2)
    World::StepFrames(2, 0.25);  // wraps at 1.0: its start event again at frame 4
    EXPECT_EQ(log, (std::vector<std::string>{"Frame:0@1", "Frame:1@2", "Frame:0@4"}));
    log.clear();

    EXPECT_TRUE(player->Play("Attack"));
    player->Update(0.0f);  // evaluates the new state's start at once
    EXPECT_EQ(log, (std::vector<std::string>{"Frame:10@4"}));
    World::Step(0.25);
    EXPECT_TRUE(player->IsPlaying("Attack"));
    World::Step(0.25);  // ends; continues into Idle, whose start event fires in the same step
    EXPECT_EQ(log, (std::vector<std::string>{"Frame:10@4", "Hit:0@5", "Frame:11@6", "Frame:0@6"}));
    EXPECT_TRUE(player->GetCurrentStateInfo().IsName("Idle"));

    log.clear();
    player->Play("Attack");
    player->Play("Attack", 0, 0.5f);  // the later call wins: from half way
    World::Step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"Hit:0@7", "Frame:11@7", "Frame:0@7"}));
}

TEST_F(AnimationPlayerTest, StateEndIsSeenThroughNormalizedTime) {
    player->Play("Die");
    World::Step(0.25);
    EXPECT_TRUE(player->IsPlaying("Die"));
    EXPECT_FLOAT_EQ(player->GetCurrentStateInfo().normalizedTime, 0.5f);
    World::StepFrames(2, 0.25);
    const AnimationStateInfo info = player->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Die"));
    EXPECT_GE(info.normalizedTime, 1.0f);
    EXPECT_FALSE(player->IsPlaying("Die"));
    EXPECT_FALSE(player->IsPlaying("Idle"));
    EXPECT_EQ(log, (std::vector<std::string>{"Die:0@1", "Frame:99@2"}));
}

// States with nothing left to fire still count their time: an ended one past 1, a looping one
// without events across its loops; a trigger still moves them on.
TEST_F(AnimationPlayerTest, StatesWithNothingToFireCountTheirTimeOn) {
    auto c = std::make_shared<AnimationController>();
    c->AddState("Glow", 0.5f, true);
    c->AddState("Pressed", 0.25f);
    c->AddTransition("Press", "Pressed");
    auto* other = GameObject::Create("Button")->AddComponent<AnimationPlayer>();
    other->SetController(c);
    player->Play("Pressed");
    World::StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(other->GetCurrentStateInfo().normalizedTime, 1.5f);
    EXPECT_TRUE(other->IsPlaying("Glow"));
    EXPECT_FLOAT_EQ(player->GetCurrentStateInfo().normalizedTime, 3.0f);
    EXPECT_FALSE(player->IsPlaying("Pressed"));
    other->SetTrigger("Press");
    World::Step(0.125);
    EXPECT_TRUE(other->GetCurrentStateInfo().IsName("Pressed"));
    EXPECT_FLOAT_EQ(other->GetCurrentStateInfo().normalizedTime, 0.5f);
}

// A player left with nothing to fire for several steps still answers each kind of change at once.
TEST_F(AnimationPlayerTest, APlayerAtRestWakesOnEveryChange) {
    auto quiet = std::make_shared<AnimationController>();
    quiet->AddState("Glow", 0.5f, true);
    quiet->AddState("Lit", 0.25f);
    quiet->AddTransition("Wake", "Lit");
    auto* bare = GameObject::Create("Bare")->AddComponent<AnimationPlayer>();  // no controller yet
    player->Play("Die");
    World::StepFrames(4, 0.25);  // Die has ended and leads nowhere
    log.clear();

    player->Play("Attack");  // a new state
    World::Step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"Frame:10@5", "Hit:0@5"}));
    World::StepFrames(4, 0.25);  // into Idle, which fires on each loop
    player->SetController(quiet);  // a quiet controller: at rest from here
    World::StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(player->GetCurrentStateInfo().normalizedTime, 1.5f);
    log.clear();
    player->SetController(UnitController());  // back to one whose default state fires
    World::Step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"Frame:0@13"}));

    World::StepFrames(3, 0.25);
    EXPECT_EQ(bare->currentState(), nullptr);
    bare->SetController(quiet);
    World::StepFrames(2, 0.25);
    EXPECT_TRUE(bare->IsPlaying("Glow"));
    EXPECT_FLOAT_EQ(bare->currentNormalizedTime(), 1.0f);
    bare->SetUnscaledTime(true);
    Time::SetTimeScale(0.0f);
    World::Step(0.25);
    EXPECT_FLOAT_EQ(bare->currentNormalizedTime(), 1.5f);  // at rest, still on the clock it asks for
    Time::SetTimeScale(1.0f);

    // A trigger on a resting player takes its transition on the next step.
    World::StepFrames(3, 0.25);
    bare->SetTrigger("Wake");
    World::Step(0.125);
    EXPECT_TRUE(bare->IsPlaying("Lit"));
    EXPECT_FLOAT_EQ(bare->currentNormalizedTime(), 0.5f);
}

TEST_F(AnimationPlayerTest, HandlerDestroyingItsObjectStopsTheDispatch) {
    receiver->onEvent = [](Receiver* r, const AnimationEvent& e) {
        if (e.function == "Die") Destroy(r->gameObject());
    };
    player->Play("Die");
    World::Step(0.5);  // "Die" at 0.25 destroys; "Frame:99" at 0.5 must not fire
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Die:0@1");
    EXPECT_EQ(World::ObjectCount(), 0u);
    World::StepFrames(3, 0.25);  // the destroyed player is no longer stepped
}

TEST_F(AnimationPlayerTest, HandlerDeactivatingItsObjectStopsAndReactivationRestartsDefault) {
    receiver->onEvent = [](Receiver* r, const AnimationEvent& e) {
        if (e.function == "Hit") r->gameObject()->SetActive(false);
    };
    player->Play("Attack");
    World::Step(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"Frame:10@1", "Hit:0@1"}));
    World::StepFrames(2, 0.25);
    EXPECT_EQ(log.size(), 2u);
    go->SetActive(true);
    EXPECT_TRUE(player->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(player->GetCurrentStateInfo().normalizedTime, 0.0f);
}

TEST_F(AnimationPlayerTest, HandlersOfDestroyedComponentsAreSkipped) {
    auto* other = go->AddComponent<Receiver>();
    other->log = &log;
    other->Listen(player, "Hit");
    receiver->onEvent = [otherRef = Ref<Receiver>(other)](Receiver*, const AnimationEvent& e) {
        if (e.function == "Hit") Destroy(otherRef);
    };
    player->Play("Attack");
    World::Step(0.25);  // the component is destroyed at the end of this frame
    player->Play("Attack");
    World::Step(0.25);
    // First run: Frame, Hit (receiver), Hit (other); second: Frame, Hit (receiver only).
    EXPECT_EQ(log, (std::vector<std::string>{"Frame:10@1", "Hit:0@1", "Hit:0@1", "Frame:10@2", "Hit:0@2"}));
}

// Handlers changed by a handler take effect from the next event on: one removed meanwhile is still
// called for this event, one added meanwhile is not; a handler may remove itself while it runs.
TEST_F(AnimationPlayerTest, HandlersChangedDuringADispatchTakeEffectFromTheNextEvent) {
    int laterId = 0;
    int selfId = 0;
    const std::string tag = std::string(40, 'x');  // held by the running handler, past the small-buffer size
    selfId = player->AddEventHandler("Frame", nullptr, [&, tag](const AnimationEvent&) {
        player->RemoveEventHandler(laterId);
        player->AddEventHandler("Frame", nullptr, [&](const AnimationEvent& e) { log.push_back("added:" + std::to_string(e.intParameter)); });
        player->RemoveEventHandler(selfId);
        log.push_back("self:" + std::to_string(tag.size()));
    });
    laterId = player->AddEventHandler("Frame", nullptr, [&](const AnimationEvent& e) { log.push_back("later:" + std::to_string(e.intParameter)); });
    player->Play("Attack");
    World::Step(0.25);
    World::Step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"Frame:10@1", "self:40", "later:10", "Hit:0@1", "Frame:11@2", "added:11", "Frame:0@2",
                                             "added:0"}));
}

// A step walks the players that were enabled when it began, in the order they were enabled, as
// an earlier player's event changes others: one disabled is skipped, one destroyed is skipped,
// one disabled and enabled again keeps its place in that step and goes last from then on, and
// one added waits for the next step.
TEST_F(AnimationPlayerTest, AStepWalksThePlayersOfItsStartInOrderThroughChangesMidWalk) {
    player->SetEnabled(false);  // the fixture's player stays out
    auto tick = std::make_shared<AnimationController>();
    tick->AddState("Tick", 1.0f, true).AddEvent(0.5f, "Tick");  // once in each step of 1 s
    std::vector<std::string> order;
    std::map<std::string, AnimationPlayer*> players;
    auto make = [&](const std::string& name) {
        auto* p = GameObject::Create(name)->AddComponent<AnimationPlayer>();
        p->SetController(tick);
        p->AddEventHandler("Tick", nullptr, [&order, name](const AnimationEvent&) { order.push_back(name); });
        players[name] = p;
    };
    for (const char* name : {"A", "B", "C", "E"}) make(name);
    players["A"]->AddEventHandler("Tick", nullptr, [&](const AnimationEvent&) {
        if (Time::frameCount() != 2) return;
        players["C"]->SetEnabled(false);
        Destroy(players["E"]->gameObject());
        make("D");
        players["B"]->SetEnabled(false);
        players["B"]->SetEnabled(true);
    });
    World::StepFrames(2, 1.0);
    players["C"]->SetEnabled(true);
    World::Step(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "E", "A", "B", "A", "D", "B", "C"}));
}

TEST_F(AnimationPlayerTest, TriggersMoveThroughTheirTransitions) {
    player->SetTrigger("Normal");  // only from "Pressed": stays set
    World::Step(0.1);
    EXPECT_TRUE(player->GetCurrentStateInfo().IsName("Idle"));
    player->SetTrigger(AnimationPlayer::StringToHash("Pressed"));
    World::Step(0.1);
    EXPECT_TRUE(player->GetCurrentStateInfo().IsName("Pressed"));
    World::Step(0.1);  // the earlier "Normal" is taken now that "Pressed" plays
    EXPECT_TRUE(player->GetCurrentStateInfo().IsName("Normal"));

    player->SetTrigger("Pressed");
    player->Rebind();  // clears triggers, back to the default state
    player->Update(0.0f);
    EXPECT_TRUE(player->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(player->GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_EQ(log.back(), "Frame:0@3");
}

TEST_F(AnimationPlayerTest, MissingStateIsLoggedAndIgnored) {
    LogCapture capture;
    player->Play("Attack");
    EXPECT_FALSE(player->Play("Jump"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "State 'Jump' not found on 'Unit'"));
    EXPECT_TRUE(player->GetCurrentStateInfo().IsName("Attack"));
    EXPECT_FALSE(player->HasState("Jump"));
}

TEST_F(AnimationPlayerTest, ScaledOrUnscaledTime) {
    auto* realtime = GameObject::Create("Overlay")->AddComponent<AnimationPlayer>();
    realtime->SetController(UnitController());
    realtime->SetUnscaledTime(true);
    player->Play("Die");
    realtime->Play("Die");
    Time::SetTimeScale(0.0f);
    World::Step(0.25);
    EXPECT_FLOAT_EQ(player->GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(realtime->GetCurrentStateInfo().normalizedTime, 0.5f);
    player->SetEnabled(false);
    Time::SetTimeScale(1.0f);
    World::Step(0.25);
    EXPECT_FLOAT_EQ(player->GetCurrentStateInfo().normalizedTime, 0.0f);  // a disabled player holds
}

}  // namespace
