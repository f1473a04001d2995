/*
 * Declares a popup that shows one panel of a list at a time, with a single index as its state.
 * Open and the click handlers set the index, and the two refresh methods bring panels and buttons
 * into line with it.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
}

namespace DRUV_UI {

class UIButton;

// The paged tutorial: previous, next and skip-or-play; skipping or playing marks the tutorial
// completed.
class UI_TutorialPopup : public UIPopupBase {
public:
    static constexpr const char* PopupKey = "UI_TutorialPopup";
    static constexpr const char* TemplateName = "Tutorial_Popup";
    static constexpr const char* LOCALKEY_SKIP = "Tutorial_Contents_Skip";
    static constexpr const char* LOCALKEY_PLAY = "Common_Play";

    // List order is page order. A null entry is skipped when shown but still counts as a page.
    std::vector<engine::Ref<engine::GameObject>> tutorialPanels;
    engine::Ref<UIButton> prevButton, nextButton, skipButton;

    void Open(std::function<void()> onClosed) override;
    void InitTutorial();
    void RefreshPanels();
    void RefreshButtonStates();
    void OnPrevClicked();
    void OnNextClicked();
    void OnSkipClicked();
    void Teardown() override;
    int CurrentIndex() const { return _currentIndex; }

    void Awake() override;

private:
    int PageCount() const { return static_cast<int>(tutorialPanels.size()); }
    // Zero-based; the click handlers keep it from going below 0 or past the last page.
    int _currentIndex = 0;
};

}  // namespace DRUV_UI
