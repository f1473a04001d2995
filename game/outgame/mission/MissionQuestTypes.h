#pragma once

namespace Game::Mission {

// The quest types that name a statistic of the player data.
struct MissionQuestTypes {
    static constexpr const char* LevelReach = "LevelReach";
    static constexpr const char* TotalClear = "TotalClear";
    static constexpr const char* MonsterKill = "MonsterKill";
    static constexpr const char* HeroLevel = "HeroLevel";
    static constexpr const char* RelicLevel = "RelicLevel";
};

}  // namespace Game::Mission
