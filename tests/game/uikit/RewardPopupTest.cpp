/*
 * Opens Reward_Popup through PopupManager and checks the slots it fills, one after another, with
 * icons, counts and names. Rewards added to the popup wait in a list; from the next frame on they
 * become Result_Reward_Item_Slot objects in its container, and each slot that has a successor
 * carries a callback for when its show animation ends. The later tests skip the popup and create a
 * slot directly, to follow how an atlas and sprite name turn into an icon and a caption. Those
 * need a GameDataManager in the World, as both the icons and the names are checked against its
 * tables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/ResourcePathTable.h"
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Result_Reward_Item_Slot.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/WidgetTemplates.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;
using DRUV_UI::PopupManager;
using DRUV_UI::Reward_Popup;
using DRUV_UI::WidgetTemplates;
using Game::InGame::UI::Result_Reward_Item_Slot;

namespace {

// Looks the key up in the language current at the time of the call, so expected texts have to be
// built after a language change, not before.
std::string Localized(const std::string& key) {
    return DRUV_table::Locale::DLocalization::GetCurrentLanguageString(key);
}

class RewardPopupTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        driver = std::make_unique<TestDriver>();
        // The popup and slot templates must be registered before a test opens or instantiates
        // them.
        DRUV_UI::RegisterUiKitTemplates();
        UiFactory::CreateEventSystem();
        defaultCanvas = UiFactory::CreateCanvas("Canvas", 0)->gameObject();
        frontCanvas = UiFactory::CreateCanvas("Canvas_Front", 100)->gameObject();
        manager = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        manager->_defaultCanvas = defaultCanvas;
        manager->_frontCanvas = frontCanvas;
    }
    void TearDown() override {
        // The driver is released while the World it works on still exists.
        driver.reset();
        WorldTest::TearDown();
    }
    // No canvas is requested here, yet the popup is expected on the front one, so that choice does
    // not come from this call.
    Reward_Popup* Open(std::function<void()> onClosed = nullptr) {
        return manager->OpenPopup<Reward_Popup>(Reward_Popup::PopupName, WidgetTemplates::RewardPopupPath, true,
                                                std::move(onClosed));
    }
    // Live slots under the popup's container, in order.
    static std::vector<Result_Reward_Item_Slot*> Slots(Reward_Popup* popup) {
        // Destroyed children stay in the container until the end of the frame, so they are
        // skipped; otherwise slots from an earlier opening would be counted together with the new
        // ones. Children without a slot component, such as decorations, are left out too.
        std::vector<Result_Reward_Item_Slot*> out;
        for (Transform* child : popup->rewardSlotContainer->children())
            if (!child->gameObject()->IsDestroyPending())
                if (auto* slot = child->gameObject()->GetComponent<Result_Reward_Item_Slot>()) out.push_back(slot);
        return out;
    }
    static std::string CountText(Result_Reward_Item_Slot* slot) { return slot->_countText->GetText()->text(); }
    static std::string Title(Reward_Popup* popup) { return popup->titleText->GetText()->text(); }

    std::unique_ptr<TestDriver> driver;
    GameObject* defaultCanvas = nullptr;
    GameObject* frontCanvas = nullptr;
    PopupManager* manager = nullptr;
};

TEST_F(RewardPopupTest, ThreeRewardsAppearOneAfterAnotherOnTheFrontCanvas) {
    int closed = 0;
    Reward_Popup* popup = Open([&] { ++closed; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), frontCanvas->transform());
    popup->AddReward(DRUV_UI::UiArt::CoinIcon(), 1500);
    popup->AddReward("", "Gem", 0);
    popup->AddReward(DRUV_UI::UiArt::StaminaIcon(), 1);
    // Adding a reward only queues it, so the caller can add several in one frame before the first
    // slot appears.
    EXPECT_TRUE(Slots(popup).empty());

    driver->StepFrames(1);  // the sequence starts one frame after the opening
    ASSERT_EQ(Slots(popup).size(), 1u);
    // The callback marks a slot that still has another reward behind it. The third and last slot
    // is checked below to have none, which is where the chain ends.
    EXPECT_TRUE(Slots(popup)[0]->HasShowEndCallback());
    EXPECT_EQ(CountText(Slots(popup)[0]), "x1500");
    // The second slot comes between 0.2 s and 0.35 s after the first, and the third within a
    // further 0.35 s.
    driver->StepSeconds(0.2);
    EXPECT_EQ(Slots(popup).size(), 1u);  // nothing ahead of time
    driver->StepSeconds(0.15);
    ASSERT_EQ(Slots(popup).size(), 2u);
    EXPECT_EQ(CountText(Slots(popup)[1]), "");  // a count of 0 shows no number
    EXPECT_EQ(Slots(popup)[1]->GetItemId(), "Gem");
    driver->StepSeconds(0.35);
    ASSERT_EQ(Slots(popup).size(), 3u);
    EXPECT_EQ(CountText(Slots(popup)[2]), "x1");
    EXPECT_FALSE(Slots(popup)[2]->HasShowEndCallback());
    EXPECT_TRUE(Slots(popup)[2]->_iconImage->enabled());
    // A further second shows that the sequence has stopped at three and does not begin again.
    driver->StepSeconds(1.0);
    EXPECT_EQ(Slots(popup).size(), 3u);
    EXPECT_EQ(Title(popup), Localized("Common_Claimed"));

    // The confirm button closes it through its "Hide" state; it stays cached for the next use.
    ASSERT_TRUE(driver->Click("Button_Confirm"));
    // Leaves time for the "Hide" state to finish, since the popup counts as open and its callback
    // waits until then.
    driver->StepSeconds(0.5);
    EXPECT_FALSE(manager->IsPopupOpen(Reward_Popup::PopupName));
    EXPECT_EQ(closed, 1);

    Reward_Popup* again = Open();
    EXPECT_EQ(again, popup);
    again->AddReward("", "Coin", 5);
    again->AddReward("", "Gem", 6);
    // Replaces everything queued so far: the Coin and Gem rewards are dropped and just one slot,
    // Stamina with 7, is created.
    again->SetSingleReward("", "Stamina", 7);
    again->SetTitle("Common_Reward");
    driver->StepFrames(1);
    const auto slots = Slots(again);
    ASSERT_EQ(slots.size(), 1u);  // the earlier slots went with the new opening
    EXPECT_EQ(slots[0]->GetItemId(), "Stamina");
    EXPECT_EQ(CountText(slots[0]), "x7");
    // A single reward has no successor, so its slot gets no callback.
    EXPECT_FALSE(slots[0]->HasShowEndCallback());
    EXPECT_EQ(Title(again), Localized("Common_Reward"));
}

TEST_F(RewardPopupTest, ClearingKeepsPreservedChildren) {
    Reward_Popup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Refs can be asked after the clearing whether their objects still exist. Both children are
    // plain objects without a slot, and the one difference between them is the entry in the
    // preserved list.
    const Ref<GameObject> decoration(RectTransform::CreateObject("Decoration", popup->rewardSlotContainer.get()));
    const Ref<GameObject> stray(RectTransform::CreateObject("Stray", popup->rewardSlotContainer.get()));
    popup->preservedContainerChildren.push_back(decoration);
    popup->AddReward("", "Coin", 3);
    driver->StepFrames(1);
    ASSERT_EQ(Slots(popup).size(), 1u);
    popup->ClearRewards();
    // Lets the deferred destruction happen before the container is inspected.
    driver->StepFrames(1);
    EXPECT_TRUE(Slots(popup).empty());
    EXPECT_TRUE(popup->PendingRewards().empty());
    EXPECT_NE(decoration.get(), nullptr);
    EXPECT_EQ(stray.get(), nullptr);
}

TEST_F(RewardPopupTest, SlotIconFallsBackToTheItemAtlasAndHidesWhenMissing) {
    GameObject* go = Instantiate(WidgetTemplates::RewardSlotPath, defaultCanvas->transform());
    auto* slot = go->GetComponent<Result_Reward_Item_Slot>();
    ASSERT_NE(slot, nullptr);
    auto own = SpriteAtlas::Create("Own");
    auto sword = Sprite::Create(Texture::Create(4, 4), Rect{0, 0, 4, 4});
    // The atlas finds a sprite by its name, so the name must match the one passed to SetRewardItem
    // below.
    sword->name = "Sword";
    own->Add(sword);
    slot->SetItemAtlas(own);
    slot->SetRewardItem("Sword", 2);
    EXPECT_EQ(slot->_iconImage->sprite(), sword);
    EXPECT_TRUE(slot->_iconImage->enabled());
    // Not in the given atlas: the fallback atlas answers (art missing here gives placeholders).
    slot->SetRewardItem("Shield", 1);
    EXPECT_NE(slot->_iconImage->sprite(), nullptr);
    // A null sprite hides the icon and empties the item id, but the count is still written, so the
    // slot shows "x4" without a picture.
    slot->SetRewardItem(std::shared_ptr<Sprite>(), 4);
    EXPECT_FALSE(slot->_iconImage->enabled());
    EXPECT_EQ(slot->GetItemId(), "");
    EXPECT_EQ(CountText(slot), "x4");
}

// With no art for the tables' atlas, coin, gem and stamina rewards show the balance bar's drawn
// icons and statuses their badges, through a reward slot and through the table sprite helper
// alike; other names keep their generated stand-ins, and an atlas with real art keeps its own.
TEST_F(RewardPopupTest, ResourceRewardsShowTheDrawnBalanceIconsWhileTheAtlasHasNoArt) {
    // The table data is reached through Instance() further down, so the manager has to exist
    // first.
    GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    GameObject* go = Instantiate(WidgetTemplates::RewardSlotPath, defaultCanvas->transform());
    auto* slot = go->GetComponent<Result_Reward_Item_Slot>();
    ASSERT_NE(slot, nullptr);
    // A null drawn sprite marks a name without a drawn icon. For that one the slot must still show
    // something, not the coin, and the same sprite the helper returns.
    const struct {
        const char* sprite;
        std::shared_ptr<Sprite> drawn;
    } cases[] = {{"G_01_Coin", DRUV_UI::UiArt::CoinIcon()},
                 {"G_02_Gem", DRUV_UI::UiArt::GemIcon()},
                 {"G_06_Stamina", DRUV_UI::UiArt::StaminaIcon()},
                 {"D_Poison", DRUV_UI::UiArt::StatusIcon("D_Poison")},
                 {"G_03_HeroShard", nullptr}};
    for (const auto& c : cases) {
        slot->SetRewardItemFromAtlas("UI_Atlas", c.sprite, 5);
        const auto viaHelper = Game::InGame::InGameTableSpriteHelper::TryGetSprite("UI_Atlas", c.sprite);
        if (c.drawn) {
            // Sprites are compared by pointer, so this holds only while CoinIcon and the others
            // return the same object on repeated calls.
            EXPECT_EQ(slot->_iconImage->sprite(), c.drawn) << c.sprite;
            EXPECT_EQ(viaHelper, c.drawn) << c.sprite;
        } else {
            ASSERT_NE(slot->_iconImage->sprite(), nullptr);
            EXPECT_NE(slot->_iconImage->sprite(), DRUV_UI::UiArt::CoinIcon());
            EXPECT_EQ(slot->_iconImage->sprite(), viaHelper) << c.sprite;
        }
    }
    // Every status of the shipped tables has its own drawn badge.
    std::set<const Sprite*> statusIcons;
    int statuses = 0;
    for (const auto& row : Game::GameDataManager::Instance()->GetAllData<DRUV_table::Data::ResourcePathTable>()) {
        // rfind with position 0 can match only at the start, which makes it a prefix test: "B_"
        // and "D_" rows are kept, null rows and the rest are skipped.
        if (!row || (row->StringId.rfind("B_", 0) != 0 && row->StringId.rfind("D_", 0) != 0)) continue;
        ++statuses;
        const auto icon = Game::InGame::InGameTableSpriteHelper::TryGetSprite(row->SpriteAtlas, row->IconPath);
        ASSERT_NE(icon, nullptr) << row->StringId;
        EXPECT_EQ(icon, DRUV_UI::UiArt::StatusIcon(row->StringId)) << row->StringId;
        // Equal sprites fall together in the set, so its size matches the number of statuses only
        // if no two of them share a badge.
        statusIcons.insert(icon.get());
    }
    // Without a lower bound the loop could match no row at all and the comparison of 0 with 0
    // would still pass.
    EXPECT_GE(statuses, 16);
    EXPECT_EQ(static_cast<int>(statusIcons.size()), statuses);

    auto real = SpriteAtlas::Create("Real");
    auto coin = Sprite::Create(Texture::Create(4, 4), Rect{0, 0, 4, 4});
    // Bears the same name as a drawn icon, so the slot has to choose between them, and the sprite
    // from the atlas must win.
    coin->name = "G_01_Coin";
    real->Add(coin);
    slot->SetItemAtlas(real);
    slot->SetRewardItem("G_01_Coin", 1);
    EXPECT_EQ(slot->_iconImage->sprite(), coin);
}

// A reward slot names what it grants in the table's words, in the current language: a hero's or
// a relic's shard by its name, a currency (and the packs that fill it) by the resource's name, an
// item by its name; a name no table uses leaves the caption empty.
TEST_F(RewardPopupTest, RewardSlotsNameWhatTheyGrant) {
    GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    GameObject* go = Instantiate(WidgetTemplates::RewardSlotPath, defaultCanvas->transform());
    auto* slot = go->GetComponent<Result_Reward_Item_Slot>();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->_nameText.get(), nullptr);
    using DRUV_table::Locale::DLocalization;
    // A shard caption is a localized pattern with the localized name put into it, so both parts
    // follow the current language.
    auto shard = [](const char* nameKey) {
        return DRUV_table::Localization::BaseTextFont::ComposeText(Localized("Reward_Shard_Named"), Localized(nameKey));
    };
    for (const char* language : {"EN", "JA"}) {
        DLocalization::ChangeLanguage(language);
        // Built inside the loop because the expected names are looked up while it is constructed;
        // outside it they would stay in one language.
        const struct {
            const char* atlas;
            const char* sprite;
            std::string name;
        } cases[] = {{"Hero_Atlas", "Hero_07", shard("Hero_07_Name")},
                     {"Relic_Atlas", "Relic_01", shard("Relic_01_Name")},
                     {"UI_Atlas", "Coin_Small", Localized("Resource_Coin_Name")},
                     {"UI_Atlas", "Gem_Sack", Localized("Resource_Gem_Name")},
                     {"UI_Atlas", "G_06_Stamina", Localized("Resource_Stamina_Name")},
                     {"UI_Atlas", "HeroShard", Localized("Resource_HeroShard_Name")},
                     {"Item_Atlas", "Item_13", Localized("Item_13_Name")},
                     {"UI_Atlas", "Nothing_99", ""}};
        // The same slot serves all cases, so the last one, with an unknown name, also proves that
        // the caption of the case before it is cleared.
        for (const auto& c : cases) {
            slot->SetRewardItemFromAtlas(c.atlas, c.sprite, 3);
            EXPECT_EQ(slot->_nameText->GetText()->text(), c.name) << c.sprite << " in " << language;
            EXPECT_EQ(CountText(slot), "x3");
        }
    }
    // The language is shared state, so it is set back for later tests. The literal text below also
    // catches a lookup that fails in the same way on both sides of the earlier comparisons.
    DLocalization::ChangeLanguage("EN");
    slot->SetRewardItemFromAtlas("Hero_Atlas", "Hero_07", 1);
    EXPECT_EQ(slot->_nameText->GetText()->text(), "Chronomancer shard");
    // A ready sprite carries no name of its own until the caller gives one.
    slot->SetRewardItem(DRUV_UI::UiArt::CoinIcon(), 500);
    EXPECT_EQ(slot->_nameText->GetText()->text(), "");
    slot->SetRewardName("Coin");
    EXPECT_EQ(slot->_nameText->GetText()->text(), "Coin");
}

}  // namespace
