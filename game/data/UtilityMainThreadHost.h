#pragma once
#include "engine/core/Component.h"

namespace DRUV_System {

// The kept scene object of the main-thread dispatch; it ensures the dispatcher when created.
class UtilityMainThreadHost : public engine::Component {
public:
    void Awake() override;
};

}  // namespace DRUV_System
