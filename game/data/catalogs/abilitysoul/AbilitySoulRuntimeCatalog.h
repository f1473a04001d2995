#pragma once
#include <string_view>

namespace Game::Catalogs::AbilitySoul {

// The transfer-rate amplification of the amplifying soul.
class AbilitySoulRuntimeCatalog {
public:
    static constexpr std::string_view AmplifySoulStringId = "Soul_15";

    // 1 + B / 100 of the amplifying soul's row; 1 without tables, without the row, or when its
    // Base_Value is 0 or less.
    static float GetTransferRateAmplifyMultiplier();
};

}  // namespace Game::Catalogs::AbilitySoul
