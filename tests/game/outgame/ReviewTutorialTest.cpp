/*
 * Drives the review popup and the tutorial popup with simulated clicks and stepped frames, then
 * checks the saved player flags and a recorded list of opened addresses. The fixture builds the
 * event system, the popup manager and its two canvases, and replaces the application's URL opener
 * with one that records. The helpers that open or tap step the driver before they return, since a
 * popup needs frames to appear or go. Closed popups are reused here: tests close one, reopen it
 * and go on with the same pointer.
 */
#include <gtest/gtest.h>

#include <set>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/online/VersionCheckService.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/services/ReviewPrompt.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/uikit/TableArt.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace player_test;
using DRUV::Manager::ReviewManager;
using DRUV_UI::UI_ReviewPopup;
using DRUV_UI::UI_TutorialPopup;
using H = Tavek_Data::GameDatabaseHelper;

namespace {

class ReviewTutorialTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The driver comes after the base set-up and is dropped before the base tear-down. Clicks
        // and text-fit checks work in this portrait size of 1080 by 1920.
        driver = std::make_unique<engine::TestDriver>(1080, 1920);
        // Templates must be registered before a popup opens, because OpenPopup is handed a path
        // and no object to show.
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        engine::UiFactory::CreateEventSystem();
        popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        // The manager gets its canvases by hand, as no scene supplies them. The front canvas has
        // order 100 against 0, so it lies above the default one.
        popups->_defaultCanvas = engine::UiFactory::CreateCanvas("Canvas", 0)->gameObject();
        popups->_frontCanvas = engine::UiFactory::CreateCanvas("Canvas_Front", 100)->gameObject();
        // A fatal failure here makes googletest skip the test body, while TearDown still runs.
        ASSERT_NE(H::Load(), nullptr);
        engine::Application::SetUrlOpener([this](const std::string& url) {
            // Returning true reports the address as opened, and no browser is started.
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture. It has to go before the fixture does, or a later open
        // would write into a destroyed vector.
        engine::Application::SetUrlOpener(nullptr);
        driver.reset();
        PlayerTest::TearDown();
    }
    // Starts the prompt the way the lobby does, by adding the entry component. The result is null
    // when no popup is registered under the key or it has another type, so callers assert before
    // using it.
    UI_ReviewPopup* EnterLobby() {
        engine::GameObject::Create("Lobby")->AddComponent<Game::OutGame::OutGameReviewEntry>();
        driver->StepSeconds(0.5);
        return dynamic_cast<UI_ReviewPopup*>(popups->FindRegistered(UI_ReviewPopup::PopupKey));
    }
    // A failed ASSERT leaves this helper and not the calling test: the failure is recorded and the
    // test goes on with its next line.
    void Tap(DRUV_UI::UIButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(driver->Click(button->gameObject()));
        driver->StepSeconds(0.3);
    }
    UI_TutorialPopup* OpenTutorial() {
        auto* popup = popups->OpenPopup<UI_TutorialPopup>(
            UI_TutorialPopup::PopupKey, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, UI_TutorialPopup::TemplateName));
        driver->StepSeconds(0.5);
        return popup;
    }
    std::unique_ptr<engine::TestDriver> driver;
    DRUV_UI::PopupManager* popups = nullptr;
    std::vector<std::string> opened;
};

