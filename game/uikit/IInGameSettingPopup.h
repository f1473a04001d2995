#pragma once

namespace DRUV_UI {

// The in-run settings and pause popup, opened by the run's top controls under
// "UI_Setting_Ingame"; the out-game settings implement it. It is told the time scale that was in
// force before the run paused for it.
class IInGameSettingPopup {
public:
    static constexpr const char* PopupKey = "UI_Setting_Ingame";

    virtual ~IInGameSettingPopup() = default;
    virtual void SetPreviousTimeScale(float timeScale) = 0;
};

}  // namespace DRUV_UI
