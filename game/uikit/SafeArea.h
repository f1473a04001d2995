#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/platform/Screen.h"

namespace engine {
class RectTransform;
}

namespace DRUV_UI {

// Keeps its UI rectangle inside the device's safe area and reports the top and bottom insets.
class SafeArea : public engine::Component {
public:
    enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };
    // Simulated devices apply only inside a development editor, which this build does not have.
    static SimDevice Sim;

    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea{0, 0, 0, 0};
    int LastScreenWidth = 0;
    int LastScreenHeight = 0;
    engine::ScreenOrientation LastOrientation = engine::ScreenOrientation::AutoRotation;
    bool ConformLeft = true;
    bool ConformRight = true;
    bool ConformTop = true;
    bool ConformBottom = true;
    bool Logging = false;
    engine::Event<float> onSafeAreaTop;
    engine::Event<float> onSafeAreaBottom;

    void Refresh(bool force);
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect area);
    void OnUpdateSafeArea(float) { Refresh(true); }

    void Awake() override;
    void Update() override { Refresh(false); }
};

}  // namespace DRUV_UI
