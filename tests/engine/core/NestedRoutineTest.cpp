#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Owner : public Component {};

Routine Count(int* n, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*n;
        co_await NextFrame();
    }
}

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
    EXPECT_EQ(n, 1);
    World::StepFrames(2);
    EXPECT_EQ(n, 3);
    outer.Stop();
    World::StepFrames(3);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(after);
    EXPECT_EQ(Coroutines::RunningCount(), 0);
}

TEST_F(NestedRoutineTest, ParentResumesWhenTheChildEnds) {
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int n = 0;
    bool after = false;
    Coroutine outer = owner->StartCoroutine(Outer(&n, 2, &after));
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
    go->SetActive(true);
    World::StepFrames(3);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Coroutines::RunningCount(), 0);
}
