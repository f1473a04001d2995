#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/uikit/UIPopupBase.h"

namespace DRUV_UI {
class UIButton;
}

namespace DRUV::Manager {

// The review prompt's state (answered once, for good) and the way to the app's store page.
class ReviewManager {
public:
    static constexpr const char* CollectionName = "app_config";
    static constexpr const char* DocumentName = "versions";
    static constexpr const char* FieldStoreUrlAndroid = "store_url_android";
    static constexpr const char* FieldStoreUrlIOS = "store_url_ios";
    static constexpr double ReadTimeoutSeconds = 10.0;

    static bool HasEverRated();
    static bool CanPromptNow() { return !HasEverRated(); }
    static void MarkPromptedNow() {}
    static void MarkRated();
    // Reads the store address of the cloud version document ("" when there is none), then opens
    // the store; `done` runs afterwards on the main thread.
    static engine::Routine RequestReviewOrStoreAsync(std::function<void()> done);
    // The text of "store_url_android" in the cloud document app_config/versions; "" without a
    // database, a document or the field, and after a read error (logged).
    static engine::Task<std::string> LoadStoreUrlFromCloud();
    // The remote address with the package id filled in when it passes the store allow-list of the
    // version check, else the store app's link; the store's web page when opening fails.
    static void OpenStore(const std::string& optionalUrl);
};

}  // namespace DRUV::Manager

namespace DRUV_UI {

// The five-star review popup "UI_Review".
class UI_ReviewPopup : public UIPopupBase {
public:
    static constexpr const char* PopupKey = "UI_Review";

    std::array<engine::Ref<UIButton>, 5> starButtons;
    engine::Ref<UIButton> submitButton;

    void UpdateVisual();
    void SetSubmitInteractable(bool enabled);
    void OnStar(int index);
    void OnSubmit();
    void OnCloseButtonClicked() override;
    int SelectedStars() const { return selectedStars; }
    bool SubmissionRunning() const { return _running > 0; }

    void Start() override;

private:
    void ShowToast() const;
    int selectedStars = 0;
    int _running = 0;
};

}  // namespace DRUV_UI

namespace Game::OutGame {

// Opens the review prompt when the lobby starts, until the player has answered once.
class OutGameReviewEntry : public engine::Component {
public:
    void TryOpenReviewPopupOnEnter();
    void Start() override { TryOpenReviewPopupOnEnter(); }
};

}  // namespace Game::OutGame
