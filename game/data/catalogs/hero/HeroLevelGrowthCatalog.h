#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/data/ITableData.h"

namespace DRUV_table::Data {
struct HeroGrowthData;
}

namespace Game::Catalogs::Hero {

// What each hero soul level gives and costs, read once from the growth table and cached for
// the process. Growth columns are fractions (0.05 = +5 %).
class HeroLevelGrowthCatalog {
public:
    static constexpr int MinSoulLevel = 1;
    static constexpr int MaxSoulLevel = 10;

    // The levels that have a row, ascending; the fallback 1..10 when the table gives none.
    static std::vector<int> MilestoneLevels();
    // Null for a level outside 1..10 or without a row.
    static DRUV_table::Data::RowPtr<DRUV_table::Data::HeroGrowthData> GetRow(int level);
    static std::string GetGrowthDescKey(int milestoneLevel);
    static int GetGrowthDescPercentValue(int milestoneLevel);
    // fraction x 100 in single precision, rounded half to even.
    static int ToPercentPoints(float fraction);
    static int GetCumulativeAttackBonusPercentPoints(int currentSoulLevel);
    static int GetCumulativeHealthBonusPercentPoints(int currentSoulLevel);
    static int GetCritChanceBonusPercentPoints(int currentSoulLevel);
    static int GetCritDamageBonusPercentPoints(int currentSoulLevel);
    // The cost in the row of level currentSoulLevel + 1; 0 outside 1..9 or without that row.
    static int GetCoinCostToAdvanceFromLevel(int currentSoulLevel);
    static int GetShardCostToAdvanceFromLevel(int currentSoulLevel);
    static bool IsHeroDetailSkillSlotUnlocked(int skillSlotIndex1To3, bool heroUnlocked, int soulLevel);

    // Forgets the cache so the next call builds it again (tests only).
    static void ResetCacheForTests();

private:
    static void EnsureCache();
    template <class Column>
    static int SumColumn(int currentSoulLevel, Column column);

    static const std::array<int, 10> s_fallbackMilestoneLevels;
    static std::array<DRUV_table::Data::RowPtr<DRUV_table::Data::HeroGrowthData>, 11> s_byLevel;
    static std::vector<int> s_milestoneLevels;  // empty = none cached
    static int s_skillSlot02RequiredLevel;
    static int s_skillSlot03RequiredLevel;
    static bool s_cacheBuilt;
};

}  // namespace Game::Catalogs::Hero
