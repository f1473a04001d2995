/*
 * Drives the exploration map and the run shop in a running scene and compares what they show with
 * the run state. Each test opens its popup through the fixture's helper, then presses buttons
 * through the pointer driver or calls the popup's handlers directly; after a pointer click, frames
 * are stepped before the result is read. A map pick goes from a marked node through the enter
 * button to the flow host, and the path map's active wave moves on. A shop deal goes from a
 * selected slot through the action button to the run's coins and the board's souls and items.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/BaseTextFont.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"
#include "game/run/popups/Ingame_CombatExplorationPopup.h"
#include "game/run/popups/Ingame_RunShopPopup.h"
#include "game/soulboard/view/SoulBoardTopologyLinkSegmentView.h"
#include "game/uikit/UIButton.h"
#include "tests/game/run/RunPopupsFixture.h"

namespace {

using Game::Core::ExplorationNodeType;
using Game::InGame::Exploration_MapPathLinesView;
using Game::InGame::Exploration_NodeSlot;
using Game::InGame::Ingame_CombatExplorationPopup;
using Game::InGame::Ingame_RunShopPopup;
using Game::InGame::Services::InGameRunCoinService;

class MapPopupTest : public RunPopupsFixture {
protected:
    // The half second gives the opening time to finish before a test clicks or measures anything.
    // The close callback captures the fixture and counts into mapClosed_, so a test can tell that
    // the popup closed exactly once.
    Ingame_CombatExplorationPopup* OpenMap() {
        auto* popup = Ingame_CombatExplorationPopup::OpenFromResources([this] { ++mapClosed_; });
        driver().StepSeconds(0.5);
        return popup;
    }
    // Looks a row up by its wave number, not by its position. The result is null both for a wave
    // without a row and for a slot past the row's end. Views can be replaced when the map is
    // reopened, so they have to be fetched again afterwards.
    Exploration_NodeSlot* Node(Ingame_CombatExplorationPopup* popup, int wave, int slot) {
        for (const auto& row : popup->SpawnedWaveContainers()) {
            Exploration_NodeSlot* view = nullptr;
            if (row && row->WaveIndex() == wave && row->TryGetSlotView(slot, view)) return view;
        }
        return nullptr;
    }
    // Returns the lowest reachable slot, or -1 when the wave is not rolled or nothing in it can be
    // reached. Which slot that is depends on the rolled map, and -1 must not be used as a slot
    // index.
    int ReachableSlot(int wave) {
        const auto offer = RunState()->PathMap->GetWave(wave);
        for (int s = 0; offer && s < offer->SlotCount; ++s)
            if (RunState()->PathMap->IsSlotReachable(wave, s)) return s;
        return -1;
    }
    // Reads the text as it is drawn, not its translation key, so a language change shows in the
    // result.
    std::string Text(const engine::Ref<DRUV_table::Localization::BaseTextFont>& t) { return t->GetComponent<engine::Text>()->text(); }
    int mapClosed_ = 0;
};

// First opening: wave 1's node is selected, wave 2's linked nodes can be marked, the title reads
// Wave 2 and the enter button waits; marking, re-marking and entering go through the pointer,
// the pick reaches the flow host and the map moves on to wave 3.
TEST_F(MapPopupTest, MarkAndEnterANodeThroughThePointer) {
    std::vector<std::pair<int, ExplorationNodeType>> routed;
    flowHost_->OnNodePickRecorded.Add([&](int wave, int slot, ExplorationNodeType type) {
        // Packs wave and slot into one number, so wave 2 slot 1 becomes 21; this is unambiguous as
        // long as slots stay below 10.
        routed.emplace_back(wave * 10 + slot, type);
        // The popup is closed from inside the pick callback, so the popup has to cope with being
        // closed while its own enter handling is still running.
        Popups()->ClosePopup(Ingame_CombatExplorationPopup::PopupResourceKey);
    });
    Ingame_CombatExplorationPopup* popup = OpenMap();
    ASSERT_NE(popup, nullptr);
    // Stops the test on a wrong row count, since rows 0 and 9 are indexed next.
    ASSERT_EQ(static_cast<int>(popup->SpawnedWaveContainers().size()), WaveCount);
    EXPECT_EQ(popup->SpawnedWaveContainers()[0]->gameObject()->name, "Wave_01");
    EXPECT_EQ(popup->SpawnedWaveContainers()[9]->gameObject()->name, "Wave_10");
    EXPECT_EQ(Text(popup->_titleText), "Wave 2");
    DRUV_table::Locale::DLocalization::ChangeLanguage("KO");  // the title is the language's own
    EXPECT_EQ(Text(popup->_titleText), "웨이브 2");
    DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
    EXPECT_FALSE(popup->_enterButton->interactable);
    EXPECT_EQ(popup->_enterButton->textButton->GetTranslationKey(), Ingame_CombatExplorationPopup::LocaleKeyEnterButtonIdle);
    Exploration_NodeSlot* first = Node(popup, 1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->_selectedOverlay->activeSelf());
    const auto wave2 = RunState()->PathMap->GetWave(2);
    // Compares in both directions: a reachable node must be lit and an unreachable one must stay
    // dark.
    for (int s = 0; s < wave2->SlotCount; ++s)
        EXPECT_EQ(Node(popup, 2, s)->_selectableOverlay->activeSelf(), RunState()->PathMap->IsSlotReachable(2, s)) << s;
    // Wave 3 is one step too far: its nodes stay locked until a node of wave 2 is committed.
    for (int s = 0; s < RunState()->PathMap->GetWave(3)->SlotCount; ++s) {
        EXPECT_FALSE(Node(popup, 3, s)->_selectableOverlay->activeSelf());
        EXPECT_FALSE(Node(popup, 3, s)->_button->interactable);
    }
    // Frontier rails from the committed node, drawn last.
    Exploration_MapPathLinesView* lines = popup->_pathLinesView.get();
    ASSERT_GT(lines->ActiveEdgeCount(), 0);
    int frontier = 0;
    for (int e = 0; e < lines->ActiveEdgeCount(); ++e) {
        int fw, fs, tw, ts;
        lines->EdgeEnds(e, fw, fs, tw, ts);
        // Both sides are bools, so this holds only if priority 2 marks the edges from wave 1 to
        // wave 2 and no others.
        EXPECT_EQ(lines->EdgeDrawPriority(e) == 2, fw == 1 && tw == 2) << e;
        if (lines->EdgeDrawPriority(e) == 2) {
            ++frontier;
            auto* parent = lines->EdgeSegment(e)->transform()->parent();
            // Later siblings are drawn over earlier ones. The active segments take the last places
            // under the parent: with 12 children and 5 active edges, a frontier segment needs
            // index 7 or higher.
            EXPECT_GE(lines->EdgeSegment(e)->transform()->GetSiblingIndex(), parent->childCount() - lines->ActiveEdgeCount());
        }
    }
    // One rail for each outgoing link of the committed node, so none is missing and none is drawn
    // twice.
    EXPECT_EQ(frontier, RunState()->PathMap->GetWave(1)->GetSlot(0)->OutgoingLinkCount);

    // Mark the first reachable node, then another one when there is one.
    const int pick = ReachableSlot(2);
    ASSERT_GE(pick, 0);
    ASSERT_TRUE(driver().Click(Node(popup, 2, pick)->_button->gameObject()));
    driver().StepFrames(2);
    EXPECT_EQ(popup->PendingWaveIndex(), 2);
    EXPECT_EQ(popup->PendingSlotIndex(), pick);
    EXPECT_EQ(popup->LastSelectState(), "Select");
    EXPECT_TRUE(Node(popup, 2, pick)->_selectingOverlay->activeSelf());
    EXPECT_FALSE(Text(popup->_nodeNameText).empty());
    EXPECT_TRUE(popup->_enterButton->interactable);
    EXPECT_EQ(popup->_enterButton->textButton->GetTranslationKey(), Ingame_CombatExplorationPopup::LocaleKeyEnterButtonReady);
    const ExplorationNodeType type = wave2->GetSlot(pick)->NodeType;
    // The node type comes from the rolled map, so either branch may run: a battle node shows its
    // monster indicators, any other node hides the whole group.
    if (Game::Core::ExplorationNodeTypeExtensions::IsCombatNode(type)) {
        EXPECT_TRUE(popup->_battleMonsterCountRoot->activeSelf());
        const int monsters = wave2->GetSlot(pick)->BattleMonsterCount;
        // Indicators light up from the left: with 3 monsters, indicators 0 to 2 are on while 3 and
        // 4 are off.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(popup->_battleMonsterCountIndicators[static_cast<size_t>(i)]->activeSelf(), i < monsters);
    } else {
        EXPECT_FALSE(popup->_battleMonsterCountRoot->activeSelf());
    }
    popup->HandleSlotClicked(2, pick);  // the same node again: nothing
    EXPECT_EQ(popup->LastSelectState(), "Select");
    // A direct call bypasses the button, which is not interactable for this wave, so the handler
    // itself has to refuse and keep the pending pick.
    popup->HandleSlotClicked(3, 0);  // a later wave: nothing
    EXPECT_EQ(popup->PendingWaveIndex(), 2);

    ASSERT_TRUE(driver().Click("Button_Enter"));
    driver().StepSeconds(0.5);
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_EQ(routed[0].first, 20 + pick);
    EXPECT_EQ(routed[0].second, type);
    EXPECT_EQ(flowHost_->LastPickedWaveIndex, 2);
    // Committing wave 2 makes wave 3 the one to pick from; the run state holds this, so it
    // outlives the closed popup.
    EXPECT_EQ(RunState()->PathMap->ActivePickWaveIndex, 3);
    EXPECT_FALSE(IsOpen(Ingame_CombatExplorationPopup::PopupResourceKey));
    EXPECT_EQ(mapClosed_, 1);

    // Reopened, the map shows the pick committed and wave 3 up next.
    popup = OpenMap();
    EXPECT_EQ(Text(popup->_titleText), "Wave 3");
    EXPECT_TRUE(Node(popup, 2, pick)->_selectedOverlay->activeSelf());
    int committed = 0;
    // Adds up bools to count the edges with priority 1. After one pick there is a single committed
    // step, the edge from wave 1's node to the picked one.
    for (int e = 0; e < popup->_pathLinesView->ActiveEdgeCount(); ++e) committed += popup->_pathLinesView->EdgeDrawPriority(e) == 1;
    EXPECT_EQ(committed, 1);
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());
}

// Reopened after a pick, the map builds new slots for the rows whose look changed (the picked
// wave and the next one) and keeps the others, dressed again: a kept slot shows exactly what a
// new one would, whatever was done to it meanwhile, and a row that can be pressed is always new,
// so no press or hover of the previous opening shows.
TEST_F(MapPopupTest, ReopenedMapShowsEveryRowAsNew) {
    flowHost_->OnNodePickRecorded.Add([&](int, int, ExplorationNodeType) { Popups()->ClosePopup(Ingame_CombatExplorationPopup::PopupResourceKey); });
    Ingame_CombatExplorationPopup* popup = OpenMap();
    ASSERT_NE(popup, nullptr);
    // Captures the popup variable by reference, so after the variable is assigned again the same
    // lambda reads the newly opened map. It stops at the first slot without a view.
    const auto slotsOf = [&](int wave) {
        std::vector<Exploration_NodeSlot*> views;
        for (int s = 0; Node(popup, wave, s); ++s) views.push_back(Node(popup, wave, s));
        return views;
    };
    // Holds the views of wave w at index w - 1, as they were at the first opening.
    std::vector<std::vector<Exploration_NodeSlot*>> before;
    for (int w = 1; w <= WaveCount; ++w) before.push_back(slotsOf(w));
    // A stale look on a row that stays.
    Exploration_NodeSlot* stale = Node(popup, 6, 0);
    ASSERT_NE(stale, nullptr);
    // Wave 6 is neither the picked wave nor the next one, so its slots are kept. Each property
    // changed here is one that dressing the slot again must set; one that is skipped would still
    // show at the reopening.
    stale->_selectableOverlay->SetActive(true);
    stale->_selectedOverlay->SetActive(true);
    stale->_iconImage->SetSprite(nullptr);
    stale->_iconImage->SetEnabled(false);
    stale->_button->GetComponent<engine::Image>()->material = nullptr;

    const int pick = ReachableSlot(2);
    ASSERT_GE(pick, 0);
    ASSERT_TRUE(driver().Click(Node(popup, 2, pick)->_button->gameObject()));
    driver().StepFrames(2);
    ASSERT_TRUE(driver().Click("Button_Enter"));
    driver().StepSeconds(0.5);
    ASSERT_FALSE(IsOpen(Ingame_CombatExplorationPopup::PopupResourceKey));
    popup = OpenMap();
    ASSERT_EQ(RunState()->PathMap->ActivePickWaveIndex, 3);

    const auto expectShownAsMapSays = [&](const char* when) {
        // Fetched anew on each call, so the expectations follow the map's present state.
        const auto* map = RunState()->PathMap.get();
        for (int w = 1; w <= WaveCount; ++w) {
            const auto offer = map->GetWave(w);
            // Inside a lambda a failed ASSERT leaves only the lambda, not the test. It still has
            // to come first, because the loop below follows a view for each slot of the offer.
            ASSERT_EQ(static_cast<int>(slotsOf(w).size()), offer->SlotCount) << when << " wave " << w;
            for (int s = 0; s < offer->SlotCount; ++s) {
                Exploration_NodeSlot* view = Node(popup, w, s);
                // Pressable means all three at once: the row is the active wave, nothing is
                // committed in it yet, and the node is linked to the path so far.
                const bool interactable = w == map->ActivePickWaveIndex && !offer->IsCommitted() && map->IsSlotReachable(w, s);
                const bool selected = offer->IsCommitted() && s == offer->SelectedSlotIndex;
                // Nodes that were passed by turn gray: with wave 3 active, these are the nodes of
                // waves 1 and 2 that were not picked.
                const bool gray = w < map->ActivePickWaveIndex && !selected;
                auto* face = view->_button->GetComponent<engine::Image>();
                auto* selectable = view->_button->GetComponent<engine::Selectable>();
                const std::string at = std::string(when) + " wave " + std::to_string(w) + " slot " + std::to_string(s);
                EXPECT_EQ(view->WaveIndex(), w) << at;
                EXPECT_EQ(view->SlotIndex(), s) << at;
                EXPECT_EQ(view->_button->interactable, interactable) << at;
                EXPECT_EQ(view->_selectableOverlay->activeSelf(), interactable) << at;
                EXPECT_EQ(view->_selectedOverlay->activeSelf(), selected) << at;
                EXPECT_FALSE(view->_selectingOverlay->activeSelf()) << at;
                EXPECT_NE(view->_iconImage->sprite(), nullptr) << at;
                EXPECT_TRUE(view->_iconImage->enabled()) << at;
                EXPECT_EQ(face->material != nullptr, gray) << at;
                EXPECT_FALSE(selectable->isPointerInside()) << at;
                // Compared without tolerance: the face must already carry the final colour of its
                // state, not a hover or pressed colour left over from before.
                const engine::Color tint = interactable ? selectable->normalColor : selectable->disabledColor;
                EXPECT_EQ(face->tint().r, tint.r) << at;
                EXPECT_EQ(face->tint().a, tint.a) << at;
            }
        }
    };
    expectShownAsMapSays("after the pick");
    for (int w = 1; w <= WaveCount; ++w) {
        const bool changed = w == 2 || w == 3;
        const std::vector<Exploration_NodeSlot*> now = slotsOf(w);
        // The stored pointers are only compared, never followed, because the slots of waves 2 and
        // 3 have been replaced by now. The loop is bounded by both lists, so a differing length
        // cannot run past either.
        for (size_t s = 0; s < now.size() && s < before[static_cast<size_t>(w - 1)].size(); ++s)
            EXPECT_EQ(now[s] == before[static_cast<size_t>(w - 1)][s], !changed) << "wave " << w << " slot " << s;
    }

    // A node marked through the pointer and left unentered: the reopened row is new and unmarked.
    const int mark = ReachableSlot(3);
    ASSERT_GE(mark, 0);
    ASSERT_TRUE(driver().Click(Node(popup, 3, mark)->_button->gameObject()));
    driver().StepFrames(2);
    // Makes sure the pointer really rests on the slot; otherwise the reopened row could look clean
    // without anything having been reset.
    ASSERT_TRUE(Node(popup, 3, mark)->_button->GetComponent<engine::Selectable>()->isPointerInside());
    Exploration_NodeSlot* marked = Node(popup, 3, mark);
    // Closed without entering, so nothing is committed and wave 3 stays active. Its row is
    // therefore pressable again and has to be built anew.
    Popups()->ClosePopup(Ingame_CombatExplorationPopup::PopupResourceKey);
    driver().StepSeconds(0.5);
    popup = OpenMap();
    EXPECT_NE(Node(popup, 3, mark), marked);
    EXPECT_FALSE(popup->HasPendingSelection());
    expectShownAsMapSays("after a mark left unentered");
}

// Without a flow host the commit still moves the map on and redraws it; the active wave is
// scrolled to the middle of the viewport, clamped at the ends.
TEST_F(MapPopupTest, WithoutAFlowHostAndCentring) {
    // Removed before the map opens, with one frame for the destruction to take effect, so that no
    // host is there to receive the pick.
    engine::Destroy(flowHost_->gameObject());
    driver().StepFrames(1);
    Ingame_CombatExplorationPopup* popup = OpenMap();
    engine::ScrollRect* scroll = popup->_scrollView.get();
    auto* content = scroll->content.get();
    const float H = content->rect().height, V = static_cast<engine::RectTransform*>(scroll->viewport.get())->rect().height;
    // The content moves between 0 and H - V. If it were no taller than the viewport, both ends
    // would coincide and the checks below would prove nothing.
    ASSERT_GT(H, V);
    // Wave 2 sits near the bottom (wave 1 is lowest): scrolled to the end.
    EXPECT_NEAR(content->anchoredPosition().y, H - V, 1.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 0.01f);
    // The last wave is at the top of the content, so centring it would scroll past the start; the
    // position is held at 0.
    popup->CenterWaveContainerInViewport(WaveCount);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1.0f);
    popup->CenterWaveContainerInViewport(6);
    const float middle = content->anchoredPosition().y;
    // Wave 6 is far enough from both ends that neither limit applies, so the position lies
    // strictly between them.
    EXPECT_GT(middle, 0.0f);
    EXPECT_LT(middle, H - V);

    const int pick = ReachableSlot(2);
    popup->HandleSlotClicked(2, pick);
    int raised = 0;
    popup->OnNodePicked.Add([&](int, int, ExplorationNodeType) { ++raised; });
    popup->HandleEnterClicked();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(RunState()->PathMap->ActivePickWaveIndex, 3);
    EXPECT_EQ(Text(popup->_titleText), "Wave 3");
    // Closing after a pick is left to the host. Without one the popup stays open, drops its mark
    // and shows the next wave in place.
    EXPECT_TRUE(IsOpen(Ingame_CombatExplorationPopup::PopupResourceKey));
    EXPECT_FALSE(popup->HasPendingSelection());
    popup->HandleEnterClicked();  // nothing marked: nothing happens
    EXPECT_EQ(raised, 1);
}

// A marked battle node shows the developer override's monster count while one is set.
TEST_F(MapPopupTest, MonsterCountPreviewFollowsTheDeveloperOverride) {
    const auto wave2 = RunState()->PathMap->GetWave(2);
    int battle = -1;
    // The loop ends at the first reachable battle node; the assertion after it stops the test if
    // the rolled map offers none.
    for (int s = 0; s < wave2->SlotCount && battle < 0; ++s)
        if (RunState()->PathMap->IsSlotReachable(2, s) && Game::Core::ExplorationNodeTypeExtensions::IsCombatNode(wave2->GetSlot(s)->NodeType)) battle = s;
    ASSERT_GE(battle, 0);
    const int own = wave2->GetSlot(battle)->BattleMonsterCount;
    // Chosen to differ from the node's own count (own 3 gives 1, own 1 gives 2), so the map's
    // number cannot pass for the override's.
    const int forced = own == 1 ? 2 : 1;
    Game::Core::InGameDevBattleMonsterSpawnRelay::SetOverride(std::vector<std::string>(static_cast<size_t>(forced), "Mon_Dummy"));
    Ingame_CombatExplorationPopup* popup = OpenMap();
    popup->HandleSlotClicked(2, battle);
    // Cleared before the first ASSERT after the click: a failed ASSERT leaves the test at once,
    // and the static override would carry over into later tests. The indicators keep what the
    // click set.
    Game::Core::InGameDevBattleMonsterSpawnRelay::Clear();
    ASSERT_TRUE(popup->_battleMonsterCountRoot->activeSelf());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(popup->_battleMonsterCountIndicators[static_cast<size_t>(i)]->activeSelf(), i < forced) << i;
}

class ShopPopupTest : public RunPopupsFixture {
protected:
    // Same pattern as the map: half a second for the opening, and a counter that shows how often
    // the popup was closed.
    Ingame_RunShopPopup* OpenShop() {
        auto* popup = Ingame_RunShopPopup::OpenFromResources([this] { ++shopClosed_; });
        driver().StepSeconds(0.5);
        return popup;
    }
    // Returns the translation key instead of the drawn text, so the checks on the button's state
    // do not depend on the language.
    std::string ActionKey(Ingame_RunShopPopup* popup) { return popup->_purchaseButton->textButton->GetTranslationKey(); }
    int shopClosed_ = 0;
};

// Buying a soul and an item, selling an owned soul, a purchase without coins, leaving.
TEST_F(ShopPopupTest, BuySellAndLeaveThroughThePointer) {
    InGameRunCoinService::TryAddToRun(RunState(), 500);
    Ingame_RunShopPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ActiveTab(), Ingame_RunShopPopup::RunShopTab::Item);  // fewer than 3 items equipped
    EXPECT_TRUE(popup->_itemTabButton->buttonSelected->activeSelf());
    EXPECT_EQ(driver().ReadText("Text_RunCoin"), "500");
    ASSERT_EQ(popup->SpawnedSlots().size(), 5u);
    EXPECT_EQ(ActionKey(popup), Ingame_RunShopPopup::LocaleKeyPurchaseDefault);

    // An item: select, buy, it is equipped and its slot shows the cover.
    const auto item = popup->ItemOffers()[0];
    ASSERT_TRUE(item && !item->StringId.empty());
    ASSERT_TRUE(driver().Click(popup->SpawnedSlots()[0]->gameObject()));
    driver().StepFrames(2);
    EXPECT_EQ(popup->SelectedSlotIndex(), 0);
    EXPECT_EQ(ActionKey(popup), item->Cost <= 500 ? Ingame_RunShopPopup::LocaleKeyPurchaseBuy : Ingame_RunShopPopup::LocaleKeyPurchaseInsufficient);
    // The rest of the test buys this item, so a price above the 500 coins has to stop it here.
    ASSERT_LE(item->Cost, 500);
    ASSERT_TRUE(driver().Click("Button_Purchase"));
    driver().StepFrames(2);
    EXPECT_EQ(RunState()->RunCoin, 500 - item->Cost);
    EXPECT_TRUE(item->IsPurchased);
    const auto equipped = Runtime()->EquippedItemStringIds();
    EXPECT_NE(std::find(equipped.begin(), equipped.end(), item->StringId), equipped.end());
    EXPECT_TRUE(popup->SpawnedSlots()[0]->_button->buttonCover->activeSelf());
    EXPECT_FALSE(popup->SpawnedSlots()[0]->_button->interactable);
    // A purchase drops the selection, so the detail panel goes back to the tab's general text.
    EXPECT_EQ(popup->SelectedSlotIndex(), -1);
    EXPECT_EQ(driver().ReadText("Text_RunCoin"), std::to_string(500 - item->Cost));
    EXPECT_EQ(popup->_detailNameText->GetTranslationKey(), Ingame_RunShopPopup::ItemTabNameKey);

    // A second tap in the frame of a purchase pays once.
    ASSERT_TRUE(driver().Click("Tab_Soul"));
    driver().StepFrames(2);
    EXPECT_EQ(popup->ActiveTab(), Ingame_RunShopPopup::RunShopTab::AbilitySoul);
    const auto soul = popup->SoulOffers()[1];
    ASSERT_TRUE(soul && !soul->StringId.empty());
    const int coinsBefore = RunState()->RunCoin;
    const size_t ownedBefore = Runtime()->OwnedAbilitySoulStringIds()->size();
    // The handlers are called back to back with no frame in between, so the guard against paying
    // twice cannot rely on a redraw or on the button being disabled.
    popup->HandleSlotClicked(1);
    popup->HandlePurchaseClicked();
    popup->HandleSlotClicked(1);  // bought: cannot be selected again
    popup->HandlePurchaseClicked();
    EXPECT_EQ(RunState()->RunCoin, coinsBefore - soul->Cost);
    EXPECT_EQ(Runtime()->OwnedAbilitySoulStringIds()->size(), ownedBefore + 1);

    // Selling: the owned-soul tab lists every copy with affordable-coloured prices.
    ASSERT_TRUE(driver().Click("Tab_OwnedSoul"));
    driver().StepFrames(2);
    // There is one slot per owned copy, so a soul owned twice takes two slots.
    ASSERT_EQ(popup->SpawnedSlots().size(), Runtime()->OwnedAbilitySoulStringIds()->size());
    EXPECT_EQ(ActionKey(popup), Ingame_RunShopPopup::LocaleKeySellDefault);
    const auto sale = popup->OwnedSoulOffers()[0];
    const int beforeSale = RunState()->RunCoin;
    ASSERT_TRUE(driver().Click(popup->SpawnedSlots()[0]->gameObject()));
    driver().StepFrames(2);
    EXPECT_EQ(ActionKey(popup), Ingame_RunShopPopup::LocaleKeySellConfirm);
    ASSERT_TRUE(driver().Click("Button_Purchase"));
    driver().StepFrames(1);
    // The sale has cleared the selection, so a second sell pays nothing and removes nothing.
    popup->HandleSellClicked();  // nothing selected any more
    EXPECT_EQ(RunState()->RunCoin, beforeSale + std::max(0, sale->Cost));
    // One soul was bought and one sold, which brings the count back to where it started.
    EXPECT_EQ(Runtime()->OwnedAbilitySoulStringIds()->size(), ownedBefore);
    EXPECT_EQ(popup->SpawnedSlots().size(), ownedBefore);
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());

    ASSERT_TRUE(driver().Click("Button_Close"));
    driver().StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(Ingame_RunShopPopup::PopupResourceKey));
    EXPECT_EQ(shopClosed_, 1);
}

// Short of coins the action button turns gray but stays clickable and the service's toast
// names the reason; nothing is spent.
TEST_F(ShopPopupTest, AnUnaffordableOfferIsRefused) {
    Ingame_RunShopPopup* popup = OpenShop();
    popup->SwitchTab(Ingame_RunShopPopup::RunShopTab::AbilitySoul);
    popup->HandleSlotClicked(0);
    // The run has no coins here, and an offer that cost 0 would still be affordable.
    ASSERT_GT(popup->SoulOffers()[0]->Cost, 0);
    EXPECT_EQ(ActionKey(popup), Ingame_RunShopPopup::LocaleKeyPurchaseInsufficient);
    EXPECT_TRUE(popup->_purchaseButton->interactable);
    popup->HandlePurchaseClicked();
    driver().StepFrames(1);
    EXPECT_EQ(RunState()->RunCoin, 0);
    EXPECT_FALSE(popup->SoulOffers()[0]->IsPurchased);
    // A refusal keeps the selection, so coins that arrive later can turn the button to buying for
    // the same offer.
    EXPECT_EQ(popup->SelectedSlotIndex(), 0);
    EXPECT_EQ(driver().ReadText("Text_Message"),
              DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Ingame_Shop_Btn_NoSoul"));
    // Coins arriving while open recolour the costs and enable the purchase.
    InGameRunCoinService::TryAddToRun(RunState(), 10000);
    // No frame is stepped after the coins are added, so the popup has to refresh itself during the
    // coin change.
    EXPECT_EQ(ActionKey(popup), Ingame_RunShopPopup::LocaleKeyPurchaseBuy);
    EXPECT_EQ(driver().ReadText("Text_RunCoin"), "10000");
}

}  // namespace
