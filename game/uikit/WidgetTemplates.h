#pragma once
#include <memory>

namespace engine {
class Material;
}

namespace DRUV_UI {

// Templates of the reward popup, its slot and the top resource bars, for a 1080 × 1920 screen.
class WidgetTemplates {
public:
    static constexpr const char* RewardPopupPath = "Prefabs/01_UI/Popup/UI_Reward";
    static constexpr const char* RewardSlotPath = "Prefabs/01_UI/Popup/Contents/Result_Reward_Item_Slot";
    static constexpr const char* TopBarPath = "Prefabs/01_UI/Common/TopResourceUI";
    static constexpr const char* TopBarInGamePath = "Prefabs/01_UI/Common/TopResourceUI_InGame";
    static constexpr const char* GrayShaderName = "DRUV/UI/Grayscale";

    static void Register();
    // The material that grays out images (and their vertex colours) for GrayScaleUI.
    static std::shared_ptr<engine::Material> GrayMaterial();
};

}  // namespace DRUV_UI