TEST_F(ReviewTutorialTest, ThreeStarsThankAndEndThePromptingWithoutTheStore) {
    UI_ReviewPopup* popup = EnterLobby();
    ASSERT_NE(popup, nullptr);
    // Nothing can be submitted before a star is chosen.
    EXPECT_FALSE(popup->submitButton->interactable);
    // Button indices start at 0, so this picks five stars and then two. The later, lower choice
    // replaces the higher one.
    Tap(popup->starButtons[4].get());
    Tap(popup->starButtons[1].get());
    EXPECT_EQ(popup->SelectedStars(), 2);
    // A star's cover is its lit state: with 2 selected, indices 0 and 1 are lit and index 2 is
    // not.
    EXPECT_TRUE(popup->starButtons[0]->buttonCover->activeSelf());
    EXPECT_TRUE(popup->starButtons[1]->buttonCover->activeSelf());
    EXPECT_FALSE(popup->starButtons[2]->buttonCover->activeSelf());
    EXPECT_TRUE(popup->submitButton->interactable);
    Tap(popup->starButtons[2].get());
    Tap(popup->submitButton.get());
    EXPECT_TRUE(H::GetHasReviewed());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(DRUV_UI::ToastMessage::Instance()->messageText->GetText()->text(),
              DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Toast_Review_Desc"));
    // Submitting starts the close; half a second of frames lets it finish before the popup is
    // looked up.
    driver->StepSeconds(0.5);
    EXPECT_FALSE(popups->IsPopupOpen(UI_ReviewPopup::PopupKey));
    // The next lobby start asks no more.
    popups->CloseAllPopups();
    // Clears the objects of this lobby. The answer sits in the player data, so CanPromptNow still
    // refuses afterwards.
    engine::World::Reset();
    EXPECT_FALSE(ReviewManager::CanPromptNow());
}

TEST_F(ReviewTutorialTest, FiveStarsOpenTheStoreAndClosingCountsAsAnswered) {
    UI_ReviewPopup* popup = EnterLobby();
    ASSERT_NE(popup, nullptr);
    // OnStar takes the star's number from 1, unlike the zero-based starButtons.
    popup->OnStar(5);
    popup->OnSubmit();
    // No cloud here: the store app's link, which the desktop cannot open, so the store's page.
    // The store address is read on a worker; give it real time, well inside the read's time-out.
    for (int frame = 0; frame < 300 && opened.empty(); ++frame) {
        // A frame lets the game pick up a finished read, and the sleep gives the worker time. 300
        // rounds of 10 ms wait about three seconds at most, and the loop ends with the first
        // recorded address.
        driver->StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string page = DRUV_Data::CommonPreset::Format(VersionCheck::Manager::VersionCheckService::StoreWebPagePattern,
                                                             engine::Application::identifier());
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], page);
    EXPECT_TRUE(H::GetHasReviewed());
    // Only allowed store addresses from the cloud are opened.
    opened.clear();
    // The placeholder becomes the application's identifier and the rest of the query, here the
    // language, is kept.
    ReviewManager::OpenStore("https://play.google.com/store/apps/details?id=${packageName}&hl=ko");
    // This host is not accepted. The call still opens something, the default store page, so two
    // calls leave two entries.
    ReviewManager::OpenStore("https://evil.example/${packageName}");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + engine::Application::identifier() + "&hl=ko");
    EXPECT_EQ(opened[1], page);

    // The five-star answer set the flag. It is cleared so that the last check can only be met by
    // the close button.
    H::SetHasReviewed(false);
    popups->ClosePopup(UI_ReviewPopup::PopupKey);
    driver->StepSeconds(0.5);
    // The handler is called directly, as the popup is already closed and its button cannot be
    // clicked.
    popup->OnCloseButtonClicked();
    EXPECT_TRUE(H::GetHasReviewed());
}

TEST_F(ReviewTutorialTest, TutorialPagesAndSkipMarkTheTutorialCompleted) {
    UI_TutorialPopup* popup = OpenTutorial();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->tutorialPanels.size(), 4u);
    // The first of four pages has no way back. The skip button reads "skip" while pages remain and
    // "play" on the last one.
    EXPECT_FALSE(popup->prevButton->interactable);
    EXPECT_TRUE(popup->nextButton->interactable);
    EXPECT_EQ(popup->skipButton->textButton->GetTranslationKey(), UI_TutorialPopup::LOCALKEY_SKIP);
    // Three taps lead from index 0 to index 3, the last page, where going on is disabled.
    Tap(popup->nextButton.get());
    Tap(popup->nextButton.get());
    Tap(popup->nextButton.get());
    EXPECT_EQ(popup->CurrentIndex(), 3);
    EXPECT_TRUE(popup->tutorialPanels[3]->activeSelf());
    EXPECT_FALSE(popup->tutorialPanels[0]->activeSelf());
    EXPECT_FALSE(popup->nextButton->interactable);
    EXPECT_EQ(popup->skipButton->textButton->GetTranslationKey(), UI_TutorialPopup::LOCALKEY_PLAY);
    Tap(popup->prevButton.get());
    EXPECT_EQ(popup->CurrentIndex(), 2);

    // Reopened, it starts at the first page; skipping there completes the tutorial.
    popups->ClosePopup(UI_TutorialPopup::PopupKey);
    driver->StepSeconds(0.5);
    // The returned pointer is not needed: the manager shows the same popup object again, so popup
    // stays usable.
    OpenTutorial();
    EXPECT_EQ(popup->CurrentIndex(), 0);
    // Reaching the last page and closing the popup did not complete the tutorial; the button does.
    EXPECT_FALSE(H::IsTutorialCompleted());
    Tap(popup->skipButton.get());
    EXPECT_TRUE(H::IsTutorialCompleted());

    // One page: no navigation, and the button plays.
    popup->tutorialPanels.resize(1);
    // InitTutorial works out the navigation again from the shortened list. With one panel, the
    // first page is also the last.
    popup->InitTutorial();
    EXPECT_FALSE(popup->prevButton->interactable);
    EXPECT_FALSE(popup->nextButton->interactable);
    EXPECT_EQ(popup->skipButton->textButton->GetTranslationKey(), UI_TutorialPopup::LOCALKEY_PLAY);
    popup->tutorialPanels.clear();
    // An empty list must not be indexed; it ends in the same state as a single page.
    popup->InitTutorial();
    EXPECT_FALSE(popup->nextButton->interactable);
    EXPECT_EQ(popup->skipButton->textButton->GetTranslationKey(), UI_TutorialPopup::LOCALKEY_PLAY);
}

