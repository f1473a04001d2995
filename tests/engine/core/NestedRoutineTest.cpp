/*
 * Checks that a routine awaited inside another one lives and ends together with it. The helper
 * routines nest two or three deep and report through pointers to the test's counters and flags.
 * Each test starts the outermost routine on an Owner, steps some frames, and reads how far each
 * level came and whether anything still runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/core/World.h"

#include <functional>

using namespace engine;

namespace {

// Coroutines need a component to own them; this one does nothing else.
class Owner : public Component {};

Routine Count(int* n, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*n;
        co_await NextFrame();
    }
}

// The flag is set only if the child runs to its end, so it tells a finished child from a stopped
// one.
Routine Outer(int* n, int frames, bool* after) {
    co_await Count(n, frames);
    *after = true;
}

class NestedRoutineTest : public WorldTest {};

}  // namespace

// A routine awaited with `co_await Child()` is part of its parent, so it stops with the parent.
TEST_F(NestedRoutineTest, StoppingTheParentStopsTheAwaitedChild) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int n = 0;
    bool after = false;
    Coroutine outer = owner->StartCoroutine(Outer(&n, 1000, &after));
    // The child's first step runs within StartCoroutine too, through the parent's co_await.
    EXPECT_EQ(n, 1);
    World::StepFrames(2);
    EXPECT_EQ(n, 3);
    outer.Stop();
    World::StepFrames(3);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(after);
    // Neither the parent nor the child may remain counted as running.
    EXPECT_EQ(Coroutines::RunningCount(), 0);
}

TEST_F(NestedRoutineTest, ParentResumesWhenTheChildEnds) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int n = 0;
    bool after = false;
    Coroutine outer = owner->StartCoroutine(Outer(&n, 2, &after));
    // The count reaches 1 at the start and 2 in the first frame. The next resume ends the child's
    // loop, and the parent goes on from there.
    World::StepFrames(3);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(after);
    EXPECT_FALSE(outer.IsRunning());
}

TEST_F(NestedRoutineTest, DeactivatingTheOwnerStopsBoth) {
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Owner>();
    int n = 0;
    bool after = false;
    owner->StartCoroutine(Outer(&n, 1000, &after));
    World::Step(1.0 / 60.0);
    go->SetActive(false);
    // Activating the owner again does not revive the routines: the count stays at 2, one from the
    // start and one from the single step.
    go->SetActive(true);
    World::StepFrames(3);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Coroutines::RunningCount(), 0);
}

namespace {

// The result is written through a reference to a local of the awaiting routine, which stays alive
// in its frame while it is suspended.
Routine WaitFlag(std::function<bool()> done, bool& finished) {
    while (!done()) co_await NextFrame();
    finished = done();
}

Routine Middle(bool* flag, int* afterMiddle) {
    bool finished = false;
    co_await WaitFlag([flag] { return *flag; }, finished);
    // Counts only if the child wrote its result before this routine resumed.
    if (finished) ++*afterMiddle;
}

Routine Top(bool* flag, int* afterMiddle, int* afterTop) {
    co_await Middle(flag, afterMiddle);
    ++*afterTop;
}

}  // namespace

// A child that is already done when awaited lets its parent go on at once, exactly once, at every depth.
TEST_F(NestedRoutineTest, ChildrenThatEndAtOnceResumeTheirParentOnce) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    // With true the innermost routine never suspends, so all three levels can finish without
    // waiting for a frame. With false it first waits through two frames.
    for (bool flagAtStart : {true, false}) {
        bool flag = flagAtStart;
        int afterMiddle = 0, afterTop = 0;
        Coroutine top = owner->StartCoroutine(Top(&flag, &afterMiddle, &afterTop));
        World::StepFrames(2);
        flag = true;
        World::StepFrames(3);
        // A counter rather than a flag, so that a parent resumed twice would show as 2.
        EXPECT_EQ(afterMiddle, 1) << flagAtStart;
        EXPECT_EQ(afterTop, 1) << flagAtStart;
        EXPECT_FALSE(top.IsRunning());
    }
}
