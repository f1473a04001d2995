#pragma once
#include <string>
#include <string_view>

namespace Game::Catalogs::Relic {

// What each relic grants at each level. Levels 0 or less give nothing, 1 to 3 use their
// column, 4 and more the level-4 column; a 0 in a column means nothing at that level.
class RelicRuntimeCatalog {
public:
    static constexpr std::string_view AttackBoostRelicId = "Relic_01";
    static constexpr std::string_view DefenseBoostRelicId = "Relic_02";
    static constexpr std::string_view HealthBoostRelicId = "Relic_03";
    static constexpr std::string_view CritChanceBoostRelicId = "Relic_04";
    static constexpr std::string_view CritDamageBoostRelicId = "Relic_05";
    static constexpr std::string_view SkillHasteRelicId = "Relic_06";
    static constexpr std::string_view CoinBoostRelicId = "Relic_07";
    static constexpr std::string_view StartSocketExpansionRelicId = "Relic_08";
    static constexpr std::string_view AugmentRerollRelicId = "Relic_09";
    static constexpr std::string_view ChainSynergyRelicId = "Relic_10";
    static constexpr std::string_view StartingAbilitySoulRelicId = "Relic_11";
    static constexpr std::string_view MaxChainLengthRelicId = "Relic_12";
    static constexpr std::string_view MetaReviveRelicId = "Relic_13";

    static int GetAttackBonusPercentPoints(int level);
    static int GetDamageReductionPercentPoints(int level);
    static int GetHealthBonusPercentPoints(int level);
    static int GetCritChanceBonusPercentPoints(int level);
    static int GetCritDamageBonusPercentPoints(int level);
    static int GetSkillCooldownReductionPercentPoints(int level);
    static int GetCoinRewardBonusPercentPoints(int level);
    static int GetExtraEmptySocketsAtStart(int level);
    static int GetAugmentRerollCharges(int level);
    static int GetChainSynergyAllStatPercentPoints(int level);
    static int GetStartingAbilitySoulCount(int level);
    // 1 when level > 0, else 0.
    static int GetBaseMaxChainLengthBonus(int level);
    static bool GetCanMetaRevive(int level);
    // 0.3, 0.6, 1.0 for levels 1..3, else 0 (also for level 4 and more).
    static float GetMetaReviveHealthRatio(int level);

    static int GetTierValue(int level, int tier1, int tier2, int tier3, int tier4);
    static int NormalizeLevel(int level);
    // The number that replaces the placeholder of the relic's tooltip text.
    static bool TryGetEffectFormatArg(std::string_view relicStringId, int level, std::string& formatArg);
    static bool TryFormatPositiveInt(int value, std::string& formatArg);
};

}  // namespace Game::Catalogs::Relic
