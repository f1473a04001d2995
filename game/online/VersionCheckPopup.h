#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace DRUV_UI {
class UIButton;
}

namespace VersionCheck::Manager {

// The forced-update popup "UI_Title_Update": one update button, no other way out.
class VersionCheckPopup : public DRUV_UI::UIPopupBase {
public:
    engine::Ref<DRUV_UI::UIButton> updateButton;

    void Start() override { SetupButtons(); }
    void SetupButtons();
    void Show(std::function<void()> onUpdate);
    void OnUpdateButtonClick();
    void Teardown() override;

private:
    std::function<void()> onUpdateCallback;
    uint64_t _token = 0;
    bool _wired = false;
};

}  // namespace VersionCheck::Manager