// Each page shows the picture of what its text says (the party, the map, a soul dragged onto the
// board with a link's direction, a battle), each its own, and none of the resource icons.
TEST_F(ReviewTutorialTest, EachTutorialPageShowsItsOwnPicture) {
    UI_TutorialPopup* popup = OpenTutorial();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->tutorialPanels.size(), 4u);
    // Pointers collected in a set: two pages sharing one sprite would leave fewer than four
    // entries.
    std::set<const engine::Sprite*> pictures;
    for (int page = 0; page < 4; ++page) {
        const engine::Transform* picture = popup->tutorialPanels[static_cast<size_t>(page)]->transform()->Find("Picture");
        ASSERT_NE(picture, nullptr);
        const auto* image = picture->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->sprite(), nullptr);
        // Panels count from 0 and pictures from 1, so panel 0 is compared with picture 1.
        EXPECT_EQ(image->sprite()->name, DRUV_UI::TableArt::TutorialPicture(page + 1)->name) << page;
        EXPECT_NE(image->sprite(), DRUV_UI::UiArt::CoinIcon());
        pictures.insert(image->sprite().get());
    }
    EXPECT_EQ(pictures.size(), 4u);
    // Valid picture numbers run from 1 to 4; the numbers on either side give null.
    EXPECT_EQ(DRUV_UI::TableArt::TutorialPicture(0), nullptr);
    EXPECT_EQ(DRUV_UI::TableArt::TutorialPicture(5), nullptr);
}

TEST_F(ReviewTutorialTest, ReviewAndEveryTutorialPageFitTheirTextsInEveryLanguage) {
    // Puts the full set of texts into the test's asset folder. The cache must be dropped
    // afterwards, or texts loaded earlier would still be used.
    WriteText(root_ / "assets" / "LocalizationData.json", ReadText(previousResources_ / "LocalizationData.json"));
    DRUV_table::Locale::DLocalization::InvalidateCache();
    UI_ReviewPopup* review = EnterLobby();
    ASSERT_NE(review, nullptr);
    ExpectTextsFitInEveryLanguage(*driver, review->gameObject());
    popups->ClosePopup(UI_ReviewPopup::PopupKey);
    driver->StepSeconds(0.5);
    UI_TutorialPopup* popup = OpenTutorial();
    ASSERT_NE(popup, nullptr);
    for (int page = 0; page < static_cast<int>(popup->tutorialPanels.size()); ++page) {
        // Stops when a tap did not turn the page; otherwise the same page would be measured again
        // and another left out.
        ASSERT_EQ(popup->CurrentIndex(), page);
        ExpectTextsFitInEveryLanguage(*driver, popup->gameObject());
        // With four pages this taps after pages 0, 1 and 2. On the last page the button is
        // disabled.
        if (page + 1 < static_cast<int>(popup->tutorialPanels.size())) Tap(popup->nextButton.get());
    }
    // Dropped again so that later tests do not read the texts cached here.
    DRUV_table::Locale::DLocalization::InvalidateCache();
}

}  // namespace
