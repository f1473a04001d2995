#pragma once
#include "engine/core/Component.h"

namespace engine {
class Slider;
}

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace DRUV_UI {

// The level and experience widget beside the lobby's top bar.
class TopResourceProfile : public engine::Component {
public:
    engine::Ref<DRUV_table::Localization::BaseTextFont> _levelText;
    engine::Ref<engine::Slider> _expSlider;

    void UpdateProfile();
};

}  // namespace DRUV_UI
