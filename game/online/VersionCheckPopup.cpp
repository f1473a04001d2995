/*
 * Closes the popup and then runs the caller's callback when the update button is clicked; the
 * button's handler is removed by its token on teardown.
 */
#include "game/online/VersionCheckPopup.h"

#include "game/uikit/UIButton.h"

namespace VersionCheck::Manager {

void VersionCheckPopup::SetupButtons() {
    // Start and a direct call may both come here; the flag keeps the handler from being added
    // twice.
    if (_wired) return;
    _wired = true;
    if (auto* button = updateButton.get()) _token = button->onClick.Add(this, [this] { OnUpdateButtonClick(); });
}

void VersionCheckPopup::Show(std::function<void()> onUpdate) {
    onUpdateCallback = std::move(onUpdate);
    Open(nullptr);
}

void VersionCheckPopup::OnUpdateButtonClick() {
    Close();
    if (onUpdateCallback) onUpdateCallback();
}

void VersionCheckPopup::Teardown() {
    if (auto* button = updateButton.get()) button->onClick.Remove(_token);
    _token = 0;
    UIPopupBase::Teardown();
}

}  // namespace VersionCheck::Manager
