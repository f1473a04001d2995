#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/view/SoulBoardPanel.h"
#include "game/soulboard/view/SoulBoardPanelRegistry.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "tests/game/soulboard/EditPhaseFixture.h"

using namespace Game::InGame::SoulBoard;

namespace {

class SoulBoardPanelTest : public EditPhaseFixture {
protected:
    // Places the strip's souls next to occupied sockets, then links every adjacent pair it can;
    // returns how many links were made.
    int LinkNeighbours() {
        SoulBoardGrid* grid = screen_.runtime->Grid();
        SoulBoardSession* session = screen_.runtime->Session().get();
        while (!session->EditDisplaySoulStringIds().empty()) {
            const std::string soul = session->EditDisplaySoulStringIds().front();
            bool placed = false;
            for (int s = 0; s < grid->SocketCount() && !placed; ++s)
                for (int o = 0; o < grid->SocketCount() && !placed; ++o)
                    if (grid->IsSocketOccupied(o) && grid->AreSocketsAdjacentForLink(s, o) && grid->CanAcceptSoulPlacement(s))
                        placed = session->TryPlaceFromEditDisplay(s, soul, 0);
            if (!placed) break;
        }
        int made = 0;
        for (int a = 0; a < grid->SocketCount(); ++a)
            for (int b = 0; b < grid->SocketCount(); ++b)
                if (grid->EvaluateOutgoingLinkPreview(a, b) == SoulBoardOutgoingLinkPreviewKind::CanConnect &&
                    screen_.runtime->Session()->TryToggleOutgoingLink(a, b))
                    ++made;
        return made;
    }
    int StoredLinks() const {
        SoulBoardGrid* grid = screen_.runtime->Grid();
        int n = 0;
        for (int a = 0; a < grid->SocketCount(); ++a) n += grid->GetStoredOutgoingLinkCount(a);
        return n;
    }
};

// Crossing the wide band (width over height 0.65) in either direction clears every link.
TEST_F(SoulBoardPanelTest, AspectBandChangeClearsLinks) {
    struct Case {
        float previous;
        float next;
        bool cleared;
    };
    const Case cases[] = {{0.56f, 0.75f, true}, {0.75f, 0.56f, true}, {0.56f, 0.60f, false}, {0.70f, 0.80f, false}, {0.64f, 0.65f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.next);
        screen_.runtime->Session()->ClearAllOutgoingLinks();
        ASSERT_GT(LinkNeighbours(), 0);
        const int before = StoredLinks();
        screen_.panel->HandleAspectChanged(c.previous, c.next);
        EXPECT_EQ(StoredLinks(), c.cleared ? 0 : before);
    }
    screen_.panel->_clearLinksOnWideAspectBandChange = false;
    screen_.runtime->Session()->ClearAllOutgoingLinks();
    ASSERT_GT(LinkNeighbours(), 0);
    const int before = StoredLinks();
    screen_.panel->HandleAspectChanged(0.56f, 0.75f);
    EXPECT_EQ(StoredLinks(), before);
}

// The last enabled panel is primary; a disabled primary leaves none until one is looked up.
TEST_F(SoulBoardPanelTest, PrimaryPanelRegistry) {
    EXPECT_EQ(SoulBoardPanelRegistry::PrimaryPanel(), screen_.panel.get());
    engine::GameObject* second = engine::GameObject::Create("SecondPanel");
    auto* other = second->AddComponent<SoulBoardPanel>();
    EXPECT_EQ(SoulBoardPanelRegistry::PrimaryPanel(), other);
    second->SetActive(false);
    EXPECT_EQ(SoulBoardPanelRegistry::PrimaryPanel(), nullptr);
    SoulBoardPanel* resolved = SoulBoardPanelRegistry::ResolvePrimaryPanel();
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(SoulBoardPanelRegistry::PrimaryPanel(), resolved);

    // A destroyed primary reads as absent; the lookup then finds a live one.
    engine::GameObject* third = engine::GameObject::Create("ThirdPanel");
    auto* doomed = third->AddComponent<SoulBoardPanel>();
    ASSERT_EQ(SoulBoardPanelRegistry::PrimaryPanel(), doomed);
    engine::Destroy(third);
    driver().StepFrames(1);
    EXPECT_EQ(SoulBoardPanelRegistry::PrimaryPanel(), nullptr);
    SoulBoardPanel* live = SoulBoardPanelRegistry::ResolvePrimaryPanel();
    ASSERT_NE(live, nullptr);
    EXPECT_NE(live->gameObject(), third);
}

// Socket positions for the battle: a spawned slot answers, a socket without a view does not.
TEST_F(SoulBoardPanelTest, SocketWorldPositions) {
    engine::Vector3 position{1, 2, 3};
    EXPECT_FALSE(SoulBoardPanelRegistry::TryGetSocketWorldPosition(99, position));
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
    SoulBoardSlotView* view = nullptr;
    ASSERT_TRUE(screen_.panel->TryGetSlotView(0, view));
    EXPECT_FALSE(screen_.panel->TryGetSlotView(-1, view));
    // Without any camera there is no battle plane to project on.
    EXPECT_FALSE(SoulBoardPanelRegistry::TryGetSocketWorldPosition(0, position));
}

}  // namespace
