#pragma once
#include <cstdint>
#include <string>

namespace DRUV::Profile {

// A snapshot of the player's profile; the values live in the player data.
struct UserProfileData {
    std::string Nickname = "Player";
    int32_t UserLevel = 1;
    int64_t TotalPlayTimeSeconds = 0;
    int32_t TotalPlayCount = 0;
    int64_t CreatedAt = 0;
    int64_t LastUpdatedAt = 0;

    // Defaults, with both times stamped now (UTC Unix seconds).
    UserProfileData();

    // Non-empty, `minLength` to `maxLength` characters, ASCII letters and digits only.
    static bool IsValidNickname(const std::string& nickname, int minLength, int maxLength);
    static bool IsValidNickname(const std::string& nickname) { return IsValidNickname(nickname, 2, 12); }
    // Defaults filled from the player data.
    static UserProfileData CreateDefault();

    UserProfileData Clone() const { return *this; }
    // Same nickname (the other fields are not compared).
    bool Equals(const UserProfileData* other) const { return other && other->Nickname == Nickname; }
    void UpdateLastModified();
    void UpdateStats(int64_t playTimeSeconds, int32_t playCount);
    // "HH:MM:SS" of the play time within a day (whole days dropped).
    std::string GetFormattedPlayTime() const;
    // "{days}일".
    std::string GetFormattedPlayTimeInDays() const;
    // {"TotalPlayTimeSeconds": ..., "TotalPlayCount": ...}
    std::string GetRankingData() const;
    bool IsValid() const;
};

// Kept for the record's interface; nothing fills it.
struct UserRankingData {
    std::string Nickname;
    int32_t UserLevel = 0;
    int64_t TotalPlayTimeSeconds = 0;
    int32_t TotalPlayCount = 0;
};

}  // namespace DRUV::Profile
