/*
 * Answers what a relic grants at a level from one constant table of eleven relics, while the chain
 * length and revive relics are handled by code of their own. The getters pass a fixed row index to
 * TierOf, which lets GetTierValue clamp the level and pick the column. The tooltip lookup finds
 * the row by id instead and then goes through the same TierOf, so for these relics the shown
 * number and the granted number come from the same cell.
 */
#include "game/data/catalogs/relic/RelicRuntimeCatalog.h"

#include <array>

#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Relic {
namespace {

// One table row; values[0] belongs to level 1 and values[3] to level 4 and above.
struct Tiers {
    std::string_view id;
    std::array<int, 4> values;
};

// Relic_01 .. Relic_11, level 1 to level 4 (and above).
constexpr std::array<Tiers, 11> kTierTable = {{
    {RelicRuntimeCatalog::AttackBoostRelicId, {5, 8, 12, 15}},
    {RelicRuntimeCatalog::DefenseBoostRelicId, {5, 8, 12, 15}},
    {RelicRuntimeCatalog::HealthBoostRelicId, {10, 15, 20, 30}},
    {RelicRuntimeCatalog::CritChanceBoostRelicId, {3, 5, 7, 0}},
    {RelicRuntimeCatalog::CritDamageBoostRelicId, {15, 25, 35, 0}},
    {RelicRuntimeCatalog::SkillHasteRelicId, {10, 20, 0, 0}},
    {RelicRuntimeCatalog::CoinBoostRelicId, {20, 35, 50, 0}},
    {RelicRuntimeCatalog::StartSocketExpansionRelicId, {1, 2, 3, 0}},
    {RelicRuntimeCatalog::AugmentRerollRelicId, {1, 2, 0, 0}},
    {RelicRuntimeCatalog::ChainSynergyRelicId, {10, 15, 20, 0}},
    {RelicRuntimeCatalog::StartingAbilitySoulRelicId, {1, 2, 0, 0}},
}};

// The index is not checked and must be below 11. TierOf(5, 2) reads the row {10, 20, 0, 0} and
// gives 20, while level 3 gives 0.
int TierOf(size_t relicIndex, int level) {
    const auto& v = kTierTable[relicIndex].values;
    return RelicRuntimeCatalog::GetTierValue(level, v[0], v[1], v[2], v[3]);
}

}  // namespace

// The literals in these getters are row positions in kTierTable. Inserting or reordering rows
// would silently give the getters another relic's numbers, although the lookup by id would still
// work.
int RelicRuntimeCatalog::GetAttackBonusPercentPoints(int level) { return TierOf(0, level); }
int RelicRuntimeCatalog::GetDamageReductionPercentPoints(int level) { return TierOf(1, level); }
int RelicRuntimeCatalog::GetHealthBonusPercentPoints(int level) { return TierOf(2, level); }
int RelicRuntimeCatalog::GetCritChanceBonusPercentPoints(int level) { return TierOf(3, level); }
int RelicRuntimeCatalog::GetCritDamageBonusPercentPoints(int level) { return TierOf(4, level); }
int RelicRuntimeCatalog::GetSkillCooldownReductionPercentPoints(int level) { return TierOf(5, level); }
int RelicRuntimeCatalog::GetCoinRewardBonusPercentPoints(int level) { return TierOf(6, level); }
int RelicRuntimeCatalog::GetExtraEmptySocketsAtStart(int level) { return TierOf(7, level); }
int RelicRuntimeCatalog::GetAugmentRerollCharges(int level) { return TierOf(8, level); }
int RelicRuntimeCatalog::GetChainSynergyAllStatPercentPoints(int level) { return TierOf(9, level); }
int RelicRuntimeCatalog::GetStartingAbilitySoulCount(int level) { return TierOf(10, level); }

int RelicRuntimeCatalog::GetBaseMaxChainLengthBonus(int level) { return level > 0 ? 1 : 0; }

bool RelicRuntimeCatalog::GetCanMetaRevive(int level) { return level > 0; }

float RelicRuntimeCatalog::GetMetaReviveHealthRatio(int level) {
    switch (level) {
        case 1: return 0.3f;
        case 2: return 0.6f;
        case 3: return 1.0f;
        default: return 0.0f;
    }
}

// After normalizing, the level is 0 to 4, so the default branch stands for level 0, which covers
// negative levels too.
int RelicRuntimeCatalog::GetTierValue(int level, int tier1, int tier2, int tier3, int tier4) {
    switch (NormalizeLevel(level)) {
        case 1: return tier1;
        case 2: return tier2;
        case 3: return tier3;
        case 4: return tier4;
        default: return 0;
    }
}

int RelicRuntimeCatalog::NormalizeLevel(int level) {
    if (level <= 0) return 0;
    return level >= 4 ? 4 : level;
}

bool RelicRuntimeCatalog::TryGetEffectFormatArg(std::string_view relicStringId, int level, std::string& formatArg) {
    formatArg.clear();
    if (CatalogText::IsBlank(relicStringId) || level <= 0) return false;
    const std::string id = CatalogText::Trim(relicStringId);
    for (size_t i = 0; i < kTierTable.size(); ++i) {
        // The first id match ends the search, even when the cell is 0: Relic_04 at level 4 gives
        // false and an empty text.
        if (id == kTierTable[i].id) return TryFormatPositiveInt(TierOf(i, level), formatArg);
    }
    // The level was already checked to be positive, and each positive level grants the same bonus
    // of 1, so the text does not depend on it.
    if (id == MaxChainLengthRelicId) {
        formatArg = "5";  // the resulting maximum chain length: the base 4 plus 1
        return true;
    }
    if (id == MetaReviveRelicId) {
        // These texts are the ratios of GetMetaReviveHealthRatio as percentages (0.3 is "30").
        // They are separate literals, so a change to one place must be repeated in the other.
        switch (level) {
            case 1: formatArg = "30"; return true;
            case 2: formatArg = "60"; return true;
            case 3: formatArg = "100"; return true;
            default: return false;
        }
    }
    return false;
}

bool RelicRuntimeCatalog::TryFormatPositiveInt(int value, std::string& formatArg) {
    if (value <= 0) {
        formatArg.clear();
        return false;
    }
    formatArg = std::to_string(value);
    return true;
}

}  // namespace Game::Catalogs::Relic
