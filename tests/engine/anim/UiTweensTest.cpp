/*
 * Runs UI tweens on anchored position, image colour and group alpha, alone and inside sequences.
 * Each test creates an image through UiFactory, starts tweens on its RectTransform, Image or
 * CanvasGroup, steps the world and reads the fields back. The second test also covers real-time
 * playback and the loss of the icon in mid-flight.
 */
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;

namespace {

class UiTweensTest : public WorldTest {};

TEST_F(UiTweensTest, AnchoredMoveJumpColourAndFades) {
    Image* image = UiFactory::CreateImage("Coin", nullptr, Color(1, 0, 0, 1));
    RectTransform* rect = image->rectTransform();
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    rect->SetAnchoredPosition({0, 0});

    UiTweens::AnchorPos(rect, {100, 40}, 1.0f).SetEase(Ease::Linear);
    UiTweens::Color(image, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    // Runs from alpha 1 down to 0, so InQuad at half time has covered 0.25 of the way and leaves
    // 0.75.
    UiTweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::InQuad);
    World::Step(0.5);
    EXPECT_NEAR(rect->anchoredPosition().x, 50.0f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().y, 20.0f, 1e-4f);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(image->color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(group->alpha, 0.75f, 1e-5f);
    // Each tween is filed under the component it changes, so three separate lookups on one object
    // succeed.
    EXPECT_TRUE(Tweens::IsTweening(rect));
    EXPECT_TRUE(Tweens::IsTweening(image));
    EXPECT_TRUE(Tweens::IsTweening(group));
    World::Step(0.5);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 40));
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    // A fade changes alpha only; the jump arcs over the straight path.
    image->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    UiTweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Starts at (100, 40), where the earlier move ended. Half way, x is 150 and y is 40 plus the
    // full height of 30.
    UiTweens::JumpAnchorPos(rect, {200, 40}, 30.0f, 1, 1.0f).SetEase(Ease::Linear);
    World::Step(0.5);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_NEAR(rect->anchoredPosition().x, 150.0f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().y, 70.0f, 1e-4f);
}

TEST_F(UiTweensTest, LootStyleSequenceOnRealTimeAndDestroyedIcon) {
    Image* icon = UiFactory::CreateImage("Icon", nullptr, Color::White());
    RectTransform* rect = icon->rectTransform();
    int arrived = 0;
    Sequence s = Sequence::Create();
    s.SetUnscaledTime(true);
    s.AppendInterval(0.25f)
        .Append(UiTweens::JumpAnchorPos(rect, {10, 0}, 50.0f, 1, 0.25f).SetEase(Ease::OutQuad))
        .Append(UiTweens::AnchorPos(rect, {300, 500}, 0.5f).SetEase(Ease::InQuad))
        .OnComplete([&] { ++arrived; });
    Time::SetTimeScale(2.0f);  // the battle speed does not change the flight
    // The timeline lasts 0.25 + 0.25 + 0.5 = 1 s. The 61st frame is a margin, because sixty
    // additions of 1/60 may fall just short of 1.
    World::StepFrames(61, 1.0 / 60.0);  // 1 s of real time
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(300, 500));

    // An icon destroyed in flight stops its tweens silently; the sequence's own callback still runs.
    rect->SetAnchoredPosition({0, 0});
    Tween fade = UiTweens::Fade(icon, 0.0f, 1.0f);
    Sequence flight = Sequence::Create();
    flight.Append(UiTweens::AnchorPos(rect, {100, 100}, 1.0f)).OnComplete([&] { ++arrived; });
    // The time scale is still 2 and this flight uses scaled time, so the step covers 0.5 s and
    // leaves the icon half way.
    World::Step(0.25);
    // Taken while the component is alive; after the destroy the raw rect pointer must not be used,
    // so the last check goes through this reference.
    const Ref<RectTransform> gone(rect);
    Destroy(icon->gameObject());
    World::StepFrames(4, 0.25);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(arrived, 2);
    EXPECT_FALSE(UiTweens::AnchorPos(gone.get(), {1, 1}, 1.0f).IsActive());
}

}  // namespace
