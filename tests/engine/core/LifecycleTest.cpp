/*
 * Steps the world frame by frame and compares the exact order in which callbacks, frame hooks,
 * scene builders and coroutines run. Probe writes its tag and the callback's name to the shared
 * g_log, then calls an optional lambda through which a test can interfere from inside that
 * callback. The fixture empties g_log before each test, and some tests empty it again to look at
 * one frame alone. The event test at the end needs no world.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// One log for all Probes, so it shows the order across objects and not just within one.
std::vector<std::string> g_log;

// Each callback logs before it calls its lambda, so whatever the lambda sets off appears later in
// the log. A lambda that deactivates its object in OnEnable gives OnEnable, then OnDisable.
class Probe : public Component {
public:
    // Read anew at each callback, so a changed tag shows in the entries that follow.
    std::string tag = "p";
    std::function<void(Probe*)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    void Awake() override { g_log.push_back(tag + ".Awake"); if (onAwake) onAwake(this); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); if (onEnable) onEnable(this); }
    void Start() override { g_log.push_back(tag + ".Start"); if (onStart) onStart(this); }
    void Update() override { g_log.push_back(tag + ".Update"); if (onUpdate) onUpdate(this); }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); if (onDisable) onDisable(this); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); if (onDestroy) onDestroy(this); }
};

class LifecycleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_log.clear();
    }
};

// The frame hooks of a phase run in the order they were added: one removed by an earlier hook of
// the same walk is skipped, one added meanwhile first runs in the next frame, and a hook may remove
// itself while it runs.
TEST_F(LifecycleTest, FrameHooksRunInOrderThroughRemovalsAndAdditionsMidWalk) {
    std::vector<std::string> ran;
    int walks = 0, self = 0, removed = 0, late = 0;
    const int first = World::AddFrameHook(FramePhase::AfterUpdate, [&] {
        ran.push_back("first");
        // Only the first walk edits the list; later walks just record that they ran.
        if (++walks != 1) return;
        // The id is captured by reference because this hook is registered before the one it
        // removes. It is filled in by the time the frame runs.
        World::RemoveFrameHook(removed);
        late = World::AddFrameHook(FramePhase::AfterUpdate, [&] { ran.push_back("late"); });
    });
    // The id is known only after AddFrameHook returns, so the lambda has to read it through a
    // reference.
    self = World::AddFrameHook(FramePhase::AfterUpdate, [&] {
        World::RemoveFrameHook(self);
        ran.push_back("self");  // its captures outlive the removal until it returns
    });
    removed = World::AddFrameHook(FramePhase::AfterUpdate, [&] { ran.push_back("removed"); });
    const int other = World::AddFrameHook(FramePhase::PreRender, [&] { ran.push_back("pre-render"); });
    World::StepFrames(2, 1.0 / 60.0);
    // In the second frame "late" runs before "pre-render" although it was registered after it: the
    // phase decides first, the order of adding only within a phase.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "self", "pre-render", "first", "late", "pre-render"}));
    // These hooks hold references to locals of this test, so they must be gone before it returns.
    // The other two were removed during the walk.
    for (const int id : {first, late, other}) World::RemoveFrameHook(id);
}

TEST_F(LifecycleTest, FullOrderAcrossFrames) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    World::Step(1.0 / 60);
    // Switching off and on within one frame logs OnDisable and OnEnable before the next step, but
    // brings no second Awake or Start.
    go->SetActive(false);
    go->SetActive(true);
    // The marked object still gets a full Update and LateUpdate in the next step; OnDisable and
    // OnDestroy follow at its end.
    Destroy(go);
    EXPECT_TRUE(Ref<Probe>(p));  // still there until the end of the frame
    World::Step(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                               "p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate",
                                               "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is not switched off itself; its inactive parent alone holds back Awake, even
    // across a step.
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>();
    World::Step(1.0 / 60);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    // Awake and OnEnable run inside SetActive, with no step needed. Start is missing because it
    // waits for a frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedObjectReadsAbsentEverywhere) {
    GameObject* go = GameObject::Create("gone");
    auto* p = go->AddComponent<Probe>();
    // Taken while the objects exist, since the raw pointers must not be used once the step has
    // destroyed them.
    Ref<GameObject> goRef(go);
    Ref<Probe> pRef(p);
    Destroy(go);
    World::Step(1.0 / 60);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(pRef);
    EXPECT_EQ(World::FindFirstObjectByType<Probe>(true), nullptr);
    EXPECT_EQ(World::Find("gone"), nullptr);
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DeactivationDuringOnEnableStopsLaterCallbacks) {
    GameObject* go = GameObject::Create("a");
    // Added while inactive, so both Probes are in place before either one wakes.
    go->SetActive(false);
    auto* first = go->AddComponent<Probe>();
    first->tag = "first";
    // This runs inside the outer SetActive(true), so the object turns inactive while its
    // components are still being woken.
    first->onEnable = [](Probe* self) { self->gameObject()->SetActive(false); };
    auto* second = go->AddComponent<Probe>();
    second->tag = "second";
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.Awake", "first.OnEnable", "first.OnDisable"}));
    // The activation stops at the first Probe: the second gets neither Awake nor OnEnable.
    EXPECT_FALSE(second->HasAwoken());
}

TEST_F(LifecycleTest, DestroyOwnObjectInsideUpdateIsDeferred) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    p->onUpdate = [](Probe* self) {
        Destroy(self->gameObject());
        // Writing to the component after Destroy is valid here because the object lives on to the
        // end of the frame. The new tag appearing in OnDestroy proves that the write reached the
        // live object.
        self->tag = "still-valid";
    };
    World::Step(1.0 / 60);
    EXPECT_EQ(g_log.back(), "still-valid.OnDestroy");
}

// Which behaviours a frame starts and updates follows every enable, disable and destroy, also
// after destroyed entries are compacted out of the frame's list and for ones added mid-frame.
TEST_F(LifecycleTest, FrameWalksFollowEnablingDisablingAndDestroying) {
    // The object is inactive while the Probe is added, so the tag is set before Awake logs it.
    auto make = [](const char* tag) {
        GameObject* go = GameObject::Create(tag);
        go->SetActive(false);
        auto* p = go->AddComponent<Probe>();
        p->tag = tag;
        go->SetActive(true);
        return p;
    };
    Probe* a = make("a");
    Probe* b = make("b");
    Probe* c = make("c");
    Probe* late = make("late");
    late->SetEnabled(false);  // enabled later: started then, not before
    Destroy(make("gone")->gameObject());  // destroyed before its first frame: never started
    // Drops the Awake and OnEnable entries of the setup, so the first comparison covers only the
    // frame itself.
    g_log.clear();
    World::Step(1.0 / 60);
    // Compares and then empties the log, so each call covers only what happened since the one
    // before.
    const auto frame = [](std::vector<std::string> expected) {
        EXPECT_EQ(g_log, expected);
        g_log.clear();
    };
    // The walk goes phase by phase: every Start comes before the first Update, and every Update
    // before the first LateUpdate. Within a phase the order is that of creation.
    frame({"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
           "c.LateUpdate", "gone.OnDisable", "gone.OnDestroy"});

    Destroy(a->gameObject());
    // OnDisable is logged right here, which is why it leads the next expected list. Destroy on the
    // line above logs nothing until the end of the frame, so "a" is still updated once more.
    b->SetEnabled(false);
    Probe* added = nullptr;
    c->onUpdate = [&](Probe*) {
        // The guard keeps later frames from creating another object each time this callback runs.
        if (!added) added = make("added");  // after this frame's Start walk: starts next frame
    };
    World::Step(1.0 / 60);
    frame({"b.OnDisable", "a.Update", "c.Update", "added.Awake", "added.OnEnable", "a.LateUpdate", "c.LateUpdate",
           "a.OnDisable", "a.OnDestroy"});

    b->SetEnabled(true);
    late->SetEnabled(true);
    World::Step(1.0 / 60);
    // "b" was started in the first frame, so enabling it again brings no second Start. It also
    // takes its old place ahead of "c", and "late" starts before "added" because it was created
    // earlier.
    frame({"b.OnEnable", "late.OnEnable", "late.Start", "added.Start", "b.Update", "c.Update", "late.Update",
           "added.Update", "b.LateUpdate", "c.LateUpdate", "late.LateUpdate", "added.LateUpdate"});
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilTreeIsBuilt) {
    Probe* p = nullptr;
    int childrenSeenInAwake = -1;
    {
        // Awake is held back for as long as this object lives; the closing brace of the block lets
        // it run.
        World::BuildScope scope;
        GameObject* root = GameObject::Create("root");
        p = root->AddComponent<Probe>();
        // Awake has not run yet, so the lambda can still be attached after AddComponent.
        p->onAwake = [&](Probe* self) { childrenSeenInAwake = self->transform()->childCount(); };
        GameObject::Create("child", root->transform());
        EXPECT_TRUE(g_log.empty());
    }
    // The child was created after the Probe was added, yet Awake already sees it.
    EXPECT_EQ(childrenSeenInAwake, 1);
}

TEST_F(LifecycleTest, SceneLoadKeepsDontDestroyOnLoadObjects) {
    SceneManager::RegisterScene("A", [] { GameObject::Create("inA")->AddComponent<Probe>()->tag = "a"; });
    SceneManager::RegisterScene("B", [] { GameObject::Create("inB"); });
    bool hookSawAwakeWithoutStart = false;
    // Must be registered before the first scene starts. It runs once the scene's objects are awake
    // but before a frame has started them.
    SceneManager::AddStartupHook(StartupPhase::AfterFirstSceneLoad, [&] {
        auto* p = World::FindFirstObjectByType<Probe>();
        hookSawAwakeWithoutStart = p && p->HasAwoken() && !p->HasStarted();
    });
    ASSERT_TRUE(SceneManager::StartFirstScene("A"));
    // The hook refers to a local of this test, so it must not stay registered.
    SceneManager::ClearStartupHooks();
    EXPECT_TRUE(hookSawAwakeWithoutStart);
    GameObject* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    SceneManager::LoadScene("B");
    // The scene change is checked after a step, by which time "inA" has gone and the marked object
    // has been carried over.
    World::Step(1.0 / 60);
    EXPECT_EQ(World::Find("inA"), nullptr);
    EXPECT_NE(World::Find("inB"), nullptr);
    EXPECT_NE(World::Find("kept"), nullptr);
}

// A reset world knows no scene: a builder registered by one test never runs in the next.
TEST_F(LifecycleTest, ResetForgetsTheRegisteredScenes) {
    int builds = 0;
    // The builder holds a reference to a local, so running it after this test would write to a
    // dead variable.
    SceneManager::RegisterScene("A", [&builds] { ++builds; });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("A"));
    World::Reset();
    EXPECT_FALSE(SceneManager::HasScene("A"));
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("A"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown scene: A"));
    // Only the load before the reset ran the builder; the refused one left the count alone.
    EXPECT_EQ(builds, 1);
}

// A warning once per key until the world is reset.
TEST_F(LifecycleTest, AWarningOnceComesOncePerKeyUntilTheWorldIsReset) {
    LogCapture log;
    // Three rounds over two keys log two warnings, one for each key.
    for (int i = 0; i < 3; ++i) {
        Log::WarningOnce("k1", "first");
        Log::WarningOnce("k2", "second");
    }
    EXPECT_EQ(log.CountContaining("first"), 1);
    EXPECT_EQ(log.CountContaining("second"), 1);
    World::Reset();
    Log::WarningOnce("k1", "first");
    EXPECT_EQ(log.CountContaining("first"), 2);
    // Two warnings before the reset and one after it make three; the capture itself keeps its
    // entries through the reset.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// Counts once before each wait and once more at the end, so a full run with 10 frames would reach
// 11. The first count comes before any wait and so happens inside StartCoroutine.
Routine CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await NextFrame();
    }
    ++*counter;
}

Routine WaitThenMark(bool* mark, double seconds) {
    co_await WaitForSeconds(seconds);
    *mark = true;
}

TEST_F(LifecycleTest, CoroutineRunsFirstStepSynchronouslyAndStopsWithOwner) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    int counter = 0;
    p->StartCoroutine(CountFrames(&counter, 10));
    EXPECT_EQ(counter, 1);
    World::StepFrames(2);
    // One count at the start and one for each of the two frames.
    EXPECT_EQ(counter, 3);
    // Deactivating the owner ends its coroutine, so the three frames that follow add nothing.
    go->SetActive(false);
    World::StepFrames(3);
    EXPECT_EQ(counter, 3);
}

TEST_F(LifecycleTest, ScaledWaitFollowsTimeScale) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    bool done = false;
    p->StartCoroutine(WaitThenMark(&done, 10.0));
    // At scale 0 the 20 stepped seconds add nothing to the wait.
    Time::SetTimeScale(0.0f);
    World::StepSeconds(20.0);
    EXPECT_FALSE(done);
    Time::SetTimeScale(2.0f);
    // At scale 2 these 4.9 seconds count as 9.8 of the 10 needed. The 0.2 stepped below bring the
    // total to 10.2, which ends the wait.
    World::StepSeconds(4.9);
    EXPECT_FALSE(done);
    World::StepSeconds(0.2);
    EXPECT_TRUE(done);
}

TEST_F(LifecycleTest, LateTaskResultDoesNotTouchDestroyedOwner) {
    GameObject* go = GameObject::Create("owner");
    auto* p = go->AddComponent<Probe>();
    TaskCompletionSource<int> tcs;
    bool timedOut = false;
    int touched = 0;
    Ref<Probe> weak(p);
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would stay in the lambda object, which may be gone
    // when the routine resumes.
    auto waiter = [](Task<int> t, bool* timedOutOut) -> Routine {
        // Gives false when the time limit of one second passes before the task completes.
        const bool finished = co_await WaitForTask<int>(t, 1.0);
        *timedOutOut = !finished;
    };
    p->StartCoroutine(waiter(tcs.GetTask(), &timedOut));
    tcs.GetTask().ContinueWith([weak, &touched](const Task<int>&) {
        // The reference reads as null once the owner is destroyed, so a late result finds nothing
        // to touch.
        if (Probe* alive = weak.get()) alive->tag = "touched", ++touched;
    });
    World::StepSeconds(1.5);
    EXPECT_TRUE(timedOut);
    EXPECT_FALSE(tcs.GetTask().IsCompleted());  // still running after the timeout
    Destroy(go);
    World::Step(1.0 / 60);
    // The result arrives only after the owner has gone; the two frames below give the continuation
    // a chance to run.
    tcs.TrySetResult(5);
    World::StepFrames(2);
    EXPECT_EQ(touched, 0);
}

TEST(EventTest, InvokeUsesSnapshotOfSubscribers) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Set before the first lambda captures it, and given its real value when the second subscriber
    // is added.
    Event<int>::Token second = 0;
    ev.Add([&](int) {
        calls.push_back("first");
        // The second subscriber is still called in this round, because Invoke walks the list as it
        // stood when it began.
        ev.Remove(second);
        ev.Add([&](int) { calls.push_back("added"); });
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    ev.Invoke(2);
    // The first subscriber adds another "added" in this round too, but that one would run only
    // from a third Invoke on.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
