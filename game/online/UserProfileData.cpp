/*
 * Fills, stamps, checks and formats the profile snapshot. Values are copied out of
 * GameDatabaseHelper when CreateDefault builds one; later changes made here stay in the snapshot
 * and are not written back. Both times come from the engine's UTC clock, and a stat change moves
 * LastUpdatedAt.
 */
#include "game/online/UserProfileData.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/GameDatabaseHelper.h"

namespace DRUV::Profile {

// CreatedAt is declared before LastUpdatedAt, so it is initialised first and can be copied. One
// clock read leaves both equal, which passes the order check in IsValid.
UserProfileData::UserProfileData() : CreatedAt(engine::Clock::UtcNowSeconds()), LastUpdatedAt(CreatedAt) {}

bool UserProfileData::IsValidNickname(const std::string& nickname, int minLength, int maxLength) {
    if (nickname.empty()) return false;
    // This counts bytes, but a byte that is not an ASCII letter or digit fails below, so for an
    // accepted name bytes and characters are the same number.
    const int length = static_cast<int>(nickname.size());
    if (length < minLength || length > maxLength) return false;
    for (unsigned char c : nickname) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) return false;
    }
    return true;
}

UserProfileData UserProfileData::CreateDefault() {
    using Tavek_Data::GameDatabaseHelper;
    UserProfileData p;
    p.Nickname = GameDatabaseHelper::GetNickname();
    p.UserLevel = GameDatabaseHelper::GetUserLevel();
    p.TotalPlayTimeSeconds = GameDatabaseHelper::GetTotalPlayTime();
    p.TotalPlayCount = GameDatabaseHelper::GetTotalPlayCount();
    return p;
}

void UserProfileData::UpdateLastModified() { LastUpdatedAt = engine::Clock::UtcNowSeconds(); }

void UserProfileData::UpdateStats(int64_t playTimeSeconds, int32_t playCount) {
    TotalPlayTimeSeconds += playTimeSeconds;
    TotalPlayCount += playCount;
    UpdateLastModified();
}

std::string UserProfileData::GetFormattedPlayTime() const {
    // A negative total counts as zero, so no part prints a minus sign. 90061 seconds (1 day, 1 h,
    // 1 min, 1 s) gives "01:01:01".
    const int64_t t = TotalPlayTimeSeconds < 0 ? 0 : TotalPlayTimeSeconds;
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%02lld:%02lld:%02lld", static_cast<long long>((t / 3600) % 24),
                  static_cast<long long>((t / 60) % 60), static_cast<long long>(t % 60));
    return buf;
}

std::string UserProfileData::GetFormattedPlayTimeInDays() const {
    // Integer division drops the started day: 172799 seconds gives 1.
    return std::to_string(TotalPlayTimeSeconds / 86400) + "일";
}

std::string UserProfileData::GetRankingData() const {
    // The ordered variant keeps insertion order, so the play time comes first in the text.
    nlohmann::ordered_json j;
    j["TotalPlayTimeSeconds"] = TotalPlayTimeSeconds;
    j["TotalPlayCount"] = TotalPlayCount;
    return j.dump();
}

bool UserProfileData::IsValid() const {
    // Logs and yields false, so the first broken rule ends the check and is the one reported.
    auto warn = [](const std::string& what) {
        engine::Log::Warning("[UserProfileData] " + what);
        return false;
    };
    if (Nickname.empty()) return warn("닉네임이 비어 있습니다.");
    if (TotalPlayTimeSeconds < 0) return warn("플레이 시간이 음수입니다: " + std::to_string(TotalPlayTimeSeconds));
    if (TotalPlayCount < 0) return warn("플레이 횟수가 음수입니다: " + std::to_string(TotalPlayCount));
    if (CreatedAt < 1) return warn("생성 시각이 잘못되었습니다: " + std::to_string(CreatedAt));
    if (LastUpdatedAt < 1) return warn("수정 시각이 잘못되었습니다: " + std::to_string(LastUpdatedAt));
    if (LastUpdatedAt < CreatedAt) return warn("수정 시각이 생성 시각보다 이릅니다: " + std::to_string(LastUpdatedAt));
    return true;
}

}  // namespace DRUV::Profile
