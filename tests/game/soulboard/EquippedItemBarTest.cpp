/*
 * Checks how the equipped item bar maps a list of item ids onto its slot children. Each test
 * builds a bar by hand, applies a list, and reads the result back from the slots, their buttons,
 * covers and icons. One test covers filled, unfilled and emptied slots, the other a bar with no
 * slots at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/soulboard/view/InGameEquippedItemBarView.h"
#include "game/uikit/UIButton.h"
#include "tests/game/soulboard/BoardDataFixture.h"

using Game::InGame::Items::UI::InGameEquippedItemBarView;
using Game::InGame::Items::UI::InGameEquippedItemSlotView;

namespace {

class EquippedItemBarTest : public BoardDataTest {
protected:
    // A bar with `count` slot children, each with a button (and its cover) and an icon image.
    InGameEquippedItemBarView* MakeBar(int count, bool inactiveSlots = false) {
        engine::GameObject* bar = engine::GameObject::Create("ItemBar");
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Slot" + std::to_string(i), bar->transform());
            auto* slot = go->AddComponent<InGameEquippedItemSlotView>();
            auto* button = go->AddComponent<DRUV_UI::UIButton>();
            engine::GameObject* cover = engine::GameObject::Create("Cover", go->transform());
            button->buttonCover = cover;
            covers.push_back(cover);
            slot->_button = button;
            engine::GameObject* icon = engine::GameObject::Create("Icon", go->transform());
            slot->_iconImage = icon->AddComponent<engine::Image>();
            // Deactivated only after the slot is fully wired.
            if (inactiveSlots) go->SetActive(false);
        }
        // Added last, so the slot children already exist whenever the view looks for them.
        return bar->AddComponent<InGameEquippedItemBarView>();
    }
    // Filled in creation order, so covers[i] belongs to slot i as long as a test calls MakeBar
    // once.
    std::vector<engine::Ref<engine::GameObject>> covers;
};

}  // namespace

TEST_F(EquippedItemBarTest, ShowsTrimmedIdsAndCoversEmptySlots) {
    InGameEquippedItemBarView* bar = MakeBar(4, true);  // inactive children count, at most three
    bar->EnsureSlots();
    // Four children yield three slots. A fatal assertion, because the code below indexes the
    // slots.
    ASSERT_EQ(bar->Slots().size(), 3u);
    bar->ApplyEquippedItems({" Item_04 ", ""});
    const auto& slots = bar->Slots();
    ASSERT_TRUE(slots[0]->ItemStringId().has_value());
    EXPECT_EQ(*slots[0]->ItemStringId(), "Item_04");
    EXPECT_TRUE(slots[0]->Button()->interactable);
    EXPECT_FALSE(covers[0]->activeSelf());
    // Slot 2 lies past the end of the two-entry list, yet must look just like slot 1, which has an
    // entry.
    for (int i : {1, 2}) {
        EXPECT_FALSE(slots[static_cast<size_t>(i)]->ItemStringId().has_value()) << i;
        EXPECT_FALSE(slots[static_cast<size_t>(i)]->Button()->interactable) << i;
        EXPECT_TRUE(covers[static_cast<size_t>(i)]->activeSelf()) << i;
        EXPECT_FALSE(slots[static_cast<size_t>(i)]->_iconImage->enabled()) << i;
    }
    // Emptied again when the list shrinks.
    bar->ApplyEquippedItems({});
    EXPECT_FALSE(slots[0]->ItemStringId().has_value());
    EXPECT_TRUE(covers[0]->activeSelf());
}

// The list holds an item, so it is the lack of slots that triggers the warning.
TEST_F(EquippedItemBarTest, WithoutSlotsItWarnsAndDoesNothing) {
    InGameEquippedItemBarView* bar = MakeBar(0);
    // Must exist before the call, so that the warning is captured.
    engine::LogCapture log;
    bar->ApplyEquippedItems({"Item_01"});
    EXPECT_TRUE(log.Contains("[InGameEquippedItemBarView] 슬롯이 없어 장착 UI를 갱신하지 않습니다."));
    EXPECT_TRUE(bar->Slots().empty());
}
