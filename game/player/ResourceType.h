#pragma once
#include <cstdint>

namespace Tavek_Data {

// Kinds of balance reported by GameDatabaseHelper::OnCurrencyChanged.
enum class ResourceType : int32_t {
    Gold = 0,
    Coin = 1,
    Gem = 2,
    Energy = 3,
    Stamina = 4,
    InGameRunCoin = 5,
    Custom1 = 6,
    Custom2 = 7,
};

}  // namespace Tavek_Data
