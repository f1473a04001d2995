#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Tavek_Data {

// The account record. Texts that start unset are optional: unset is written to the file as ""
// and reads back as a set empty text.
struct User {
    std::optional<std::string> Uid;
    std::optional<std::string> Nickname;
    int32_t UserLevel = 1;
    int32_t CurrentExp = 0;
    std::optional<std::string> Email;
    std::optional<std::string> Platform;
    int64_t CreatedAt = 0;
    int64_t LastLoginAt = 0;
    std::optional<std::string> Language;
    std::optional<std::string> Device;
    std::optional<std::string> Os;
    int64_t TotalPlayTimeSeconds = 0;
    int32_t TotalClearCount = 0;
    int32_t TotalPlayCount = 0;
    int32_t TotalKilledEnemies = 0;
    bool HasReviewed = false;
    std::string ProfileIcon = "Hero_01";

    bool operator==(const User&) const = default;
};

}  // namespace Tavek_Data
