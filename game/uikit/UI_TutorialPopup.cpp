/*
 * Steps through the tutorial's pages on top of the popup base. Each click changes _currentIndex
 * and then refreshes panels and buttons from it, so the index alone decides what is shown. Skip
 * and play are one button that records completion and closes.
 */
#include "game/uikit/UI_TutorialPopup.h"

#include "engine/core/GameObject.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/UIButton.h"

namespace DRUV_UI {

void UI_TutorialPopup::Awake() {
    UIPopupBase::Awake();
    if (UIButton* b = prevButton.get()) b->onClick.Add(this, [this] { OnPrevClicked(); });
    if (UIButton* b = nextButton.get()) b->onClick.Add(this, [this] { OnNextClicked(); });
    if (UIButton* b = skipButton.get()) b->onClick.Add(this, [this] { OnSkipClicked(); });
}

void UI_TutorialPopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    // Runs on every opening, so a reopened tutorial starts again at the first page.
    InitTutorial();
}

void UI_TutorialPopup::InitTutorial() {
    _currentIndex = 0;
    RefreshPanels();
    RefreshButtonStates();
}

void UI_TutorialPopup::RefreshPanels() {
    for (int i = 0; i < PageCount(); ++i)
        if (engine::GameObject* page = tutorialPanels[static_cast<size_t>(i)].get()) page->SetActive(i == _currentIndex);
}

void UI_TutorialPopup::RefreshButtonStates() {
    const int n = PageCount();
    // With three pages this is true at index 0 and 1 and false at 2. With no pages it is false, so
    // previous and next are both disabled and the last button reads as play.
    const bool more = n > 0 && _currentIndex < n - 1;
    if (UIButton* b = prevButton.get()) b->SetDisabled(_currentIndex <= 0);
    if (UIButton* b = nextButton.get()) b->SetDisabled(!more);
    if (UIButton* b = skipButton.get()) {
        b->SetGrayScaleOnly(more);
        if (b->textButton) {
            b->textButton->SetText(more ? LOCALKEY_SKIP : LOCALKEY_PLAY);
            b->textButton->SetFont(DRUV_table::Locale::DLocalization::CurrentLanguage());
        }
    }
}

void UI_TutorialPopup::OnPrevClicked() {
    if (_currentIndex <= 0) return;
    --_currentIndex;
    RefreshPanels();
    RefreshButtonStates();
}

void UI_TutorialPopup::OnNextClicked() {
    // Without pages the limit is -1, so index 0 already stops here.
    if (_currentIndex >= PageCount() - 1) return;
    ++_currentIndex;
    RefreshPanels();
    RefreshButtonStates();
}

void UI_TutorialPopup::OnSkipClicked() {
    // Must precede Close, which without an animator runs the closed callback before it returns.
    Tavek_Data::GameDatabaseHelper::SetTutorialCompleted(true);
    Close();
}

void UI_TutorialPopup::Teardown() {
    // Clear drops every listener of the button, including those added by other code.
    if (UIButton* b = prevButton.get()) b->onClick.Clear();
    if (UIButton* b = nextButton.get()) b->onClick.Clear();
    if (UIButton* b = skipButton.get()) b->onClick.Clear();
    UIPopupBase::Teardown();
}

}  // namespace DRUV_UI
