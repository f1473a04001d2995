/*
 * Opens the shop, hero and relic popups one at a time. Each open call goes through
 * RequestOpenAfterCloseIfNeeded, which either opens at once or stores the open action and closes
 * the current popup; OnMainPopupFullyClosed, the close callback, then runs the stored action.
 */
#include "game/outgame/OutGameMainPopupFlow.h"

#include "game/outgame/OutGameHeroMainPopup.h"
#include "game/outgame/OutGameRelicMainPopup.h"
#include "game/outgame/shop/OutGameShopMainPopup.h"
#include "game/uikit/UIPopupBase.h"

namespace Game::OutGame {

void OutGameMainPopupFlow::OpenShopMainPopup() {
    RequestOpenAfterCloseIfNeeded(ShopMainPopupKey, [this] { OpenTyped<Popups::OutGameShopMainPopup>(ShopMainPopupKey); });
}

void OutGameMainPopupFlow::OpenHeroMainPopup() {
    RequestOpenAfterCloseIfNeeded(HeroMainPopupKey, [this] { OpenTyped<Popups::OutGameHeroMainPopup>(HeroMainPopupKey); });
}

void OutGameMainPopupFlow::OpenRelicMainPopup() {
    RequestOpenAfterCloseIfNeeded(RelicMainPopupKey, [this] { OpenTyped<Popups::OutGameRelicMainPopup>(RelicMainPopupKey); });
}

bool OutGameMainPopupFlow::IsAnyMainPopupOpen() {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return false;
    return popups->IsPopupOpen(ShopMainPopupKey) || popups->IsPopupOpen(HeroMainPopupKey) || popups->IsPopupOpen(RelicMainPopupKey);
}

void OutGameMainPopupFlow::RequestOpenAfterCloseIfNeeded(const std::string& targetKey, std::function<void()> openTarget) {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    const bool currentOpen = !_currentMainKey.empty() && popups->IsPopupOpen(_currentMainKey);
    if (_currentMainKey == targetKey && currentOpen) return;
    if (!currentOpen) {
        if (openTarget) openTarget();
        return;
    }
    // One slot holds the waiting action, so a further request before the close completes replaces
    // it and the latest one opens.
    _pendingOpenAfterClose = std::move(openTarget);
    popups->ClosePopup(_currentMainKey);
}

void OutGameMainPopupFlow::OnMainPopupFullyClosed() {
    // State is reset before the stored action runs: OpenTyped sets _currentMainKey to the new
    // popup, and clearing afterwards would lose it.
    _currentMainKey.clear();
    std::function<void()> pending = std::move(_pendingOpenAfterClose);
    _pendingOpenAfterClose = nullptr;
    if (pending) pending();
    MainPopupPresenceChanged.Invoke();
}

}  // namespace Game::OutGame
