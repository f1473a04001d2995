#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/data/CommonPreset.h"
#include "game/uikit/PopupManager.h"

namespace Game::OutGame {

// The lobby's one-main-popup rule: opening a main popup while another is open closes that
// one first and opens the new one when its close has completed.
class OutGameMainPopupFlow {
public:
    static constexpr const char* ShopMainPopupKey = "UI_OutGame_Shop_Main";
    static constexpr const char* HeroMainPopupKey = "UI_OutGame_Hero_Main";
    static constexpr const char* RelicMainPopupKey = "UI_OutGame_Relic_Main";
    static constexpr const char* PathOutGamePopup = "Prefabs/01_UI/Popup/00_OutGame/{0}";

    engine::Event<> MainPopupPresenceChanged;

    void OpenShopMainPopup();
    void OpenHeroMainPopup();
    void OpenRelicMainPopup();
    void RequestOpenAfterCloseIfNeeded(const std::string& targetKey, std::function<void()> openTarget);
    template <class T>
    void OpenTyped(const std::string& key);
    void OnMainPopupFullyClosed();
    // False without a popup manager.
    static bool IsAnyMainPopupOpen();
    void NotifyMainPopupPresenceChanged() { MainPopupPresenceChanged.Invoke(); }
    const std::string& CurrentMainKey() const { return _currentMainKey; }

    // Owner whose lifetime guards the close callbacks of the popups it opens.
    void SetOwner(engine::Object* owner) { _owner = engine::Ref<engine::Object>(owner); }

private:
    std::string _currentMainKey;
    std::function<void()> _pendingOpenAfterClose;
    engine::Ref<engine::Object> _owner;
};

template <class T>
void OutGameMainPopupFlow::OpenTyped(const std::string& key) {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    const engine::Ref<engine::Object> owner = _owner;
    auto onClosed = [this, owner] {
        if (owner) OnMainPopupFullyClosed();
    };
    if (popups->OpenPopup<T>(key, DRUV_Data::CommonPreset::Format(PathOutGamePopup, key), true, onClosed, false))
        _currentMainKey = key;
    MainPopupPresenceChanged.Invoke();
}

}  // namespace Game::OutGame
