/*
 * Runs the board's edit screen as a player would use it: the driver sends pointer presses, drags
 * and clicks, the edit host tracks the drafts and drags they start, the grid takes the resulting
 * changes, and the slot views, the soul strip and the link rails follow. Tests compare the model
 * with what is shown, mostly after stepping a few frames. The fixture's screen_ gives access to
 * all these parts, and sockets are chosen by their state, so no test depends on fixed socket
 * numbers. A second fixture adds a recording audio backend to tell which clip a gesture plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "game/uikit/UIButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/run/InGamePhaseController.h"
#include "game/soulboard/view/Ingame_OwnedSoulInventoryPopup.h"
#include "game/soulboard/view/InGameSoulBoardUIManager.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/view/SoulBoardInventoryDragGhostPresenter.h"
#include "game/soulboard/view/SoulBoardInventoryDragGhostView.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/view/SoulBoardPanel.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"
#include "game/soulboard/view/SoulBoardTopologyLinkLinesView.h"
#include "game/soulboard/view/SoulBoardTopologyLinkSegmentView.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"
#include "game/uikit/UiArt.h"
#include "game/soulboard/view/SoulInventoryBoardPanel.h"
#include "game/soulboard/view/SoulInventorySlotView.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "game/uikit/InGameSoundManager.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "tests/game/soulboard/EditPhaseFixture.h"

using namespace Game::InGame::SoulBoard;
using Game::InGame::InGamePhase;

namespace {

// Adds lookups and gestures to the edit phase fixture. They read the screen afresh on every call,
// because the strip's slots are rebuilt when souls move and a kept pointer could go stale.
class SoulBoardEditScreenTest : public EditPhaseFixture {
protected:
    SoulBoardGrid* Grid() const { return screen_.runtime->Grid(); }
    // The result is null if the panel sets no view for the index. SlotButton uses it unchecked, so
    // pass only sockets that the panel has built.
    SoulBoardSlotView* Slot(int socket) const {
        SoulBoardSlotView* view = nullptr;
        screen_.panel->TryGetSlotView(socket, view);
        return view;
    }
    engine::GameObject* SlotButton(int socket) const { return Slot(socket)->SlotButton()->gameObject(); }
    // Counts the slot views that exist, not the souls in the session, so tests can hold the two
    // against each other.
    int StripCount() const { return static_cast<int>(screen_.strip->SpawnedOwnedSoulSlots().size()); }
    SoulBoardTopologyLinkLinesView* Rails() const { return screen_.panel->_topologyLinkLines.get(); }

    // A party hero with an empty, unlocked neighbour.
    bool FindHeroAndOpenNeighbour(int& hero, int& open) const {
        // Takes the first hero by index that has such a neighbour, and its lowest fitting
        // neighbour; a hero with no room around it is passed over. On failure hero and open stay
        // as they were, so callers assert the result before using them.
        SoulBoardGrid* grid = Grid();
        for (int h = 0; h < grid->SocketCount(); ++h) {
            if (!SoulBoardOccupantHelper::IsHeroSoul(grid->GetOccupantSoulStringId(h))) continue;
            for (int e = 0; e < grid->SocketCount(); ++e) {
                if (e != h && grid->CanAcceptSoulPlacement(e) && grid->AreSocketsAdjacentForLink(h, e)) {
                    hero = h;
                    open = e;
                    return true;
                }
            }
        }
        return false;
    }

    // Drags a strip slot so that the ghost (120 px above the finger) ends over the socket.
    void DragStripSlotToSocket(int stripIndex, int socket) {
        engine::GameObject* stripSlot = screen_.strip->SpawnedOwnedSoulSlots()[stripIndex]->gameObject();
        const engine::Vector2 target = driver().ScreenCenterOf(SlotButton(socket));
        // Screen y grows upwards, so the finger has to end below the socket. For a socket centre
        // at y 900 it is released at 780, which puts the ghost at 900.
        driver().DragBetween(driver().ScreenCenterOf(stripSlot), target - engine::Vector2{0.0f, 120.0f});
        driver().StepFrames(2);
    }
};

TEST_F(SoulBoardEditScreenTest, ScreenIsBuiltFromTheRecord) {
    SoulBoardGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(screen_.panel->SpawnedSocketCount(), grid->SocketCount());
    for (int i = 0; i < grid->SocketCount(); ++i) {
        SoulBoardSlotView* view = Slot(i);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->SocketIndex(), i);
        EXPECT_EQ(view->_lockedSlotRoot->activeSelf(), grid->IsSocketLocked(i));
        const bool hero = SoulBoardOccupantHelper::IsHeroSoul(grid->GetOccupantSoulStringId(i));
        EXPECT_EQ(view->_heroSoulPortraitRoot->activeSelf(), hero);
        // Only an empty locked socket has a dead button; a locked one with an occupant would still
        // react.
        EXPECT_EQ(view->SlotButton()->interactable, grid->IsSocketOccupied(i) || !grid->IsSocketLocked(i));
    }
    EXPECT_EQ(StripCount(), static_cast<int>(screen_.runtime->Session()->EditDisplaySoulStringIds().size()));
    EXPECT_GT(StripCount(), 0);
    EXPECT_FALSE(screen_.strip->_guideTextRoot->activeSelf());
    // A grid refuses links while its adjacency cache is not ready, so the link gestures in the
    // other tests rest on this.
    EXPECT_TRUE(grid->LinkAdjacency() && grid->LinkAdjacency()->IsReady());
}

// A placed hero's portrait runs through the frames of its looping idle state; an empty socket
// shows no portrait and keeps its portrait player off.
TEST_F(SoulBoardEditScreenTest, HeroPortraitPlaysItsIdleFrames) {
    SoulBoardGrid* grid = Grid();
    int hero = -1;
    int empty = -1;
    // Finds the first hero and the first empty socket in one pass. A locked socket may be taken as
    // the empty one, since only its portrait matters here.
    for (int i = 0; i < grid->SocketCount(); ++i) {
        if (hero < 0 && SoulBoardOccupantHelper::IsHeroSoul(grid->GetOccupantSoulStringId(i))) hero = i;
        if (empty < 0 && !grid->IsSocketOccupied(i)) empty = i;
    }
    ASSERT_GE(hero, 0);
    ASSERT_GE(empty, 0);

    SoulBoardSlotView* heroView = Slot(hero);
    DRUV_Animation::SpriteSequenceDrawer* drawer = heroView->_heroSoulSequenceDrawer.get();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->gameObject(), heroView->_heroSoulIconImage->gameObject()->ParentObject());
    ASSERT_NE(drawer->LinkedAnimator(), nullptr);
    EXPECT_TRUE(drawer->LinkedAnimator()->enabled());
    EXPECT_TRUE(drawer->LinkedAnimator()->IsPlaying("Idle"));
    EXPECT_TRUE(heroView->_heroSoulIconImage->enabled());

    // Sprites shown frame by frame, consecutive repeats folded.
    const std::string prefix = engine::StringUtil::Trim(grid->GetOccupantSoulStringId(hero)) + "_idle_";
    // For Hero_01 the expected names are Hero_01_idle_00, Hero_01_idle_01 and so on. The sprite is
    // read before each frame step, and one held for several frames is stored once: 00, 00, 01, 01,
    // 00 becomes 00, 01, 00.
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_NE(heroView->_heroSoulIconImage->sprite(), nullptr);
        const std::string& name = heroView->_heroSoulIconImage->sprite()->name;
        if (shown.empty() || shown.back() != name) shown.push_back(name);
        driver().StepFrames(1);
    }
    // Besides proving that the picture changes, this guarantees the second element from which the
    // search for the returning first frame starts.
    ASSERT_GE(shown.size(), 8u);
    std::set<std::string> distinct(shown.begin(), shown.end());
    EXPECT_GE(distinct.size(), 4u);
    for (const std::string& name : distinct) EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    // The state loops: the first frame comes back after the others.
    EXPECT_NE(std::find(shown.begin() + 1, shown.end(), prefix + "00"), shown.end());

    SoulBoardSlotView* emptyView = Slot(empty);
    EXPECT_FALSE(emptyView->_heroSoulPortraitRoot->activeSelf());
    EXPECT_FALSE(emptyView->_heroSoulIconImage->enabled());
    EXPECT_EQ(emptyView->_heroSoulIconImage->sprite(), nullptr);
    // The drawer has to exist on an empty socket too; it is only switched off together with its
    // player.
    ASSERT_NE(emptyView->_heroSoulSequenceDrawer.get(), nullptr);
    EXPECT_FALSE(emptyView->_heroSoulSequenceDrawer->IsDrawingEnabled());
    EXPECT_FALSE(emptyView->_heroSoulSequenceDrawer->LinkedAnimator()->enabled());
}

// The two board buttons: the owned-soul list and the composition lock with its selected look.
TEST_F(SoulBoardEditScreenTest, BoardButtons) {
    ASSERT_TRUE(driver().Click(screen_.ownedSoulButton->gameObject()));
    driver().StepFrames(2);
    auto* popup = engine::World::FindFirstObjectByType<Game::InGame::Ingame_OwnedSoulInventoryPopup>();
    ASSERT_NE(popup, nullptr);
    // The popup is held against everything the player owns, not against the strip.
    EXPECT_EQ(popup->ShownSoulCount(), static_cast<int>(screen_.runtime->OwnedAbilitySoulStringIds()->size()));
    ASSERT_TRUE(driver().Click("CloseButton"));
    driver().StepSeconds(0.5);  // the hide animation
    // Closing deactivates the popup and does not destroy it, so the pointer found above can still
    // be used here.
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // The two clicks toggle one state, so the test needs an unlocked start. The runtime's lock and
    // the button's selected object are checked separately, because one could change without the
    // other.
    ASSERT_FALSE(screen_.runtime->IsBoardCompositionLocked());
    ASSERT_TRUE(driver().Click(screen_.lockButton->gameObject()));
    driver().StepFrames(2);
    EXPECT_TRUE(screen_.runtime->IsBoardCompositionLocked());
    EXPECT_TRUE(screen_.uiManager->IsLockButtonSelected());
    EXPECT_TRUE(screen_.lockButton->buttonSelected->activeSelf());
    driver().StepFrames(8);
    ASSERT_TRUE(driver().Click(screen_.lockButton->gameObject()));
    driver().StepFrames(2);
    EXPECT_FALSE(screen_.runtime->IsBoardCompositionLocked());
    EXPECT_FALSE(screen_.lockButton->buttonSelected->activeSelf());
}

// The whole edit script through real pointer input, checking the grid and the views each step.
TEST_F(SoulBoardEditScreenTest, EditScriptThroughThePointer) {
    SoulBoardGrid* grid = Grid();
    int hero = -1;
    int open = -1;
    ASSERT_TRUE(FindHeroAndOpenNeighbour(hero, open));
    const int stripBefore = StripCount();
    // Slot 0 of the strip, dragged below, stands for the first id of this list. The id is copied
    // because placing the soul changes the list.
    const std::string soul = screen_.runtime->Session()->EditDisplaySoulStringIds().front();

    // 1. Place a soul by dragging it from the strip; the strip rebuilds during its own end-drag.
    DragStripSlotToSocket(0, open);
    ASSERT_EQ(grid->GetOccupantSoulStringId(open), soul);
    EXPECT_EQ(StripCount(), stripBefore - 1);
    EXPECT_TRUE(Slot(open)->_soulImage->enabled());
    EXPECT_TRUE(Slot(open)->_soulActivationRoots.front()->activeSelf());
    // The preview mark, the tracking ghost and the dragged id are all state of the drag. The drop
    // has to clear each of them, or the next gesture would start with leftovers.
    EXPECT_FALSE(Slot(open)->_placementPreviewRoot->activeSelf());
    EXPECT_FALSE(screen_.ghost->GhostInstance()->IsDragTracking());
    EXPECT_TRUE(screen_.editHost->InventoryDragSoulStringId().empty());

    // 2. Link hero -> soul by dragging from the hero's slot onto the soul's slot.
    ASSERT_TRUE(driver().Drag(SlotButton(hero), SlotButton(open)));
    driver().StepFrames(2);
    ASSERT_TRUE(grid->HasStoredOutgoingLink(hero, open));
    // A drag stores its link on release, so unlike the first of two taps it leaves no draft open.
    EXPECT_EQ(screen_.editHost->LinkFromSocketIndex(), -1);
    ASSERT_EQ(Rails()->LinkCount(), 1);
    EXPECT_FALSE(Rails()->LinkIsBidirectional(0));
    {
        // The rail reads at phone size (the window halves the layout): a wide lane of repeated
        // chevrons pointing to the target, with a strong flowing band.
        const SoulBoardTopologyLinkSegmentView* segment = Rails()->Segment(0);
        ASSERT_NE(segment, nullptr);
        EXPECT_GE(segment->RailThickness(), 20.0f);
        EXPECT_EQ(segment->_primaryRail->texture, DRUV_UI::UiArt::RailChevronTile());
        // A repeat count above 1.5 means that the chevron tile recurs along the lane and is not
        // stretched over its whole length.
        EXPECT_GT(segment->LaneMaterial(0)->GetFloat(SoulBoardTopologyLinkSegmentView::UvRepeatCountId()), 1.5f);
        EXPECT_GE(Rails()->_flowStrength, 0.6f);
    }
    EXPECT_TRUE(Slot(open)->_linkedStateImage->enabled());  // depth 1 glow

    // 3. Link soul -> hero by two taps: the first opens a draft with a marker on the hero.
    ASSERT_TRUE(driver().Click(SlotButton(open)));
    driver().StepFrames(8);
    EXPECT_EQ(screen_.editHost->LinkFromSocketIndex(), open);
    EXPECT_TRUE(Slot(hero)->_linkPreviewRoot->activeSelf());
    // The draft starts at open, so the marker and the Can state belong to the hero: they show on a
    // possible target, not on the source.
    EXPECT_EQ(Slot(hero)->OtherAnimState(), SoulBoardSlotView::LinkOtherAnimState::Can);
    ASSERT_TRUE(driver().Click(SlotButton(hero)));
    driver().StepFrames(8);
    ASSERT_TRUE(grid->HasStoredOutgoingLink(open, hero));
    EXPECT_EQ(screen_.editHost->LinkFromSocketIndex(), -1);
    EXPECT_FALSE(Slot(hero)->_linkPreviewRoot->activeSelf());
    ASSERT_EQ(Rails()->LinkCount(), 1);  // the pair is one dual rail
    EXPECT_TRUE(Rails()->LinkIsBidirectional(0));
    // A dual rail has no single source and is listed under the lower index. With the hero on 4 and
    // the soul on 2 it reports 2.
    EXPECT_EQ(Rails()->LinkFromSocket(0), std::min(hero, open));

    // 4. Remove hero -> soul by two taps: the target shows the remove marker first.
    ASSERT_TRUE(driver().Click(SlotButton(hero)));
    driver().StepFrames(8);
    EXPECT_TRUE(Slot(open)->_linkRemovePreviewRoot->activeSelf());
    ASSERT_TRUE(driver().Click(SlotButton(open)));
    driver().StepFrames(8);
    // Only the direction that was tapped goes; the link back to the hero stays stored, and the
    // rail stays with it.
    EXPECT_FALSE(grid->HasStoredOutgoingLink(hero, open));
    EXPECT_TRUE(grid->HasStoredOutgoingLink(open, hero));
    ASSERT_EQ(Rails()->LinkCount(), 1);
    EXPECT_FALSE(Rails()->LinkIsBidirectional(0));
    // Now that the rail is single again, it has to name its real source, even where that is the
    // higher of the two indices.
    EXPECT_EQ(Rails()->LinkFromSocket(0), open);

    // 5. Recall the soul by dragging its slot onto the strip; its links go with it.
    engine::GameObject* stripArea = screen_.strip->OwnedSoulSlotContainer()->gameObject();
    // The soul and the hero are both released at this point, so the different outcome comes from
    // the occupant and not from the drop position.
    const engine::Vector2 stripEdge = driver().ScreenCenterOf(stripArea) + engine::Vector2{-460.0f, 0.0f};
    driver().DragBetween(driver().ScreenCenterOf(SlotButton(open)), stripEdge);
    driver().StepFrames(2);
    EXPECT_FALSE(grid->IsSocketOccupied(open));
    EXPECT_FALSE(grid->HasStoredOutgoingLink(open, hero));
    // The recalled soul goes back into the strip, which restores the count from before step 1.
    EXPECT_EQ(StripCount(), stripBefore);
    EXPECT_EQ(Rails()->LinkCount(), 0);
    EXPECT_FALSE(Slot(open)->_soulImage->enabled());
    EXPECT_EQ(screen_.editHost->BoardRecallDragFromSocketIndex(), -1);

    // A hero dragged onto the strip stays on the board.
    driver().DragBetween(driver().ScreenCenterOf(SlotButton(hero)), stripEdge);
    driver().StepFrames(2);
    EXPECT_TRUE(grid->IsSocketOccupied(hero));

    // 6. Press a hero: its tooltip opens; a press on empty screen space closes it and the draft.
    ASSERT_TRUE(driver().Click(SlotButton(hero)));
    driver().StepFrames(8);
    // One tap on a hero both opens the tooltip and starts a link draft, so the press on empty
    // space has two things to undo, along with the trigger's own record of an active tooltip.
    ASSERT_TRUE(screen_.soulTooltip->IsShown());
    EXPECT_TRUE(SoulBoardSoulTooltipPressTrigger::HasActiveTooltip());
    EXPECT_FALSE(screen_.soulTooltip->_titleText->GetText()->text().empty());
    EXPECT_FALSE(screen_.soulTooltip->_contentText->GetText()->text().empty());
    EXPECT_EQ(screen_.editHost->LinkFromSocketIndex(), hero);
    driver().ClickAt({540.0f, 1880.0f});
    driver().StepFrames(1);
    EXPECT_FALSE(screen_.soulTooltip->IsShown());
    EXPECT_FALSE(SoulBoardSoulTooltipPressTrigger::HasActiveTooltip());
    EXPECT_EQ(screen_.editHost->LinkFromSocketIndex(), -1);
}

// Tap sequences on the board: re-selection on an unlinkable soul, cancel on the source itself
// and on an empty socket.
TEST_F(SoulBoardEditScreenTest, LinkTapSequences) {
    SoulBoardGrid* grid = Grid();
    int a = -1;
    int far = -1;
    int empty = -1;
    // One pass finds all three sockets: a is the first occupied one, far the first later occupied
    // one that a cannot link to, and empty the first free unlocked one. The preview is evaluated
    // from a, so far can be sought only once a is set.
    for (int i = 0; i < grid->SocketCount(); ++i) {
        if (!grid->IsSocketOccupied(i)) {
            if (empty < 0 && !grid->IsSocketLocked(i)) empty = i;
            continue;
        }
        if (a < 0) {
            a = i;
        } else if (far < 0 && grid->EvaluateOutgoingLinkPreview(a, i) == SoulBoardOutgoingLinkPreviewKind::None) {
            far = i;
        }
    }
    ASSERT_GE(a, 0);
    ASSERT_GE(far, 0);
    ASSERT_GE(empty, 0);
    struct Case {
        const char* name;
        int second;
        int draftAfter;
    };
    // The last value is the source of the draft after the second tap, with -1 for no draft. Only
    // the unlinkable soul takes the draft over; the other two taps end it.
    const Case cases[] = {{"unlinkable soul takes the draft", far, far}, {"the source again cancels", a, -1}, {"an empty socket cancels", empty, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(driver().Click(SlotButton(a)));
        driver().StepFrames(8);
        ASSERT_EQ(screen_.editHost->LinkFromSocketIndex(), a);
        // Select on far announces what the first case confirms: a tap there moves the draft to it
        // and adds no link.
        EXPECT_EQ(Slot(far)->OtherAnimState(), SoulBoardSlotView::LinkOtherAnimState::Select);
        ASSERT_TRUE(driver().Click(SlotButton(c.second)));
        driver().StepFrames(8);
        EXPECT_EQ(screen_.editHost->LinkFromSocketIndex(), c.draftAfter);
        // However the second tap ends, a must gain no link. The check relies on a having none at
        // the start.
        EXPECT_EQ(grid->GetStoredOutgoingLinkCount(a), 0);
        // The first case leaves the draft on far. Without this cancel, the next case's tap on a
        // would be the second tap of that draft and not the first tap of a new one.
        screen_.editHost->CancelLinkDraft();
        driver().StepFrames(8);
        EXPECT_EQ(Slot(far)->OtherAnimState(), SoulBoardSlotView::LinkOtherAnimState::None);
    }
}

// Outside the Edit phase the same gestures change nothing, and an open draft is dropped.
TEST_F(SoulBoardEditScreenTest, GesturesOutsideEditDoNothing) {
    SoulBoardGrid* grid = Grid();
    int hero = -1;
    int open = -1;
    ASSERT_TRUE(FindHeroAndOpenNeighbour(hero, open));
    // The draft is opened while the phase is still Edit, so that the phase change has something to
    // drop.
    ASSERT_TRUE(driver().Click(SlotButton(hero)));
    driver().StepFrames(8);
    ASSERT_EQ(screen_.editHost->LinkFromSocketIndex(), hero);
    screen_.phaseController->TryEnterPhase(InGamePhase::Battle);
    // No frame is stepped after the phase change, so the draft and the tooltip have to be gone by
    // the time TryEnterPhase returns.
    EXPECT_EQ(screen_.editHost->LinkFromSocketIndex(), -1);
    EXPECT_FALSE(screen_.soulTooltip->IsShown());

    const int stripBefore = StripCount();
    DragStripSlotToSocket(0, open);
    EXPECT_FALSE(grid->IsSocketOccupied(open));
    EXPECT_EQ(StripCount(), stripBefore);
    // The click still has to reach the button, as the assert demands; it just must not open a
    // draft.
    ASSERT_TRUE(driver().Click(SlotButton(hero)));
    driver().StepFrames(8);
    EXPECT_EQ(screen_.editHost->LinkFromSocketIndex(), -1);
}

// A drag aimed at a locked or occupied socket previews nothing and places nothing.
TEST_F(SoulBoardEditScreenTest, StripDragOntoRefusedSocketsPlacesNothing) {
    SoulBoardGrid* grid = Grid();
    int hero = -1;
    int open = -1;
    ASSERT_TRUE(FindHeroAndOpenNeighbour(hero, open));
    int locked = -1;
    // If the board has no empty locked socket, locked stays -1 and the loop below skips it, which
    // leaves only the hero case.
    for (int i = 0; i < grid->SocketCount() && locked < 0; ++i)
        if (grid->IsSocketLocked(i) && !grid->IsSocketOccupied(i)) locked = i;
    for (int target : {hero, locked}) {
        if (target < 0) continue;
        SCOPED_TRACE(target);
        // Copied before the drag, so the later comparison shows that the hero kept its place or
        // that the locked socket kept its empty state.
        const std::string before = grid->GetOccupantSoulStringId(target);
        const int stripBefore = StripCount();
        DragStripSlotToSocket(0, target);
        EXPECT_EQ(grid->GetOccupantSoulStringId(target), before);
        // The refused soul has to stay in the strip; an equal count shows that it was not lost on
        // the way.
        EXPECT_EQ(StripCount(), stripBefore);
        EXPECT_FALSE(Slot(target)->_placementPreviewRoot->activeSelf());
        EXPECT_EQ(screen_.editHost->InventoryAimSocketIndex(), -1);
        EXPECT_FALSE(screen_.ghost->GhostInstance()->IsDragTracking());
    }
}

// While a strip soul is dragged, the socket under the ghost (where the drop aims, above the
// finger) is marked: green where the soul would land, red where that socket refuses it; no other
// socket is marked, and the marks go when the drag ends.
TEST_F(SoulBoardEditScreenTest, AStripDragMarksTheSocketItWillLandOn) {
    SoulBoardGrid* grid = Grid();
    int hero = -1;
    int open = -1;
    ASSERT_TRUE(FindHeroAndOpenNeighbour(hero, open));
    int locked = -1;
    for (int i = 0; i < grid->SocketCount() && locked < 0; ++i)
        if (grid->IsSocketLocked(i) && !grid->IsSocketOccupied(i)) locked = i;
    // The first value is the landing mark, the second the refused mark. The check uses
    // activeInHierarchy, so a mark under a hidden parent counts as not shown.
    const auto marks = [&](int socket) {
        return std::make_pair(Slot(socket)->_placementPreviewRoot->activeInHierarchy(),
                              Slot(socket)->_placementRefusedPreviewRoot->activeInHierarchy());
    };
    // The given socket itself is left out, so every aim needs a separate check of its own marks.
    const auto onlyMarked = [&](int socket) {
        for (int i = 0; i < grid->SocketCount(); ++i)
            if (i != socket) EXPECT_EQ(marks(i), std::make_pair(false, false)) << "socket " << i;
    };
    // The offset is read from the ghost, so the aims below follow it if it changes. It has to
    // point upwards, because the finger is placed under the socket.
    const engine::Vector2 offset = screen_.ghost->ScreenPositionOffset();
    ASSERT_GT(offset.y, 0.0f);
    const std::string soul = screen_.runtime->Session()->EditDisplaySoulStringIds().front();
    // Both drags start from this point. It stays right for the second one because the first places
    // nothing, so slot 0 still holds the same soul.
    const engine::Vector2 start = driver().ScreenCenterOf(screen_.strip->SpawnedOwnedSoulSlots()[0]->gameObject());
    const auto aimAt = [&](int socket) {
        driver().PointerMove(driver().ScreenCenterOf(SlotButton(socket)) - offset);
        driver().StepFrames(2);
    };
    driver().PointerDown(start);
    driver().StepFrames(1);
    driver().PointerMove(start + engine::Vector2{0.0f, 40.0f});
    driver().StepFrames(1);

    aimAt(open);
    EXPECT_EQ(screen_.editHost->InventoryAimSocketIndex(), open);
    EXPECT_EQ(marks(open), std::make_pair(true, false));
    onlyMarked(open);
    // Each refused socket has to swap the answer: the aim index falls to -1 while the refused
    // index names the socket, so a drop there has no target.
    for (int refused : {hero, locked}) {
        if (refused < 0) continue;
        SCOPED_TRACE(refused);
        aimAt(refused);
        EXPECT_EQ(screen_.editHost->InventoryAimSocketIndex(), -1);
        EXPECT_EQ(screen_.editHost->InventoryAimRefusedSocketIndex(), refused);
        EXPECT_EQ(marks(refused), std::make_pair(false, true));
        onlyMarked(refused);
    }
    // Released there: nothing placed, no mark left.
    driver().PointerUp(driver().ScreenCenterOf(SlotButton(hero)) - offset);
    driver().StepFrames(2);
    // The open socket was aimed at earlier in this same drag, but the place of release decides, so
    // it must still be empty.
    EXPECT_EQ(grid->GetOccupantSoulStringId(open), "");
    for (int i = 0; i < grid->SocketCount(); ++i) EXPECT_EQ(marks(i), std::make_pair(false, false)) << "socket " << i;
    EXPECT_EQ(screen_.editHost->InventoryAimRefusedSocketIndex(), -1);

    // Aimed at the open socket and released, the soul lands where it was marked.
    driver().PointerDown(start);
    driver().StepFrames(1);
    // This drag goes straight from the press to the socket, without the small first move used
    // above, so a single long move has to start it as well.
    aimAt(open);
    ASSERT_EQ(marks(open), std::make_pair(true, false));
    driver().PointerUp(driver().ScreenCenterOf(SlotButton(open)) - offset);
    driver().StepFrames(2);
    EXPECT_EQ(grid->GetOccupantSoulStringId(open), soul);
    EXPECT_EQ(marks(open), std::make_pair(false, false));
}

// The gestures' sounds through the run's sound effects, on the recording audio backend.
class SoulBoardEditSoundTest : public SoulBoardEditScreenTest {
protected:
    void SetUp() override {
        // A folder of its own keeps saved preferences out of the test, and removing it first
        // clears anything an earlier run left behind. It has to be in place, with the preferences
        // reloaded, before the base SetUp builds the screen.
        dataDir_ = std::filesystem::temp_directory_path() / "varnholt-board-sound";
        std::filesystem::remove_all(dataDir_);
        engine::AppPaths::SetDataDir(dataDir_);
        engine::Prefs::Reload();
        SoulBoardEditScreenTest::SetUp();
        // The recording backend goes in before the sound manager is built. The pointer is only
        // borrowed from AudioSystem, so it must not be used once TearDown has called Shutdown.
        backend_ = &engine::AudioSystem::UseNullBackend();
        Game::InGame::InGameSoundManager::BuildWired(nullptr);
        ASSERT_NE(DRUV_System::SoundManager::Instance(), nullptr);
        driver().StepFrames(2);
    }
    void TearDown() override {
        // The screen is taken down first, while audio is still running. The data folder is reset
        // before the preferences are reloaded, so later tests read the usual ones, and the folder
        // is deleted last, when it is no longer in use.
        SoulBoardEditScreenTest::TearDown();
        engine::AudioSystem::Shutdown();
        engine::AppPaths::ResetDataDir();
        engine::Prefs::Reload();
        std::filesystem::remove_all(dataDir_);
    }
    // The clips played by one gesture (each gesture well outside the duplicate window).
    std::string Played(const std::function<void()>& gesture) {
        // Calls from earlier gestures are dropped first, so the result belongs to this gesture
        // alone.
        backend_->ClearCalls();
        gesture();
        driver().StepFrames(20);
        std::string out;
        // Clip names are joined with commas. A gesture that played SoulSelect and SoulLink would
        // give "SoulSelect,SoulLink" and fail a comparison with either name, and silence gives an
        // empty string.
        for (const auto& call : backend_->CallsOf("Play")) out += (out.empty() ? "" : ",") + call.clip;
        return out;
    }
    engine::NullAudioBackend* backend_ = nullptr;
    std::filesystem::path dataDir_;
};

TEST_F(SoulBoardEditSoundTest, EachChangePlaysItsSound) {
    int hero = -1;
    int open = -1;
    ASSERT_TRUE(FindHeroAndOpenNeighbour(hero, open));
    // The gestures build on each other: the drop fills the open socket, the next two taps link the
    // hero to it, and the same two taps again remove that link. Leaving one out would change what
    // the later taps mean.
    EXPECT_EQ(Played([&] { DragStripSlotToSocket(0, open); }), "SoulPlace");
    EXPECT_EQ(Played([&] { driver().Click(SlotButton(hero)); }), "SoulSelect");
    // The second tap is the one that decides: with no stored link it adds one, and with the link
    // present it plays the remove sound instead.
    EXPECT_EQ(Played([&] { driver().Click(SlotButton(open)); }), "SoulLink");
    ASSERT_TRUE(Grid()->HasStoredOutgoingLink(hero, open));
    EXPECT_EQ(Played([&] { driver().Click(SlotButton(hero)); }), "SoulSelect");
    EXPECT_EQ(Played([&] { driver().Click(SlotButton(open)); }), "SoulLinkRemove");
    EXPECT_FALSE(Grid()->HasStoredOutgoingLink(hero, open));
    // A board drag starts no select sound, and a hero dropped on the strip stays: no sound.
    const engine::Vector2 strip = driver().ScreenCenterOf(screen_.strip->OwnedSoulSlotContainer()->gameObject());
    EXPECT_EQ(Played([&] { driver().DragBetween(driver().ScreenCenterOf(SlotButton(hero)), strip + engine::Vector2{-460.0f, 0.0f}); }), "");
    EXPECT_TRUE(Grid()->IsSocketOccupied(hero));
}

}  // namespace

// The strip holds every soul inside its frame: one row of full-size slots while they fit, two
// rows of smaller ones for a long list.
TEST_F(SoulBoardEditScreenTest, TheStripWrapsALongListInsideItsFrame) {
    auto* container = screen_.strip->OwnedSoulSlotContainer();
    ASSERT_NE(container, nullptr);
    engine::Vector3 frame[4];
    // Corner 0 is the lower left and corner 2 the upper right, as the bounds below use them.
    container->GetWorldCorners(frame);
    // No frame is stepped while the list grows or shrinks, so the strip has to change its slots
    // within the add or remove call, or the loops would never see the count move. New ids come
    // from the count modulo 9: 8 slots give Soul_09, 9 give Soul_01 again, so ids may repeat.
    for (const int souls : {3, 7, 9, 12}) {
        while (StripCount() < souls) ASSERT_TRUE(screen_.runtime->TryAddOwnedAbilitySoul("Soul_0" + std::to_string(1 + StripCount() % 9)));
        while (StripCount() > souls) ASSERT_TRUE(screen_.runtime->TryRemoveOwnedAbilitySoul(screen_.runtime->Session()->EditDisplaySoulStringIds().back()));
        driver().StepFrames(2);
        ASSERT_EQ(StripCount(), souls);
        // Collects the rounded height of each slot's lower edge. Slots in one row share a value
        // despite small float differences, so the size of the set is the number of rows.
        std::set<float> rows;
        for (const auto& slot : screen_.strip->SpawnedOwnedSoulSlots()) {
            auto* rect = static_cast<engine::RectTransform*>(slot->gameObject()->transform());
            engine::Vector3 c[4];
            rect->GetWorldCorners(c);
            // Half a unit of slack absorbs rounding; otherwise the slot has to lie inside the
            // frame on all four sides.
            EXPECT_GE(c[0].x, frame[0].x - 0.5f) << souls;
            EXPECT_LE(c[2].x, frame[2].x + 0.5f) << souls;
            EXPECT_GE(c[0].y, frame[0].y - 0.5f) << souls;
            EXPECT_LE(c[2].y, frame[2].y + 0.5f) << souls;
            rows.insert(std::round(c[0].y));
            // Up to 7 souls the slots must keep their full cell size. For 9 and 12 no size is
            // fixed; they only have to fit the frame.
            if (souls <= 7) {
                EXPECT_NEAR(rect->size().x, screen_.strip->_slotCellSize, 0.01f) << souls;
            }
        }
        // With 7 souls there must still be a single row, and with 9 there must be two. A list of
        // 12 must not start a third.
        EXPECT_EQ(rows.size(), souls <= 7 ? 1u : 2u) << souls;
    }
}
