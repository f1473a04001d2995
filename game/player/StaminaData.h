#pragma once
#include <cstdint>

namespace Tavek_Data {

struct StaminaData {
    int32_t MaxStamina = 30;
    int32_t StaminaRechargeSeconds = 900;
    int64_t LastStaminaUpdateTime = 0;  // last stamina change or recovery step, Unix seconds

    bool operator==(const StaminaData&) const = default;
};

}  // namespace Tavek_Data
