/*
 * Turns a hero's table stats and soul level into the texts of six stat lines.
 * HeroLevelGrowthCatalog gives the bonuses in percent points, which Bind converts into the form
 * each line needs: an absolute increase for attack and health, a raw fraction for the two crit
 * lines. The static formatters hold the rounding rules and return no value where a bonus should
 * stay hidden.
 */
#include "game/outgame/OutGameHeroStatsDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NumberFormat.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/hero/HeroCombatBaselines.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/outgame/OutGameHeroStatLineView.h"

namespace Game::OutGame {

using Game::Catalogs::Hero::HeroCombatBaselines;
using Game::Catalogs::Hero::HeroLevelGrowthCatalog;

namespace {

void BindLine(const engine::Ref<OutGameHeroStatLineView>& line, const std::string& base, const std::optional<std::string>& bonus) {
    if (auto* view = line.get()) view->Bind(base, bonus);
}

}  // namespace

void OutGameHeroStatsDisplay::Bind(const DRUV_table::Data::HeroData* hero, int soulLevelForBonus) {
    if (!hero) {
        Clear();
        return;
    }
    // Levels below 0 count as 0 before the catalog is asked, so -2 reads the same bonuses as 0.
    const int level = soulLevelForBonus < 0 ? 0 : soulLevelForBonus;

    const int attackPoints = HeroLevelGrowthCatalog::GetCumulativeAttackBonusPercentPoints(level);
    // The bonus is an amount, not a percentage: attack 50 with 10 points shows "50" and "+5".
    BindLine(_attackStatLine, FormatStatDisplayOneDecimal(hero->Attack),
             FormatStatIncreaseFromBasePercent(hero->Attack, static_cast<float>(attackPoints)));
    const int healthPoints = HeroLevelGrowthCatalog::GetCumulativeHealthBonusPercentPoints(level);
    BindLine(_healthStatLine, FormatStatDisplayOneDecimal(hero->Health),
             FormatStatIncreaseFromBasePercent(hero->Health, static_cast<float>(healthPoints)));
    // Cooldown and defense get no bonus at any soul level.
    BindLine(_attackCooldownStatLine, FormatStatDisplayOneDecimal(hero->AttackCooldown), std::nullopt);
    BindLine(_defenseStatLine, FormatDamageReductionPercentDisplay(hero->Defense < 0.0f ? 0.0f : hero->Defense), std::nullopt);

    if (auto* line = _critChanceStatLine.get()) {
        const int points = HeroLevelGrowthCatalog::GetCritChanceBonusPercentPoints(level);
        // Points become a fraction because the line scales values within 0..1 by 100: 5 points are
        // passed as 0.05 and shown as "+5%".
        line->BindCriticalPercent(HeroStatLineCriticalPercentStyle::CritChanceFromTable, hero->CriChance,
                                  points > 0 ? std::optional<float>(points / 100.0f) : std::nullopt);
    }
    if (auto* line = _critDamageStatLine.get()) {
        const float multiplier = HeroCombatBaselines::GetCritDamageMultiplierForHero(hero);
        const int points = HeroLevelGrowthCatalog::GetCritDamageBonusPercentPoints(level);
        // The bonus is a share of the hero's own multiplier, not points added to it: multiplier
        // 1.5 with 20 points gives 0.3, shown as "+30%" beside "150%".
        line->BindCriticalPercent(HeroStatLineCriticalPercentStyle::CritMultiplierHundredScale, multiplier,
                                  points > 0 ? std::optional<float>(multiplier * points / 100.0f) : std::nullopt);
    }
}

void OutGameHeroStatsDisplay::Clear() {
    for (const auto* line : {&_attackStatLine, &_healthStatLine, &_attackCooldownStatLine, &_defenseStatLine,
                             &_critChanceStatLine, &_critDamageStatLine})
        if (auto* view = line->get()) view->Clear();
}

std::string OutGameHeroStatsDisplay::FormatStatDisplayOneDecimal(float value) {
    return engine::NumberFormat::ToString(OutGameHeroStatLineView::RoundOneDecimalAwayFromZero(value), "0.#");
}

std::optional<std::string> OutGameHeroStatsDisplay::FormatPositiveFloatDelta(float value) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(value > 0.0f) || !std::isfinite(value)) return std::nullopt;
    const double rounded = OutGameHeroStatLineView::RoundOneDecimalAwayFromZero(value);
    // A positive value can still round away: 0.04 becomes 0 and gives no bonus, while 0.06 becomes
    // 0.1.
    if (rounded <= 0.0) return std::nullopt;
    return engine::NumberFormat::ToString(rounded, "0.#");
}

// The result has no plus sign, since the stat line adds it. A base stat of 0 or below also yields
// none, through FormatPositiveFloatDelta.
std::optional<std::string> OutGameHeroStatsDisplay::FormatStatIncreaseFromBasePercent(float baseStat, float percentPoints) {
    if (percentPoints <= 0.0f) return std::nullopt;
    return FormatPositiveFloatDelta(percentPoints / 100.0f * baseStat);
}

std::string OutGameHeroStatsDisplay::FormatDamageReductionPercentDisplay(float ratio) {
    if (!std::isfinite(ratio)) return "0%";
    const double percent = std::round(static_cast<double>(ratio * 100.0f));
    // The percent is held within 0 and the largest int32 before the cast, because converting a
    // double outside that type's range is undefined. A ratio of 0.125 is 12.5, rounds to 13 and
    // shows "13%".
    return engine::NumberFormat::ToString(static_cast<int32_t>(percent < 0.0 ? 0.0 : std::min(percent, 2147483647.0))) + "%";
}

}  // namespace Game::OutGame
