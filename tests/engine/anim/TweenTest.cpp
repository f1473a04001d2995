/*
 * Checks the tween engine: easing curves, single tweens, sequences, the calls that kill or
 * complete them, and their behaviour when a target dies or the world is reset. Apart from the
 * plain curve check, each test builds tweens over local floats or a Transform, advances simulated
 * time with World::Step or StepFrames, then reads back values, callback counts and handle state.
 * The getters and setters capture locals by reference, so those locals have to outlive the last
 * step that runs the tween. Steps are mostly binary fractions such as 0.25 or 0.125, which add up
 * without rounding error and land exactly on the boundaries under test.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;

namespace {

class TweenTest : public WorldTest {};

constexpr float kPi = 3.14159265358979323846f;

// One sample of a curve: eased progress expected at normalised time t. OutCubic at 0.25, for
// instance, is 1 - 0.75^3 = 1 - 0.421875. The result may exceed 1: OutBack at 0.5 gives about
// 1.0877, its overshoot.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values written from the curves' closed forms.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::Linear, 0.75f, 0.75f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::InQuad, 0.25f, 0.0625f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::OutCubic, 0.25f, 1.0f - 0.421875f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::OutQuint, 0.25f, 1.0f - 0.2373046875f},
    {Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
    {Ease::OutBack, 0.8f, 1.0f - 2.70158f * 0.008f + 1.70158f * 0.04f},
    {Ease::InOutSine, 0.25f, (1.0f - std::cos(kPi / 4.0f)) / 2.0f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
    {Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutBounce, 0.5f, 0.765625f},
};

TEST(EasingTest, CurvesMatchTheirClosedForms) {
    for (const EaseCase& c : kEaseCases) {
        // Names the table row in a failure message, since the assertion sits on the same line for
        // each row.
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Walks the enum by integer value, so it relies on the enumerators being contiguous from
    // Linear to InOutBounce; an ease placed after InOutBounce would not be visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        // EXPECT_FLOAT_EQ allows only four units in the last place, which next to 0 is practically
        // an exact match. A curve therefore has to land on its ends, not merely come near them.
        EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
    }
}

TEST_F(TweenTest, ValueFollowsEachEaseAtGivenTimes) {
    for (const Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutQuint,
                            Ease::OutBack, Ease::InOutSine}) {
        SCOPED_TRACE(static_cast<int>(ease));
        float value = 2.0f;
        // No start value is passed: the tween gets it from the getter, here 2, and runs to 10 over
        // one second.
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetEase(ease);
        for (const float at : {0.25f, 0.5f, 0.75f}) {
            World::Step(0.25);
            // The span is 8, so InQuad at 0.5 expects 2 + 8 * 0.25 = 4. OutBack at 0.5 expects
            // about 10.7, past the end value, so progress must not be clamped to 1.
            EXPECT_NEAR(value, 2.0f + 8.0f * Easing::Evaluate(ease, at), 1e-4f) << "at " << at;
        }
        // The fourth quarter reaches the full duration. The handle then reports inactive yet still
        // complete, so the two queries are not opposites.
        World::Step(0.25);
        EXPECT_FLOAT_EQ(value, 10.0f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(t.IsComplete());
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadAfterTheDelay) {
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f).SetDelay(0.5f);
    World::Step(0.25);
    value = 2.0f;  // changed during the delay: the tween starts from here
    // Uses up the rest of the 0.5 s delay with no time left over, so the value is still the start.
    World::Step(0.25);
    EXPECT_FLOAT_EQ(value, 2.0f);
    World::Step(0.5);
    // OutQuad at half time is 0.75, giving 3.5. A start captured at creation would have given 0 +
    // 4 * 0.75 = 3, so the assertion tells the two apart.
    EXPECT_NEAR(value, 2.0f + 2.0f * 0.75f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    // At the loop boundary (second entry) Restart already shows the start of the next loop, 0,
    // while Yoyo shows the turning point, 1. After the last loop Restart rests at the end value
    // and Yoyo, with an even loop count, back at the start.
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after each 0.5 s step, linear 0 -> 1 over 1 s, 2 loops
    };
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0.0f;
        int completes = 0;
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, c.type)
                      .OnComplete([&] { ++completes; });
        for (float e : c.expected) {
            World::Step(0.5);
            EXPECT_NEAR(value, e, 1e-5f);
        }
        // Completion belongs to the whole run of two loops, not to each loop.
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, IntegerValueRoundsHalfToEven) {
    std::vector<int> seen;
    // Integer end points select a setter taking int; the tween interpolates in between and rounds
    // before the call.
    Tweens::Value(0, 8, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    World::StepFrames(16, 0.0625);  // 0.5, 1.0, ... 8.0: halves go to the even neighbour
    // Sixteen entries for sixteen steps: the setter runs on each step even when the rounded value
    // repeats. 1.5, 2.0 and 2.5 all give 2, whereas rounding halves up would turn 2.5 into 3.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8, 8}));
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacks) {
    std::vector<std::string> events;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    // Builds a linear tween that logs "name@time" when it completes. Capturing the reference
    // parameter v by reference binds to the caller's a, b, c or d, so the lambdas stay valid after
    // this helper returns.
    auto tw = [&](float& v, float end, float dur, const char* name) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, dur)
            .SetEase(Ease::Linear)
            .OnComplete([&events, name] { events.push_back(std::string(name) + "@" + std::to_string(Time::time())); });
    };
    Sequence s = Sequence::Create();
    s.Append(tw(a, 1.0f, 1.0f, "a"))             // 0.5 .. 1.5 after the prepend
        .Join(tw(b, 1.0f, 0.5f, "b"))            // 0.5 .. 1.0
        .AppendInterval(0.5f)                    // 1.5 .. 2.0
        .AppendCallback([&] { events.push_back("cb@" + std::to_string(Time::time())); })  // 2.0
        .Append(tw(c, 1.0f, 0.5f, "c"))          // 2.0 .. 2.5
        .Insert(0.0f, tw(d, 1.0f, 0.25f, "d"))   // 0.5 .. 0.75
        .PrependInterval(0.5f);
    s.OnComplete([&] { events.push_back("seq@" + std::to_string(Time::time())); });
    // Prepended 0.5, a's 1.0, the interval 0.5 and c's 0.5. The joined and inserted tweens run
    // alongside a and add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    // Still inside the prepended interval, which also pushes back the tween inserted at 0.
    World::Step(0.25);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // A quarter second past the interval: a is at 0.25 / 1.0, b at 0.25 / 0.5, and d has just used
    // its whole 0.25 s.
    World::Step(0.5);  // t = 0.75
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(d, 1.0f);
    World::Step(0.25);  // t = 1.0
    EXPECT_FLOAT_EQ(b, 1.0f);
    // Crosses a's end at 1.5 in the middle of a step, so a's completion is logged with the frame
    // time 1.75.
    World::Step(0.75);  // t = 1.75
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    // Crosses 2.0, firing the callback, and carries the remaining 0.25 s into c, which is then
    // half done.
    World::Step(0.5);  // t = 2.25
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    World::Step(0.5);  // t = 2.75: done
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
    // Events come in timeline order even when several fall within one frame, and the sequence's
    // own completion follows that of its last child. std::to_string prints six decimals, hence the
    // long form.
    const std::vector<std::string> expected = {"d@0.750000", "b@1.000000",  "a@1.750000",
                                               "cb@2.250000", "c@2.750000", "seq@2.750000"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, SequenceNestedTweenReadsStartWhenReached) {
    GameObject* go = GameObject::Create("icon");
    Sequence s = Sequence::Create();
    s.Append(Tweens::MoveLocal(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear));
    s.Append(Tweens::MoveLocal(go->transform(), {10, 20, 0}, 1.0f).SetEase(Ease::Linear));
    // One step spans both tweens, so the first has to be put at its end before the second reads
    // its start of (10, 0, 0). Had the second read (0, 0, 0) at creation, x would now be 5 instead
    // of 10.
    World::Step(1.5);
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-5f);
    EXPECT_NEAR(go->transform()->localPosition().y, 10.0f, 1e-5f);
    World::Step(0.5);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(10, 20, 0));
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    // Expected outcome of a kill a quarter of the way through: left at 10 * 0.25 = 2.5, or moved
    // to the end first, in which case the completion callback precedes the kill callback.
    struct Case {
        bool complete;
        float value;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, 2.5f, {"kill"}},
        {true, 10.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        GameObject* go = GameObject::Create("x");
        std::vector<std::string> calls;
        float value = 0.0f;
        // SetTarget is what ties this tween to go; a tween over plain float lambdas has no object
        // by which the later lookups could find it.
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetTarget(go)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
        World::Step(0.25);
        EXPECT_TRUE(Tweens::IsTweening(go));
        // Kill returns the number of tweens it ended, so the repeated call at the end of the loop
        // returns 0.
        EXPECT_EQ(Tweens::Kill(go, c.complete), 1);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(go));
        // Shows that a killed tween no longer writes: the value must survive further time.
        World::Step(0.5);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(Tweens::Kill(go, c.complete), 0);
    }
}

TEST_F(TweenTest, KillByIdKillAllAndCompleteByTarget) {
    float a = 0.0f, b = 0.0f;
    Tween ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("fx");
    Tween tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill("fx"), 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(tb.IsActive());
    // Counts only tb, since ta went with its id. Passing true moves b to its end value without any
    // time step.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_FLOAT_EQ(b, 1.0f);

    GameObject* go = GameObject::Create("x");
    Tweens::Scale(go->transform(), 3.0f, 2.0f);
    Tweens::MoveLocal(go->transform(), {4, 0, 0}, 1.0f).SetLoops(-1);
    World::Step(1.5);  // the endless move is half way through its second loop
    // Both tweens are filed under the transform, so one call finishes the scale, which was partway
    // through its 2 s, and the endless move.
    EXPECT_EQ(Tweens::Complete(go->transform()), 2);
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 0, 0));  // an endless loop completes at its end
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillRecursiveTakesChildrenThenSelfAndLeavesOthers) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    GameObject* other = GameObject::Create("other");
    std::vector<std::string> order;
    // go is captured by value because the loop variable changes with each round, while order is
    // shared by reference.
    for (GameObject* go : {root, child, grandchild, other})
        Tweens::MoveLocal(go->transform(), {1, 1, 1}, 1.0f).OnKill([&order, go] { order.push_back(go->name); });
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(child);  // filed under the object, not the transform
    // Counts the transform tweens of root, child and grandchild. The one filed under the child
    // object is left out, which is why child is still tweening below.
    EXPECT_EQ(Tweens::KillRecursive(root->transform()), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"grandchild", "child", "root"}));
    EXPECT_TRUE(Tweens::IsTweening(other->transform()));
    EXPECT_TRUE(Tweens::IsTweening(child));
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeScaleIsZero) {
    float scaled = 0.0f, real = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime(true);
    Time::SetTimeScale(0.0f);
    World::Step(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-6f);
    Time::SetTimeScale(2.0f);
    // At scale 2 a quarter second counts as 0.5 for the scaled tween, which starts from 0; the
    // real-time one goes from 0.5 to 0.75.
    World::Step(0.25);
    EXPECT_NEAR(scaled, 0.5f, 1e-6f);
    EXPECT_NEAR(real, 0.75f, 1e-6f);
}

TEST_F(TweenTest, SequenceOnRealTimeDrivesNestedTweensOnItsClock) {
    GameObject* go = GameObject::Create("icon");
    Sequence s = Sequence::Create();
    s.Append(Tweens::MoveLocalX(go->transform(), 4.0f, 1.0f).SetEase(Ease::Linear));
    // Set after the append and on the sequence only: the nested tween keeps its own default
    // setting but follows the parent's clock, reaching 4 * 0.5 = 2 while scaled time stands still.
    s.SetUnscaledTime(true);
    Time::SetTimeScale(0.0f);
    World::Step(0.5);
    EXPECT_NEAR(go->transform()->localPosition().x, 2.0f, 1e-5f);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    GameObject* go = GameObject::Create("unit");
    Tween paused = Tweens::Scale(go->transform(), 2.0f, 1.0f).Pause();
    int calls = 0;
    // Both callbacks feed one counter, so a final 0 proves that neither completion nor kill was
    // reported for the lost target.
    Tween move = Tweens::Move(go->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    // The sequence itself has no target. Only its nested punch depends on the object, so the 1 s
    // timeline can still run to its end.
    Sequence s = Sequence::Create();
    s.Append(Tweens::PunchScale(go->transform(), {1, 1, 0}, 0.5f)).AppendInterval(0.5f);
    World::Step(0.25);
    Destroy(go);
    World::Step(0.25);  // the destroy takes effect at the end of this frame
    World::Step(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(paused.IsActive());  // a paused tween goes with its target too
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.IsActive());  // the sequence ran on; its nested tween no longer touched the object
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Creating a tween on a dead transform gives an inactive handle.
    EXPECT_FALSE(Tweens::Scale(nullptr, 2.0f, 1.0f).IsActive());
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteTheirOwnTween) {
    // OnUpdate killing its own tween.
    float v1 = 0.0f;
    int kills = 0;
    // Declared before the assignment because the OnUpdate lambda captures the handle by reference
    // and reads it only when called, after t1 has been filled in.
    Tween t1;
    t1 = Tweens::To([&] { return v1; }, [&](float v) { v1 = v; }, 1.0f, 1.0f)
             .SetEase(Ease::Linear)
             .OnUpdate([&] { if (v1 >= 0.5f) t1.Kill(); })
             .OnKill([&] { ++kills; });
    // OnComplete completing and killing itself, and starting a follow-up tween.
    float v2 = 0.0f, v3 = 0.0f;
    int completes = 0;
    Tween t2;
    // Completes on the fourth step. Finishing or killing the tween from inside its own completion
    // must not call OnComplete again, or completes would exceed 1 and extra follow-ups would
    // start.
    t2 = Tweens::To([&] { return v2; }, [&](float v) { v2 = v; }, 1.0f, 0.5f).OnComplete([&] {
        ++completes;
        t2.Complete();
        t2.Kill(true);
        Tweens::To([&] { return v3; }, [&](float v) { v3 = v; }, 1.0f, 0.25f);
    });
    // A sequence killed by its own callback stops at once.
    float v4 = 0.0f;
    Sequence s = Sequence::Create();
    // The callback sits at time 0, so the kill happens before the appended tween is reached and v4
    // stays 0.
    s.AppendCallback([&] { s.Kill(); }).Append(Tweens::To([&] { return v4; }, [&](float v) { v4 = v; }, 1.0f, 0.25f));

    // One second in all. t1 reaches 0.5 on the fourth step and freezes there; the follow-up
    // started at 0.5 s has ample time for its 0.25 s.
    World::StepFrames(8, 0.125);
    EXPECT_FLOAT_EQ(v1, 0.5f);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(v2, 1.0f);
    EXPECT_FLOAT_EQ(v3, 1.0f);  // started in the callback, ran from the next step
    EXPECT_FLOAT_EQ(v4, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, FromPunchAndJump) {
    GameObject* go = GameObject::Create("x");
    Transform* t = go->transform();
    t->SetLocalScale({2, 2, 2});
    // From() reverses the direction: the given 0.5 becomes the start and the current scale 2 the
    // end. Half way is 0.5 + 1.5 * 0.5 = 1.25.
    Tweens::Scale(t, 0.5f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(t->localScale(), Vector3(0.5f, 0.5f, 0.5f));  // shown at once
    World::Step(0.5);
    EXPECT_NEAR(t->localScale().x, 1.25f, 1e-5f);
    World::Step(0.5);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));

    t->SetLocalPosition({1, 1, 0});
    // A punch is an offset that returns to where it began. At t = 0.25 it stands at 1 + 3 * 0.75 =
    // 3.25 and at the end back at 1.
    Tween punch = Tweens::PunchPosition(t, {0, 3, 0}, 1.0f, 1, 1.0f);
    World::Step(0.25);  // a quarter of the single oscillation: the peak, damped by 1 - t
    EXPECT_NEAR(t->localPosition().y, 1.0f + 3.0f * 0.75f, 1e-4f);
    World::Step(0.75);
    EXPECT_EQ(t->localPosition(), Vector3(1, 1, 0));
    EXPECT_FALSE(punch.IsActive());

    t->SetLocalPosition({0, 0, 0});
    // The jump height is added to the straight path and peaks half way, so x is 5 while y is 4,
    // and y is back at 0 on landing.
    Tweens::JumpLocal(t, {10, 0, 0}, 4.0f, 1, 1.0f).SetEase(Ease::Linear);
    World::Step(0.5);
    EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(t->localPosition().y, 4.0f, 1e-5f);
    World::Step(0.5);
    EXPECT_EQ(t->localPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, ResetDropsTweensWithoutCallbacks) {
    int calls = 0;
    float v = 0.0f;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnKill([&] { ++calls; });
    // Unlike Kill, which reports through OnKill, a world reset discards the tween without a call,
    // and the later step must leave v alone.
    World::Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, 0);
    World::Step(1.0);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

}  // namespace
