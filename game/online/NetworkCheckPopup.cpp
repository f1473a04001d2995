/*
 * Runs the popup's two states, waiting and checking, and passes button clicks to the callbacks
 * given to Show. A retry click locks the buttons until the owner calls SetChecking(false) or
 * closes the popup.
 */
#include "game/online/NetworkCheckPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/uikit/UIButton.h"

namespace Game::Network {

void NetworkCheckPopup::SetupButtons() {
    // The method is public and also runs from Start; a second run would add each handler again.
    if (_wired) return;
    _wired = true;
    if (auto* quit = quitButton.get()) _quitToken = quit->onClick.Add(this, [this] { OnQuitButtonClick(); });
    if (auto* retry = retryButton.get()) _retryToken = retry->onClick.Add(this, [this] { OnRetryButtonClick(); });
}

void NetworkCheckPopup::Show(std::function<void()> onRetry, std::function<void()> onQuit) {
    onRetryCallback = std::move(onRetry);
    onQuitCallback = std::move(onQuit);
    Open(nullptr);
    // A popup shown again may still be in the checking state, so it starts with usable buttons.
    SetChecking(false);
}

void NetworkCheckPopup::SetChecking(bool isChecking) {
    _checking = isChecking;
    if (auto* indicator = indicatorObject.get()) indicator->SetActive(isChecking);
    if (auto* quit = quitButton.get()) quit->SetInteractable(!isChecking);
    if (auto* retry = retryButton.get()) retry->SetInteractable(!isChecking);
}

void NetworkCheckPopup::OnRetryButtonClick() {
    // A retry starts only from the waiting state, so at most one window runs.
    if (_checking) return;
    // Locks the buttons before the callback, so a callback that ends the check at once can unlock
    // them again.
    SetChecking(true);
    if (onRetryCallback) onRetryCallback();
}

void NetworkCheckPopup::OnQuitButtonClick() {
    if (onQuitCallback) onQuitCallback();
    Close();
    engine::Log::Info("[NetworkCheckPopup] 네트워크 연결 없음: 앱을 종료합니다.");
    engine::Application::Quit();
}

void NetworkCheckPopup::Teardown() {
    // The tokens remove this popup's own handlers and leave others on the buttons alone.
    if (auto* quit = quitButton.get()) quit->onClick.Remove(_quitToken);
    if (auto* retry = retryButton.get()) retry->onClick.Remove(_retryToken);
    _quitToken = _retryToken = 0;
    UIPopupBase::Teardown();
}

}  // namespace Game::Network
