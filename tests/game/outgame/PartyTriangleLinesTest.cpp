/*
 * Checks the three lines that link the party slots: their default look, their end points, the
 * pulsing width, the plain white mode and the layer they are put on. The fixture makes a main
 * camera, a canvas with three anchors and the view that draws between them. After a change to the
 * anchors or the pulse a frame has to be stepped before the lines are read, because the view
 * applies it as frames run. The layer test changes the global layer names and puts them back
 * before it checks anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/outgame/visual/OutGamePartyLinkTriangleLinesView.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;
using Game::OutGame::Visual::OutGamePartyLinkTriangleLinesView;

namespace {

class PartyTriangleLinesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        driver = std::make_unique<TestDriver>(1080, 1920);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
        // The loop gives the points (-300, 0), (0, 200) and (300, 0): a triangle with the middle
        // anchor at the top, so no two anchors share a position.
        for (int i = 0; i < 3; ++i) anchors[i] = UiFactory::CreateRect("Slot" + std::to_string(i), canvas->transform(), {100, 100},
                                                                      {-300.0f + 300.0f * i, i == 1 ? 200.0f : 0.0f});
        view = GameObject::Create("Triangle")->AddComponent<OutGamePartyLinkTriangleLinesView>();
        view->SetAnchors(anchors[0], anchors[1], anchors[2]);
    }
    void TearDown() override {
        driver.reset();
        WorldTest::TearDown();
    }
    std::unique_ptr<TestDriver> driver;
    RectTransform* anchors[3] = {};
    OutGamePartyLinkTriangleLinesView* view = nullptr;
};

TEST_F(PartyTriangleLinesTest, ThreeEdgesJoinTheAnchorsWithTheDefaults) {
    // The first frame places the lines; their positions are read further down.
    driver->StepFrames(1);
    for (int k = 0; k < 3; ++k) {
        LineRenderer* line = view->EdgeLine(k);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->gameObject()->name, OutGamePartyLinkTriangleLinesView::EdgeObjectNames[static_cast<size_t>(k)]);
        // Edges 0, 1 and 2 get the orders -5, -4 and -3, so the order in which they overlap is
        // fixed.
        EXPECT_EQ(line->sortingOrder, -5 + k);
        EXPECT_FLOAT_EQ(line->widthMultiplier, 3.0f);
        EXPECT_TRUE(line->enabled());
        const Color start = line->startColor(), end = line->endColor();
        EXPECT_NEAR(start.r, 0.35f, 1e-5f);
        EXPECT_NEAR(end.g, 0.52f, 1e-5f);
        EXPECT_NEAR(end.a, 0.92f, 1e-5f);
        // The line defaults: on the "UI" object layer and sorting layer, world space, two points,
        // round ends and corners, no shadows and no motion vectors.
        EXPECT_EQ(line->gameObject()->layer, Layers::NameToLayer("UI"));
        EXPECT_EQ(line->sortingLayerName(), "UI");
        EXPECT_TRUE(line->useWorldSpace);
        EXPECT_FALSE(line->loop);
        EXPECT_EQ(line->positionCount(), 2);
        EXPECT_EQ(line->numCapVertices, 90);
        EXPECT_EQ(line->numCornerVertices, 90);
        EXPECT_EQ(line->shadowCastingMode, ShadowCastingMode::Off);
        EXPECT_FALSE(line->receiveShadows);
        EXPECT_EQ(line->motionVectorGenerationMode, MotionVectorGenerationMode::ForceNoMotion);
    }
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    // Edge k ends where edge k + 1 starts, and the last closes the triangle.
    for (int k = 0; k < 3; ++k) {
        const Vector3 end = view->EdgeLine(k)->GetPosition(1), next = view->EdgeLine((k + 1) % 3)->GetPosition(0);
        EXPECT_NEAR(end.x, next.x, 1e-4f);
        EXPECT_NEAR(end.y, next.y, 1e-4f);
    }
    EXPECT_GT(view->EdgeLine(0)->GetPosition(1).y, view->EdgeLine(0)->GetPosition(0).y);  // B above A

    view->SetAnchors(anchors[0], nullptr, anchors[2]);  // a missing anchor hides every edge
    driver->StepFrames(1);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(view->EdgeLine(k)->enabled());
    // The lines were only disabled, not destroyed, so giving all three anchors again brings them
    // back on the next frame.
    view->SetAnchors(anchors[0], anchors[1], anchors[2]);
    driver->StepFrames(1);
    EXPECT_TRUE(view->EdgeLine(2)->enabled());
}

TEST_F(PartyTriangleLinesTest, PulseBreathesWithinItsWobbleAndWhiteModeIsPlain) {
    view->_enablePulse = true;
    // The start values lie outside the expected range on the wrong side, so the first frame
    // replaces both.
    float low = 10.0f, high = 0.0f;
    // The run must be long enough to pass both the narrowest and the widest point of the pulse.
    for (int frame = 0; frame < 120; ++frame) {
        driver->StepFrames(1);
        low = std::min(low, view->EdgeLine(0)->widthMultiplier);
        high = std::max(high, view->EdgeLine(0)->widthMultiplier);
    }
    // The limits are 12 percent either side of the default width: 3.0 x 0.88 = 2.64 and 3.0 x 1.12
    // = 3.36. The tolerance is there because frames sample the pulse only at single moments and
    // may miss its exact peak.
    EXPECT_NEAR(low, 2.64f, 0.02f);
    EXPECT_NEAR(high, 3.36f, 0.02f);

    // With the pulse off, the width must return to exactly 3.0, which the last line checks.
    view->_enablePulse = false;
    view->_useDirectionalVertexColors = false;
    view->SetAllEdgeVertexColors(Color::White(), Color::White(), Color::White(), Color::White(), Color::White(), Color::White());
    view->_useDirectionalVertexColors = true;  // the colour mode was applied while off: plain white
    driver->StepFrames(1);
    EXPECT_FLOAT_EQ(view->EdgeLine(1)->startColor().a, 1.0f);
    EXPECT_FLOAT_EQ(view->EdgeLine(1)->widthMultiplier, 3.0f);
}

// A project without a "UI" layer leaves the line objects on their own layer; the name is looked
// up again once the layer names change.
TEST_F(PartyTriangleLinesTest, WithoutAUiLayerTheLinesKeepTheirOwnLayer) {
    const int uiLayer = Layers::NameToLayer("UI");
    ASSERT_GE(uiLayer, 0);
    // From here no layer is called "UI", so the view made next finds none. The one after it is
    // made while layer 7 has the name.
    Layers::SetLayerName(uiLayer, "");
    auto* plain = GameObject::Create("PlainTriangle")->AddComponent<OutGamePartyLinkTriangleLinesView>();
    Layers::SetLayerName(7, "UI");
    auto* moved = GameObject::Create("MovedTriangle")->AddComponent<OutGamePartyLinkTriangleLinesView>();
    // The names are global, so they are restored before the first ASSERT: a failure below can't
    // leave them changed for other tests.
    Layers::ResetToBuiltIn();
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(plain->EdgeLine(k), nullptr);
        // The layers are still 0 and 7 after the reset, so they were settled before the names
        // changed back and are not looked up again for existing lines.
        EXPECT_EQ(plain->EdgeLine(k)->gameObject()->layer, 0);
        EXPECT_EQ(plain->EdgeLine(k)->numCapVertices, 90);
        EXPECT_EQ(moved->EdgeLine(k)->gameObject()->layer, 7);
    }
    // A new lookup gives the built-in layer again, not the 7 found in between.
    EXPECT_EQ(OutGamePartyLinkTriangleLinesView::ResolveUiLayerId(), uiLayer);
}

}  // namespace
