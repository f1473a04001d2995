/*
 * Checks UI code that depends on the shape of the screen: a hexagonal grid layout, the wide-screen
 * test with its change event, and a panel that keeps to the safe area. The fixture resets the
 * static world, screen and aspect monitor around each test, so a size set in one does not leak
 * into the next. Layout tests build a grid, force a rebuild and compare cell corners; the others
 * set the screen first and then step the world or build the component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/uikit/HexagonalUI.h"
#include "game/uikit/SafeArea.h"
#include "game/uikit/ScreenAspectMonitor.h"
#include "game/uikit/ScreenAspectUtil.h"

using namespace engine;
using namespace DRUV_UI;

namespace {

class ScreenShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        World::Reset();
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        ScreenAspectMonitor::ResetForTests();
    }
    void TearDown() override {
        World::Reset();
        Screen::Reset();
        ScreenAspectMonitor::ResetForTests();
        Log::SetConsoleEnabled(true);
    }
    HexagonalUI* MakeGrid(int children, Vector2 size = {1000, 1000}) {
        GameObject* root = RectTransform::CreateObject("Grid");
        auto* rt = dynamic_cast<RectTransform*>(root->transform());
        rt->SetSizeDelta(size);
        for (int i = 0; i < children; ++i) RectTransform::CreateObject("Cell" + std::to_string(i), root->transform());
        return root->AddComponent<HexagonalUI>();
    }
    // Top-left corner of each child, in the layout's coordinates (x right, y down).
    static std::vector<Vector2> Corners(HexagonalUI* grid) {
        // Lays the cells out at once, so no world step is needed before they are read. The tests
        // compare differences between corners, so the origin cancels out.
        LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
        std::vector<Vector2> out;
        for (Transform* t : grid->transform()->children()) {
            auto* rt = dynamic_cast<RectTransform*>(t);
            const Vector2 ap = rt->anchoredPosition();
            const Vector2 sd = rt->sizeDelta();
            // Anchored positions grow upwards and refer to the pivot, so the top edge is found
            // first and then negated: a cell 100 high with pivot 0.5 and y = -50 has its top at
            // -50 + 50 = 0.
            out.push_back({ap.x - sd.x * rt->pivot().x, -(ap.y + sd.y * (1.0f - rt->pivot().y))});
        }
        return out;
    }
};

TEST_F(ScreenShapeTest, AlternatingRowsShiftTheShortLine) {
    HexagonalUI* grid = MakeGrid(7);
    const auto cells = Corners(grid);
    // With spacing 20 and cells of 100 the pitch is 95 across and 120 down. Lines hold 3, then 4
    // cells, so 7 cells fill two lines and an eighth opens a third.
    const float a = 20 + 0.75f * 100, b = 20 + 100;
    EXPECT_EQ(grid->LineCount(), 2);
    EXPECT_EQ(grid->LineCount(8), 3);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_NEAR(cells[1].x - cells[0].x, a, 1e-3);
    EXPECT_NEAR(cells[3].x - cells[0].x, -a / 2, 1e-3);  // the 3-cell line is shifted by half a pitch
    EXPECT_NEAR(cells[3].y - cells[0].y, b, 1e-3);
    // The diagonal to a cell of the next line: sqrt(47.5^2 + 120^2).
    EXPECT_NEAR(grid->GetPrimaryNeighborPitch(), 129.06f, 0.01f);
}

TEST_F(ScreenShapeTest, NonAlternatingRowsZigzagAndCarryHalfPitch) {
    HexagonalUI* grid = MakeGrid(6);
    grid->SetAlternateRowLength(false);
    const auto cells = Corners(grid);
    const float b = 120;
    EXPECT_NEAR(cells[0].y - cells[1].y, b / 2, 1e-3);
    EXPECT_NEAR(cells[2].y - cells[1].y, b / 2, 1e-3);
    // Two lines take 2 * 120 less one spacing, 220, and the zigzag adds half a pitch, 60, for 280.
    EXPECT_NEAR(grid->ContentHeight(2), 2 * b - 20 + b / 2, 1e-3);
}

TEST_F(ScreenShapeTest, ConstraintAndRadiusBounds) {
    HexagonalUI* grid = MakeGrid(3);
    grid->SetConstraintCount(-4);
    EXPECT_EQ(grid->ConstraintCount(), 1);
    grid->SetWideAspectConstraintDelta(-5);
    Screen::SetSize(1300, 1920);  // wide
    // The count of 1 plus the wide delta of -5 would be -4; it is clamped so that one column
    // remains.
    EXPECT_EQ(grid->EffectiveConstraintCount(), 1);
    grid->ResolveEffectiveCircumradius();
    EXPECT_FLOAT_EQ(grid->EffectiveCircumradius(), 50.0f);  // no cell control: the configured radius
    grid->SetControlCellWidth(true);
    grid->SetMaxCircumradius(60);
    grid->ResolveEffectiveCircumradius();
    EXPECT_FLOAT_EQ(grid->EffectiveCircumradius(), 60.0f);
    grid->rectTransform()->SetSizeDelta({10, 10});  // narrower than the spacing
    // No positive radius fits this width, so the lower bound of 8 decides.
    grid->ResolveEffectiveCircumradius();
    EXPECT_FLOAT_EQ(grid->EffectiveCircumradius(), 8.0f);
}

TEST_F(ScreenShapeTest, WideBandAndAspectEvents) {
    EXPECT_TRUE(ScreenAspectUtil::IsWide(0.65f, 0.65f));
    EXPECT_TRUE(ScreenAspectUtil::DidWideBandChange(0.64f, 0.65f, 0.65f));
    EXPECT_FALSE(ScreenAspectUtil::DidWideBandChange(0.7f, 0.9f, 0.65f));
    Screen::SetSize(0, 0);
    // A zero-sized screen has no ratio, so 9:16 is returned instead of dividing by zero.
    EXPECT_FLOAT_EQ(ScreenAspectUtil::GetWidthOverHeight(), 0.5625f);
    Screen::SetSize(1080, 1920);

    std::vector<std::pair<float, float>> changes;
    ScreenAspectMonitor::OnAspectChanged().Add([&](float p, float n) { changes.push_back({p, n}); });
    ScreenAspectMonitor::EnsureInitialized();
    World::Step(1.0 / 60);
    EXPECT_TRUE(changes.empty());  // the first sample raises nothing
    HexagonalUI* grid = MakeGrid(5);
    World::Step(1.0 / 60);
    EXPECT_EQ(grid->EffectiveConstraintCount(), 3);
    Screen::SetSize(1300, 1920);
    World::Step(1.0 / 60);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].second, 1300.0f / 1920.0f, 1e-5);
    EXPECT_EQ(grid->EffectiveConstraintCount(), 2);
    // The handler captures a local by reference and the event is static, so it must be removed
    // before the local goes away.
    ScreenAspectMonitor::OnAspectChanged().Clear();
}

TEST_F(ScreenShapeTest, SafeAreaAnchorsAndInsets) {
    Screen::SetSize(1080, 2400);
    Screen::SetSafeArea({0, 100, 1080, 2200});
    GameObject* parent = RectTransform::CreateObject("Canvas");
    dynamic_cast<RectTransform*>(parent->transform())->SetSizeDelta({1080, 2400});
    GameObject* panel = RectTransform::CreateObject("Panel", parent->transform());
    float top = -1, bottom = -1;
    SafeArea* safe = nullptr;
    {
        // The listeners must be in place before the component first applies the safe area, which
        // happens when the scope closes; no world step follows.
        World::BuildScope scope;
        safe = panel->AddComponent<SafeArea>();
        safe->onSafeAreaTop.Add([&](float v) { top = v; });
        safe->onSafeAreaBottom.Add([&](float v) { bottom = v; });
    }
    auto* rt = dynamic_cast<RectTransform*>(panel->transform());
    // The anchors are fractions of the screen height: 100 / 2400 and (100 + 2200) / 2400.
    EXPECT_NEAR(rt->anchorMin().y, 0.041667f, 1e-5);
    EXPECT_NEAR(rt->anchorMax().y, 0.958333f, 1e-5);
    EXPECT_FLOAT_EQ(top, 100);
    EXPECT_FLOAT_EQ(bottom, 100);
    safe->ConformTop = false;
    safe->Refresh(true);
    EXPECT_FLOAT_EQ(rt->anchorMax().y, 1.0f);
}

}  // namespace
