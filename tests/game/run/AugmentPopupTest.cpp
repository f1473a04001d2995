/*
 * Drives the soul choice popup and the owned soul list with simulated clicks and compares what
 * they show with the run state and the session runtime. A shared helper opens the choice popup and
 * hooks one handler to its commit event; that handler records the slot and grants the soul, so a
 * click on a card travels from popup to event to runtime. Reroll charges live in the run state,
 * which is why a second opening in the same test continues from the first. Simulated time is
 * stepped after clicks before the results are read.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BaseTextFont.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/run/popups/Ingame_SoulSelectPopup.h"
#include "game/soulboard/view/Ingame_OwnedSoulInventoryPopup.h"
#include "game/uikit/UIButton.h"
#include "tests/game/run/RunPopupsFixture.h"

namespace {

using Game::InGame::Ingame_OwnedSoulInventoryPopup;
using Game::InGame::Ingame_SoulSelectPopup;
using Game::InGame::Services::SoulSelectOfferEntry;
using Game::InGame::Services::SoulSelectOfferKind;

class AugmentPopupTest : public RunPopupsFixture {
protected:
    // The augment step of the flow: open the popup, grant the chosen soul, count the choices.
    Ingame_SoulSelectPopup* OpenAugment() {
        // Counts the on-closed callback separately from the commits, so a test can tell a popup
        // that closed through a choice from one that was dismissed.
        auto* popup = Ingame_SoulSelectPopup::OpenFromResources([this] { ++closedCallbacks_; });
        // The handler is added on the first successful open only. Adding it again to the same
        // popup object would record one click twice and grant the soul twice.
        if (popup && !bound_) {
            bound_ = true;
            popup->OnOfferCommitted.Add([this](int slot, const SoulSelectOfferEntry& entry) {
                committed_.push_back(slot);
                // The grant happens here, outside the popup. The test below expects exactly one
                // more owned soul after a choice, so a popup that also granted it would break the
                // count.
                if (entry.Kind == SoulSelectOfferKind::AbilitySoul) Runtime()->TryAddOwnedAbilitySoul(entry.StringId);
            });
        }
        driver().StepSeconds(0.5);
        return popup;
    }
    int AvailablePips(Ingame_SoulSelectPopup* popup) {
        int n = 0;
        // A pip counts as available only if its own object is active and its available visual is
        // too; a spent pip stays shown and is counted by ShownPips alone.
        for (const auto& pip : popup->RerollChargeViews())
            if (pip && pip->gameObject()->activeSelf() && pip->_availableVisual->activeSelf()) ++n;
        return n;
    }
    int ShownPips(Ingame_SoulSelectPopup* popup) {
        int n = 0;
        for (const auto& pip : popup->RerollChargeViews())
            if (pip && pip->gameObject()->activeSelf()) ++n;
        return n;
    }

    bool bound_ = false;
    int closedCallbacks_ = 0;
    std::vector<int> committed_;
};

// Rerolls spend the run's charges (3 free and the relic's 2), carry over to the next augment
// popup and stop at 0; a choice raises the event once, grants the soul and closes the popup
// without its on-closed callback.
TEST_F(AugmentPopupTest, RerollChargesAndChoiceThroughThePointer) {
    // Set before the popup opens, because the total of 3 + 2 = 5 is expected straight after
    // opening.
    Runtime()->SessionBootstrap()->AugmentRerollCharges = 2;
    Ingame_SoulSelectPopup* popup = OpenAugment();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->transform()->parent()->gameObject(), Popups()->_contentsCanvas.get());
    EXPECT_EQ(ShownPips(popup), 5);
    EXPECT_EQ(AvailablePips(popup), 5);
    EXPECT_EQ(RunState()->TotalAugmentRerollCount, 5);
    for (const auto& offer : popup->CurrentOffers()) EXPECT_FALSE(offer.StringId.empty());
    // The cards show their offers.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(popup->_selectPanels[i]->_nameText->GetComponent<engine::Text>()->text().empty());
        EXPECT_TRUE(popup->_selectPanels[i]->_iconImage->enabled());
    }

    ASSERT_TRUE(driver().Click("Button_Reroll"));
    driver().StepSeconds(0.3);
    ASSERT_TRUE(driver().Click("Button_Reroll"));
    driver().StepSeconds(0.3);
    // Two clicks take the charges from 5 to 3. The popup, the run state and the pips must agree,
    // while the number of pips shown stays at the total.
    EXPECT_EQ(popup->RemainingRerollCount(), 3);
    EXPECT_EQ(RunState()->RemainingAugmentRerollCount, 3);
    EXPECT_EQ(AvailablePips(popup), 3);
    EXPECT_EQ(ShownPips(popup), 5);

    // Both values are copies: the list is about to grow and the popup is about to close, and the
    // comparison needs the state from before the click.
    const std::vector<std::string> ownedBefore = *Runtime()->OwnedAbilitySoulStringIds();
    const std::string chosen = popup->CurrentOffers()[1].StringId;
    // Panel names count from 1 and slots from 0, so this panel commits slot 1, the offer read
    // above.
    ASSERT_TRUE(driver().Click("Soul_SelectPanel_2"));
    driver().StepSeconds(0.5);
    EXPECT_EQ(committed_, std::vector<int>{1});
    EXPECT_FALSE(IsOpen(Ingame_SoulSelectPopup::PopupResourceKey));
    EXPECT_EQ(closedCallbacks_, 0);
    const auto& ownedAfter = *Runtime()->OwnedAbilitySoulStringIds();
    EXPECT_EQ(ownedAfter.size(), ownedBefore.size() + 1);
    // Compares the number of copies instead of mere presence, since the chosen soul may already
    // have been owned.
    EXPECT_EQ(std::count(ownedAfter.begin(), ownedAfter.end(), chosen), std::count(ownedBefore.begin(), ownedBefore.end(), chosen) + 1);

    // The next augment popup keeps the three charges left; spending them disables the button.
    popup = OpenAugment();
    EXPECT_EQ(popup->RemainingRerollCount(), 3);
    EXPECT_EQ(AvailablePips(popup), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver().Click("Button_Reroll"));
        driver().StepSeconds(0.3);
    }
    EXPECT_EQ(RunState()->RemainingAugmentRerollCount, 0);
    EXPECT_FALSE(popup->_rerollButton->interactable);
    // Calls the handler directly, past the disabled button, to show that it refuses on its own at
    // 0 and does not count down to -1.
    popup->HandleRerollClicked();
    EXPECT_EQ(RunState()->RemainingAugmentRerollCount, 0);
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());
}

// Offer cards: empty type label and name fall back to literals; an item keeps the frame's own
// colours; a card without an offer cannot be chosen.
TEST_F(AugmentPopupTest, CardFallbacksAndTint) {
    Ingame_SoulSelectPopup* popup = OpenAugment();
    ASSERT_NE(popup, nullptr);
    Game::InGame::Soul_SelectPanel* card = popup->_selectPanels[0].get();
    const engine::Color bandDefault{1, 1, 1, 1};
    // Only the kind and the id are filled in, so the label must come from the kind and the name
    // from the id.
    SoulSelectOfferEntry item;
    item.Kind = SoulSelectOfferKind::Item;
    item.StringId = "Item_Test";
    card->ApplyOffer(item);
    EXPECT_EQ(card->_typeText->GetComponent<engine::Text>()->text(), "Item");
    EXPECT_EQ(card->_nameText->GetComponent<engine::Text>()->text(), "Item_Test");
    EXPECT_EQ(card->_abilitySoulTypeTintImages[0]->color, bandDefault);
    EXPECT_FALSE(card->_iconImage->enabled());

    // The kind is left at its default, which the card labels "Soul". An id that matches no soul
    // takes the theme colour of the Unknown type, with alpha set to 1 whatever the theme's own
    // alpha is.
    SoulSelectOfferEntry soul;
    soul.StringId = "No_Such_Soul";
    card->ApplyOffer(soul);
    EXPECT_EQ(card->_typeText->GetComponent<engine::Text>()->text(), "Soul");
    const engine::Color theme = Game::Catalogs::AbilitySoul::AbilitySoulTypeCatalog::GetThemeColor(
        Game::Catalogs::AbilitySoul::AbilitySoulType::Unknown);
    EXPECT_EQ(card->_abilitySoulTypeTintImages[0]->color, (engine::Color{theme.r, theme.g, theme.b, 1.0f}));

    card->ApplyOffer(SoulSelectOfferEntry{});
    EXPECT_FALSE(card->_selectButton->interactable);
    // Slot numbers above and below the cards' range must be ignored: no commit is recorded and the
    // popup stays open.
    popup->HandleSlotSelected(5);
    popup->HandleSlotSelected(-1);
    EXPECT_TRUE(committed_.empty());
    EXPECT_TRUE(IsOpen(Ingame_SoulSelectPopup::PopupResourceKey));
}

// The owned-soul popup lists every owned copy, follows the board's changes while open and
// scrolls when the rows do not fit.
TEST_F(AugmentPopupTest, OwnedSoulListFollowsTheBoard) {
    ASSERT_TRUE(driver().Click(screen_.ownedSoulButton->gameObject()));
    driver().StepSeconds(0.5);
    auto* popup = engine::World::FindFirstObjectByType<Ingame_OwnedSoulInventoryPopup>();
    ASSERT_NE(popup, nullptr);
    const size_t owned = Runtime()->OwnedAbilitySoulStringIds()->size();
    EXPECT_EQ(popup->ShownSoulCount(), static_cast<int>(owned));
    // A copy, since the additions below change the list it comes from. The run must start with at
    // least one soul for front() to be valid.
    const std::string first = Runtime()->OwnedAbilitySoulStringIds()->front();
    // Eight copies of one soul show that rows stand for copies and not for distinct souls, and
    // they make the content taller than its viewport for the check below.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Runtime()->TryAddOwnedAbilitySoul(first));
    driver().StepFrames(2);
    EXPECT_EQ(popup->ShownSoulCount(), static_cast<int>(owned + 8));
    for (const auto& row : popup->SpawnedSlots()) EXPECT_FALSE(row->_soulNameText->GetComponent<engine::Text>()->text().empty());
    auto* content = static_cast<engine::RectTransform*>(popup->_slotContainer.get());
    auto* viewport = static_cast<engine::RectTransform*>(content->parent());
    EXPECT_GT(content->size().y, viewport->size().y);
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());

    ASSERT_TRUE(driver().Click("CloseButton"));
    driver().StepSeconds(0.5);
    ASSERT_TRUE(Runtime()->TryRemoveOwnedAbilitySoul(first));
    EXPECT_EQ(popup->ShownSoulCount(), static_cast<int>(owned + 8));  // closed: no longer bound
    // Opening again reads the list afresh: owned + 8 less the one removed gives owned + 7. The old
    // pointer is still used, so the popup object must outlive its closing.
    Ingame_OwnedSoulInventoryPopup::OpenFromResources(Runtime());
    EXPECT_EQ(popup->ShownSoulCount(), static_cast<int>(owned + 7));
}

}  // namespace
