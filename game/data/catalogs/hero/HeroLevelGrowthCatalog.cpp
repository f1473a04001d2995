/*
 * Answers questions about hero soul levels from the growth table: bonuses, upgrade costs,
 * description texts and skill slot unlocks. The first question copies the rows into static arrays
 * indexed by level, and later ones read those arrays. Methods that touch the static data directly
 * must call EnsureCache first; the others reach it through GetRow or SumColumn. Missing rows give
 * zero, null or empty results, except that milestones and unlock levels have built-in defaults.
 */
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroGrowthData.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Hero {

using DRUV_table::Data::HeroGrowthData;

const std::array<int, 10> HeroLevelGrowthCatalog::s_fallbackMilestoneLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Eleven slots let a level serve as its own index; slot 0 stays null.
std::array<DRUV_table::Data::RowPtr<HeroGrowthData>, 11> HeroLevelGrowthCatalog::s_byLevel;
std::vector<int> HeroLevelGrowthCatalog::s_milestoneLevels;
// The defaults 5 and 10 are repeated in ResetCacheForTests and EnsureCache, so a change must be
// made in all three places.
int HeroLevelGrowthCatalog::s_skillSlot02RequiredLevel = 5;
int HeroLevelGrowthCatalog::s_skillSlot03RequiredLevel = 10;
bool HeroLevelGrowthCatalog::s_cacheBuilt = false;

void HeroLevelGrowthCatalog::ResetCacheForTests() {
    s_byLevel.fill(nullptr);
    s_milestoneLevels.clear();
    s_skillSlot02RequiredLevel = 5;
    s_skillSlot03RequiredLevel = 10;
    s_cacheBuilt = false;
}

void HeroLevelGrowthCatalog::EnsureCache() {
    if (s_cacheBuilt) return;
    // Marked first: the cache is built once per process, even when the tables are not there yet.
    s_cacheBuilt = true;
    s_byLevel.fill(nullptr);
    s_milestoneLevels.clear();
    s_skillSlot02RequiredLevel = 5;
    s_skillSlot03RequiredLevel = 10;

    GameDataManager* tables = GameDataManager::Instance();
    // Returning here keeps the defaults set above: skill slots still unlock at 5 and 10, while
    // bonuses and costs are 0.
    if (tables == nullptr) return;
    const auto rows = tables->GetAllData<HeroGrowthData>();
    if (rows.empty()) return;

    std::vector<int> levels;
    for (const auto& row : rows) {
        // The range test also guards the array index below. A row with a level of 0 or 11 is
        // skipped entirely, including its skill unlock.
        if (!row || row->Level < MinSoulLevel || row->Level > MaxSoulLevel) continue;
        s_byLevel[static_cast<size_t>(row->Level)] = row;
        levels.push_back(row->Level);
        // When several rows unlock the same skill, the one read last sets the level, which need
        // not be the lowest.
        if (row->UnlockSkill == 3) s_skillSlot03RequiredLevel = row->Level;
        else if (row->UnlockSkill == 2) s_skillSlot02RequiredLevel = row->Level;
    }
    // Rows are taken in the order the table gives them, so the ascending order promised to callers
    // is made here.
    std::sort(levels.begin(), levels.end());
    s_milestoneLevels = std::move(levels);
}

std::vector<int> HeroLevelGrowthCatalog::MilestoneLevels() {
    EnsureCache();
    // With no cached rows the caller still gets ten milestones, although GetRow returns null for
    // each of them.
    if (!s_milestoneLevels.empty()) return s_milestoneLevels;
    return {s_fallbackMilestoneLevels.begin(), s_fallbackMilestoneLevels.end()};
}

DRUV_table::Data::RowPtr<HeroGrowthData> HeroLevelGrowthCatalog::GetRow(int level) {
    EnsureCache();
    if (level < MinSoulLevel || level > MaxSoulLevel) return nullptr;
    return s_byLevel[static_cast<size_t>(level)];
}

std::string HeroLevelGrowthCatalog::GetGrowthDescKey(int milestoneLevel) {
    const auto row = GetRow(milestoneLevel);
    if (!row || CatalogText::IsBlank(row->Growth_Desc)) return {};
    return CatalogText::Trim(row->Growth_Desc);
}

int HeroLevelGrowthCatalog::GetGrowthDescPercentValue(int milestoneLevel) {
    const auto row = GetRow(milestoneLevel);
    if (!row) return 0;
    // The first positive column in this order is the one shown. A row with Atk 0, HP 0.05 and Crit
    // 0.02 gives 5, and its crit share is ignored.
    for (const float fraction : {row->Atk, row->HP, row->Crit, row->CritDmg}) {
        if (fraction > 0.0f) return ToPercentPoints(fraction);
    }
    return 0;
}

int HeroLevelGrowthCatalog::ToPercentPoints(float fraction) {
    const float percent = fraction * 100.0f;
    // Exact halves go to the even neighbour: 0.125 becomes 12.5 and then 12.
    return engine::Numeric::RoundToInt32(percent);
}

// Adds one column over levels 1 to the current one, counting levels above 10 as 10 and skipping
// levels without a row.
template <class Column>
int HeroLevelGrowthCatalog::SumColumn(int currentSoulLevel, Column column) {
    EnsureCache();
    if (currentSoulLevel <= 0 || s_milestoneLevels.empty()) return 0;
    const int top = std::min(currentSoulLevel, MaxSoulLevel);
    float sum = 0.0f;
    for (int level = MinSoulLevel; level <= top; ++level) {
        const auto& row = s_byLevel[static_cast<size_t>(level)];
        if (row) sum += column(*row);
    }
    // Rounded once, after adding: two levels of 0.004 make 0.8 and give 1, whereas rounding each
    // level would give 0.
    return ToPercentPoints(sum);
}

int HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(int currentSoulLevel) {
    return SumColumn(currentSoulLevel, [](const HeroGrowthData& r) { return r.Atk; });
}

int HeroLevelGrowthCatalog::GetCumulativeHealthBonusPercentPoints(int currentSoulLevel) {
    return SumColumn(currentSoulLevel, [](const HeroGrowthData& r) { return r.HP; });
}

int HeroLevelGrowthCatalog::GetCritChanceBonusPercentPoints(int currentSoulLevel) {
    return SumColumn(currentSoulLevel, [](const HeroGrowthData& r) { return r.Crit; });
}

int HeroLevelGrowthCatalog::GetCritDamageBonusPercentPoints(int currentSoulLevel) {
    return SumColumn(currentSoulLevel, [](const HeroGrowthData& r) { return r.CritDmg; });
}

int HeroLevelGrowthCatalog::GetCoinCostToAdvanceFromLevel(int currentSoulLevel) {
    if (currentSoulLevel < MinSoulLevel || currentSoulLevel >= MaxSoulLevel) return 0;
    // The price stands in the row of the level being reached, so going from 4 to 5 reads row 5.
    const auto row = GetRow(currentSoulLevel + 1);
    if (!row) return 0;
    // A negative cost counts as 0, so 0 can mean free, no row or top level; callers can't tell
    // these apart by the result.
    return row->Coin_Cost > 0 ? row->Coin_Cost : 0;
}

int HeroLevelGrowthCatalog::GetShardCostToAdvanceFromLevel(int currentSoulLevel) {
    if (currentSoulLevel < MinSoulLevel || currentSoulLevel >= MaxSoulLevel) return 0;
    const auto row = GetRow(currentSoulLevel + 1);
    if (!row) return 0;
    return row->Shard_Cost > 0 ? row->Shard_Cost : 0;
}

bool HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(int skillSlotIndex1To3, bool heroUnlocked, int soulLevel) {
    // Needed because the required levels are read directly below and would still be the defaults
    // before the table is loaded.
    EnsureCache();
    if (!heroUnlocked || soulLevel <= 0) return false;
    switch (skillSlotIndex1To3) {
        case 1: return true;
        case 2: return soulLevel >= s_skillSlot02RequiredLevel;
        case 3: return soulLevel >= s_skillSlot03RequiredLevel;
        default: return false;
    }
}

}  // namespace Game::Catalogs::Hero
