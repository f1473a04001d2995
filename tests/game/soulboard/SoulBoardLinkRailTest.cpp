/*
 * Checks how links between sockets become rails on screen, from one segment up to a whole board.
 * The segment tests lay a rail between two points and read back its size, angle, lane positions,
 * colours and moving band. The board test fills a grid, rebuilds the lines view from its active
 * links and slots, and checks which rails result and that segments are pooled. The last tests run
 * the rail's draw program directly on a quad and inspect the vertices it leaves in the batch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/run/SoulBoardEditScreenBuilder.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/view/SoulBoardLinkRailShader.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/soulboard/view/SoulBoardTopologyLinkLinesView.h"
#include "game/soulboard/view/SoulBoardTopologyLinkSegmentView.h"
#include "tests/engine/core/TestWorld.h"

using namespace Game::InGame::SoulBoard;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Gives each test a canvas with a 1000 by 1000 root and a rail material. The plain pointers refer
// to objects of the current world, so they must be filled again after a reset.
class LinkRailTest : public WorldTest {
protected:
    void SetUp() override {
        // The base set-up runs first, before the objects below are created in the world.
        WorldTest::SetUp();
        SoulBoardEditScreenBuilder::RegisterTemplates();
        canvas_ = engine::UiFactory::CreateCanvas("Canvas");
        root_ = engine::UiFactory::CreateRect("Root", canvas_->transform(), {1000, 1000});
        material_ = std::make_shared<engine::Material>(engine::Shader::Find(SoulBoardLinkRailShader::Name));
    }

    // Each segment gets the same index and base material; values that differ by lane are read
    // through LaneMaterial.
    SoulBoardTopologyLinkSegmentView* NewSegment() { return SoulBoardTopologyLinkSegmentView::Create(root_, 0, material_); }

    engine::Canvas* canvas_ = nullptr;
    RectTransform* root_ = nullptr;
    std::shared_ptr<engine::Material> material_;
};

// A segment between two points of the root: inset, minimum length, height, UV repeat.
TEST_F(LinkRailTest, SegmentLayoutTable) {
    // The expected values follow from a lane height of 3, a gap of 5, an inset of 18 at each end
    // and a tile of 24. The rail's length is the distance less 36, but only when the distance
    // exceeds 36: 40 leaves 4, while 30 stays 30. Two lanes and the gap make 3 + 5 + 3 = 11.
    struct Case {
        const char* name;
        float distance;
        bool dual;
        SoulBoardLinkRailUvMode mode;
        bool laid;
        float length;
        float height;
        // In Repeat mode this is the laid length over the tile length: 96 - 36 = 60, and 60 / 24 =
        // 2.5. A length of 10 would give about 0.42 and is raised to 1.
        float repeat;
    };
    const Case cases[] = {
        {"no inset at 30", 30.0f, false, SoulBoardLinkRailUvMode::Stretch, true, 30.0f, 3.0f, 1.0f},
        {"inset at 40", 40.0f, false, SoulBoardLinkRailUvMode::Stretch, true, 4.0f, 3.0f, 1.0f},
        {"same point", 0.0f, false, SoulBoardLinkRailUvMode::Stretch, false, 0.0f, 0.0f, 1.0f},
        {"dual height", 100.0f, true, SoulBoardLinkRailUvMode::Stretch, true, 64.0f, 11.0f, 1.0f},
        {"repeat 96 over tile 24", 96.0f, false, SoulBoardLinkRailUvMode::Repeat, true, 60.0f, 3.0f, 2.5f},
        {"repeat never below 1", 10.0f, false, SoulBoardLinkRailUvMode::Repeat, true, 10.0f, 3.0f, 1.0f},
        {"stretch ignores length", 300.0f, true, SoulBoardLinkRailUvMode::Stretch, true, 264.0f, 11.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoulBoardTopologyLinkSegmentView* segment = NewSegment();
        // Sizes, mapping and the single or dual form are set before the layout, which turns them
        // into the rail's height and repeat count.
        segment->ConfigureDimensions(3.0f, 5.0f, 0.16f);
        segment->ConfigureUvMapping(c.mode, 24.0f, nullptr);
        if (c.dual) {
            segment->ApplyBidirectionalLinkVisual(engine::Color::White(), engine::Color::Black(), true);
        } else {
            segment->ApplySingleLinkVisual(engine::Color::White(), engine::Color::Black(), true);
        }
        const Vector3 from = root_->TransformPoint({-50.0f, 20.0f, 0.0f});
        // Along a diagonal, so the rotation matters too.
        const float k = c.distance / std::sqrt(2.0f);
        const Vector3 to = root_->TransformPoint({-50.0f + k, 20.0f + k, 0.0f});
        // The last argument is the smallest distance that gets a rail. Equal ends fall below it,
        // so the call returns false and the segment is hidden.
        const bool laid = segment->TryApplyLayout(root_, from, to, 18.0f, 0.0001f);
        EXPECT_EQ(laid, c.laid);
        EXPECT_EQ(segment->gameObject()->activeSelf(), c.laid);
        // A refused layout has no size or position worth checking, so the expected zeros in that
        // row are never read.
        if (!c.laid) continue;
        auto* rect = static_cast<RectTransform*>(segment->transform());
        EXPECT_NEAR(rect->sizeDelta().x, c.length, 1e-3f);
        EXPECT_NEAR(rect->sizeDelta().y, c.height, 1e-4f);
        EXPECT_NEAR(rect->localEulerAngles().z, 45.0f, 1e-3f);
        // The inset shifts the start along the diagonal, so each axis gets 18 / sqrt(2), about
        // 12.73, and the rail starts at x = -37.27. At 36 or less the two insets would use up the
        // whole distance, so they are left out.
        const float inset = c.distance > 36.0f ? 18.0f / std::sqrt(2.0f) : 0.0f;
        EXPECT_NEAR(rect->anchoredPosition().x, -50.0f + inset, 1e-3f);
        EXPECT_NEAR(rect->anchoredPosition().y, 20.0f + inset, 1e-3f);
        EXPECT_FLOAT_EQ(segment->LaneMaterial(0)->GetFloat(SoulBoardTopologyLinkSegmentView::UvRepeatCountId()), c.repeat);
        // The repeat count is held per lane, so a dual rail has to carry it on both.
        if (c.dual) {
            EXPECT_FLOAT_EQ(segment->LaneMaterial(1)->GetFloat(SoulBoardTopologyLinkSegmentView::UvRepeatCountId()), c.repeat);
        }
    }
}

// Laid out again between the same ends, a segment records no change (nothing above it redraws);
// between new ends it turns and stretches to them.
TEST_F(LinkRailTest, SameEndsChangeNothingNewEndsMoveTheSegment) {
    SoulBoardTopologyLinkSegmentView* segment = NewSegment();
    auto* rect = static_cast<RectTransform*>(segment->transform());
    const Vector3 from = root_->TransformPoint({0.0f, 0.0f, 0.0f});
    const Vector3 up = root_->TransformPoint({0.0f, 100.0f, 0.0f});
    ASSERT_TRUE(segment->TryApplyLayout(root_, from, up, 0.0f, 0.0001f));
    // Taken after the first layout as the baseline: an equal stamp later means that nothing in the
    // segment's subtree was recorded as changed.
    const uint64_t laid = rect->subtreeStamp();
    const float upAngle = rect->localEulerAngles().z;
    EXPECT_NEAR(upAngle, 90.0f, 1e-4f);
    ASSERT_TRUE(segment->TryApplyLayout(root_, from, up, 0.0f, 0.0001f));
    EXPECT_EQ(rect->subtreeStamp(), laid);
    // Compared exactly, not within a tolerance, because a repeated layout must not even nudge the
    // angle.
    EXPECT_EQ(rect->localEulerAngles().z, upAngle);

    const Vector3 right = root_->TransformPoint({60.0f, 0.0f, 0.0f});
    ASSERT_TRUE(segment->TryApplyLayout(root_, from, right, 0.0f, 0.0001f));
    EXPECT_NE(rect->subtreeStamp(), laid);
    EXPECT_EQ(rect->localEulerAngles().z, 0.0f);
    EXPECT_NEAR(rect->sizeDelta().x, 60.0f, 1e-4f);
    // Pointing left gives a half turn and not a negative length; the angle alone carries the
    // direction.
    const Vector3 left = root_->TransformPoint({-60.0f, 0.0f, 0.0f});
    ASSERT_TRUE(segment->TryApplyLayout(root_, from, left, 0.0f, 0.0001f));
    EXPECT_NEAR(rect->localEulerAngles().z, 180.0f, 1e-4f);
}

// Lane placement across the strip and lane colours of single and dual rails.
TEST_F(LinkRailTest, LaneOffsetsAndColours) {
    SoulBoardTopologyLinkSegmentView* segment = NewSegment();
    segment->ConfigureDimensions(3.0f, 5.0f, 0.16f);
    const engine::Color a{1, 0, 0, 0.9f};
    const engine::Color b{0, 0, 1, 0.9f};
    // The lanes' centres lie half of lane height plus gap from the middle: (3 + 5) / 2 = 4, one up
    // and one down. Lane 1 starts from colour b, because it runs from the target back to the
    // source.
    segment->ApplyBidirectionalLinkVisual(a, b, true);
    auto* lane0 = segment->_primaryRail->rectTransform();
    auto* lane1 = segment->_secondaryRail->rectTransform();
    EXPECT_FLOAT_EQ(lane0->anchoredPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(lane1->anchoredPosition().y, -4.0f);
    EXPECT_FLOAT_EQ(lane0->sizeDelta().y, 3.0f);
    EXPECT_TRUE(segment->_secondaryRail->gameObject()->activeSelf());
    EXPECT_EQ(segment->LaneMaterial(0)->GetColor(SoulBoardTopologyLinkSegmentView::ColorFromId()).r, 1.0f);
    EXPECT_EQ(segment->LaneMaterial(1)->GetColor(SoulBoardTopologyLinkSegmentView::ColorFromId()).b, 1.0f);

    // Going back to a single rail must undo the dual state: lane 0 returns to the middle and lane
    // 1 is hidden.
    segment->ApplySingleLinkVisual(a, b, false);
    EXPECT_FLOAT_EQ(lane0->anchoredPosition().y, 0.0f);
    EXPECT_FALSE(segment->_secondaryRail->gameObject()->activeSelf());
    // With the last argument false the end colour is neither a nor b, since a has no blue and b
    // has no red. It turns plain, yet keeps the alpha of 0.9.
    const engine::Color plain = segment->LaneMaterial(0)->GetColor(SoulBoardTopologyLinkSegmentView::ColorToId());
    EXPECT_EQ(plain.r, 1.0f);
    EXPECT_EQ(plain.b, 1.0f);
    EXPECT_FLOAT_EQ(plain.a, 0.9f);
}

// The band moves forward on lane 0 and backward on lane 1; off, it neither shows nor moves.
TEST_F(LinkRailTest, FlowAdvancesAndStops) {
    SoulBoardTopologyLinkSegmentView* segment = NewSegment();
    segment->ApplyBidirectionalLinkVisual(engine::Color::White(), engine::Color::White(), true);
    // The phase moves by time times speed: 0.5 * 0.65 = 0.325. Lane 1 goes the other way and wraps
    // from -0.325 to 0.675.
    segment->AdvanceFlow(0.5f, 0.65f, 0.42f, true);
    EXPECT_NEAR(segment->FlowPhase(0), 0.325f, 1e-6f);
    EXPECT_NEAR(segment->FlowPhase(1), 0.675f, 1e-6f);
    EXPECT_FLOAT_EQ(segment->LaneMaterial(0)->GetFloat(SoulBoardTopologyLinkSegmentView::FlowStrengthId()), 0.42f);
    // This step is 1.3, more than a full turn. Lane 0 goes from 0.325 to 1.625 and wraps to 0.625;
    // lane 1 drops to -0.625 and must come back into the range from 0 up to but not including 1. A
    // plain fmod would keep the minus sign, hence the two range checks.
    segment->AdvanceFlow(2.0f, 0.65f, 0.42f, true);
    EXPECT_NEAR(segment->FlowPhase(0), 0.625f, 1e-5f);
    EXPECT_GE(segment->FlowPhase(1), 0.0f);
    EXPECT_LT(segment->FlowPhase(1), 1.0f);
    const float before = segment->FlowPhase(0);
    // Switched off, the phase is kept rather than reset, and a strength of 0 hides the band.
    segment->AdvanceFlow(0.5f, 0.65f, 0.42f, false);
    EXPECT_EQ(segment->FlowPhase(0), before);
    EXPECT_EQ(segment->LaneMaterial(0)->GetFloat(SoulBoardTopologyLinkSegmentView::FlowStrengthId()), 0.0f);
}

// The rails of a grid: two-way pairs merge into one dual rail drawn from the lower socket, a
// suppressed direction leaves a single rail, unseen slots give no rail.
TEST_F(LinkRailTest, RailsFromGridTable) {
    struct Link {
        int from;
        int to;
    };
    struct Rail {
        int from;
        int to;
        bool dual;
    };
    // The rails are listed in the order in which the view must report them. A suppressedSocket of
    // -1 suppresses nothing.
    struct Case {
        const char* name;
        std::vector<Link> links;
        int suppressedSocket;
        std::vector<Rail> rails;
    };
    // With socket 2 suppressed only 5->2 is active, so the single rail starts at 5. One-way links
    // keep their own direction, as 4->3 does; the lower socket comes first only for a merged pair.
    const std::vector<Case> cases = {
        {"two-way pair", {{2, 5}, {5, 2}}, -1, {{2, 5, true}}},
        {"pair listed from the higher socket", {{5, 2}, {2, 5}}, -1, {{2, 5, true}}},
        {"one direction suppressed", {{2, 5}, {5, 2}}, 2, {{5, 2, false}}},
        {"chain", {{0, 1}, {1, 2}, {4, 3}}, -1, {{0, 1, false}, {1, 2, false}, {4, 3, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts in a fresh world. SetUp must follow, so that the root used below belongs
        // to it and not to the world just reset.
        engine::World::Reset();
        SetUp();
        SoulBoardGrid grid(6, 6, nullptr);
        std::vector<engine::Ref<SoulBoardSlotView>> slots;
        for (int i = 0; i < 6; ++i) {
            // All six sockets are filled, since a link needs a soul at both ends.
            ASSERT_TRUE(grid.TryPlaceSoul(i, "Soul_0" + std::to_string(i + 1)));
            engine::GameObject* go = engine::RectTransform::CreateObject("Slot", root_);
            // Slots stand 150 apart and odd ones sit 120 higher, so slot 0 is at (-400, 0) and
            // slot 1 at (-250, 120). That is about 192 between neighbours, far more than any inset
            // could use up.
            static_cast<RectTransform*>(go->transform())->SetAnchoredPosition({i * 150.0f - 400.0f, (i % 2) * 120.0f});
            auto* view = go->AddComponent<SoulBoardSlotView>();
            view->InitializeFromPanel(i, nullptr);
            slots.emplace_back(view);
        }
        for (const Link& l : c.links) ASSERT_TRUE(grid.TrySetOutgoingLink(l.from, l.to));
        // Suppressed before the rebuild, because the view draws the links that are active at that
        // moment. The stored link remains in the grid.
        if (c.suppressedSocket >= 0) grid.SetOutgoingLinkActive(grid.GetSocket(c.suppressedSocket), false, 5.0f);
        engine::GameObject* linesObject = engine::RectTransform::CreateObject("Lines", root_);
        static_cast<RectTransform*>(linesObject->transform())->StretchToParent();
        auto* lines = linesObject->AddComponent<SoulBoardTopologyLinkLinesView>();
        lines->Rebuild(&grid, slots);
        ASSERT_EQ(lines->LinkCount(), static_cast<int>(c.rails.size()));
        for (size_t i = 0; i < c.rails.size(); ++i) {
            EXPECT_EQ(lines->LinkFromSocket(static_cast<int>(i)), c.rails[i].from);
            EXPECT_EQ(lines->LinkToSocket(static_cast<int>(i)), c.rails[i].to);
            EXPECT_EQ(lines->LinkIsBidirectional(static_cast<int>(i)), c.rails[i].dual);
            EXPECT_EQ(lines->Segment(static_cast<int>(i))->IsDualRail(), c.rails[i].dual);
            EXPECT_TRUE(lines->Segment(static_cast<int>(i))->gameObject()->activeSelf());
            EXPECT_FLOAT_EQ(lines->LinkColorAtFrom(static_cast<int>(i)).a, 0.9f);
        }
        // Rebuilding without links hides the pooled segments but keeps them.
        const int pooled = lines->PoolSize();
        grid.ClearAllOutgoingLinks();
        lines->Rebuild(&grid, slots);
        EXPECT_EQ(lines->LinkCount(), 0);
        EXPECT_EQ(lines->PoolSize(), pooled);
        for (int i = 0; i < pooled; ++i) EXPECT_FALSE(lines->Segment(i)->gameObject()->activeSelf());
    }
}

// The draw program cuts a lane into strips coloured from the start colour to the end colour,
// brightened around the band, and tiles the texture coordinates.
TEST_F(LinkRailTest, ShaderGradientBandAndTiles) {
    engine::Material material(engine::Shader::Find(SoulBoardLinkRailShader::Name));
    // Neither end colour contains green, so any green found later comes from the band.
    material.SetColor("_ColorFrom", {1, 0, 0, 1});
    material.SetColor("_ColorTo", {0, 0, 1, 1});
    // The band is centred halfway, at x = 50 on this lane, and with a width of 0.2 it stays clear
    // of both ends, which therefore show the pure end colours.
    material.SetFloat("_FlowPhase", 0.5f);
    material.SetFloat("_FlowStrength", 1.0f);
    material.SetFloat("_FlowBandWidth", 0.2f);
    material.SetFloat("_UvRepeatCount", 2.5f);
    engine::DrawBatch batch;
    // The corners run start, start, end, end. The first vertex therefore lies on the start edge
    // and the last one on the end edge, which the checks on front and back vertices depend on.
    const Vector2 quad[4] = {{0, 0}, {0, 10}, {100, 10}, {100, 0}};
    batch.AddQuad(quad, engine::Color::White());
    // The program is called directly and rewrites the batch in place. More than four vertices
    // afterwards shows that the quad was cut into strips.
    material.shader->program()(material, batch);
    ASSERT_GT(batch.vertices.size(), 4u);
    const engine::Vertex& first = batch.vertices.front();
    const engine::Vertex& last = batch.vertices[batch.vertices.size() - 1];
    EXPECT_FLOAT_EQ(first.color.r, 1.0f);
    EXPECT_FLOAT_EQ(first.color.b, 0.0f);
    EXPECT_FLOAT_EQ(last.position.x, 100.0f);
    EXPECT_FLOAT_EQ(last.color.b, 1.0f);
    float peak = 0.0f;
    float maxU = 0.0f;
    for (const engine::Vertex& v : batch.vertices) {
        if (std::fabs(v.position.x - 50.0f) < 1e-3f) peak = std::max(peak, v.color.g);
        // With 2.5 tiles over 100 units each tile is 40 long. The coordinate starts again in each
        // tile instead of running up to 2.5, so it must stay between 0 and 1 and reach 1 at the
        // end of a full tile.
        maxU = std::max(maxU, v.uv.x);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    EXPECT_FLOAT_EQ(peak, 1.0f);  // white at the band's centre
    // The last tile is half long: its end lies at u = 0.5.
    EXPECT_FLOAT_EQ(batch.vertices[batch.vertices.size() - 1].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(maxU, 1.0f);
}

// A lane whose quad runs its texture backwards (lane 1 of a dual rail, which carries the link
// back from the target) keeps every tile mirrored, so direction marks in the texture point its way.
TEST_F(LinkRailTest, MirroredLaneTilesRunBackwards) {
    SoulBoardTopologyLinkSegmentView* segment = NewSegment();
    EXPECT_FLOAT_EQ(segment->_primaryRail->uvRect.width, 1.0f);
    // The negative width is what turns the texture of lane 1 around; the two batches below imitate
    // both cases.
    EXPECT_FLOAT_EQ(segment->_secondaryRail->uvRect.width, -1.0f);
    engine::Material material(engine::Shader::Find(SoulBoardLinkRailShader::Name));
    material.SetFloat("_UvRepeatCount", 2.0f);
    const Vector2 quad[4] = {{0, 0}, {0, 10}, {100, 10}, {100, 0}};
    for (const bool mirrored : {false, true}) {
        engine::DrawBatch batch;
        // Swapping only the u values of the two corners mirrors the quad along the lane and leaves
        // v as it was.
        if (mirrored) batch.AddQuad(quad, engine::Color::White(), {1, 0}, {0, 1});
        else batch.AddQuad(quad, engine::Color::White(), {0, 0}, {1, 1});
        material.shader->program()(material, batch);
        ASSERT_GT(batch.vertices.size(), 4u);
        // Along the lane each tile's u runs 0 to 1, or 1 to 0 when mirrored.
        for (size_t q = 0; q + 3 < batch.vertices.size(); q += 4) {
            const float start = batch.vertices[q].uv.x, end = batch.vertices[q + 3].uv.x;
            if (mirrored) EXPECT_GT(start, end) << q;
            else EXPECT_LT(start, end) << q;
        }
        // The direction alone would not show where a tile begins: a mirrored lane has to start at
        // u = 1, an ordinary one at 0.
        EXPECT_FLOAT_EQ(batch.vertices.front().uv.x, mirrored ? 1.0f : 0.0f);
    }
}

}  // namespace
