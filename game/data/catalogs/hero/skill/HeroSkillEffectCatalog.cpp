/*
 * Finds the effect settings of a hero skill in a fixed table. The id is trimmed and normalised,
 * compared with each key in turn, and the matching row is turned into a definition for the caller.
 * The table is constant, so lookups share no changing state and need no setup.
 */
#include "game/data/catalogs/hero/skill/HeroSkillEffectCatalog.h"

#include <array>

namespace Game::Catalogs::Hero::Skill {
namespace {

// One table row. What primary, secondary and intValue mean depends on the kind, so they can't be
// read without it.
struct Entry {
    std::string_view key;
    HeroSkillEffectKind kind;
    bool ignoreDefense;
    int hitCount;
    float primary;
    float secondary;
    int intValue;
};

using K = HeroSkillEffectKind;

// A key is "hero", two digits for the hero and two for the skill: "hero0302" is skill 2 of hero 3,
// and 11 heroes with 3 skills make 33 rows. Values share no common scale: hero0501 holds 50 while
// hero0502 holds 0.3. Rows of kind None are listed too, some with values such as the 30 of
// hero0202. Adding a row means raising the array size, or it won't compile.
constexpr std::array<Entry, 33> kEntries = {{
    {"hero0101", K::IgnoreDefense, true, 0, 0.0f, 0.0f, 0},
    {"hero0102", K::SelfAttackUpDefenseDown, false, 0, 50.0f, 20.0f, 0},
    {"hero0103", K::None, false, 0, 0.0f, 20.0f, 0},
    {"hero0201", K::None, false, 0, 0.0f, 0.0f, 0},
    {"hero0202", K::None, false, 0, 30.0f, 0.0f, 0},
    {"hero0203", K::None, false, 0, 0.0f, 0.0f, 0},
    {"hero0301", K::AllyHealAndPartyDamageReduction, false, 0, 30.0f, 0.0f, 0},
    {"hero0302", K::AllyHealAndPartyDamageReduction, false, 0, 50.0f, 0.0f, 0},
    {"hero0303", K::InvincibleShield, false, 0, 0.0f, 0.0f, 0},
    {"hero0401", K::None, false, 0, 0.0f, 0.0f, 0},
    {"hero0402", K::RandomMultiHit, false, 3, 3.0f, 0.0f, 0},
    {"hero0403", K::NextAttackAndEvasionBuff, false, 0, 200.0f, 50.0f, 0},
    {"hero0501", K::PartyDamageReduction, false, 0, 50.0f, 0.0f, 0},
    {"hero0502", K::SacrificeCurrentHpForDamage, false, 0, 0.3f, 2.0f, 0},
    {"hero0503", K::TauntAndDefenseUp, false, 0, 80.0f, 0.0f, 0},
    {"hero0601", K::None, false, 0, 50.0f, 0.0f, 0},
    {"hero0602", K::PartyEvasion, false, 0, 50.0f, 0.0f, 0},
    {"hero0603", K::LifestealFromSkillDamage, false, 0, 0.3f, 0.0f, 0},
    {"hero0701", K::ResetAllySkillCooldown, false, 0, 0.0f, 0.0f, 0},
    {"hero0702", K::MixedPartyCooldownModify, false, 0, 50.0f, 30.0f, 0},
    {"hero0703", K::AllySkillCooldownHaste, false, 0, 50.0f, 0.0f, 0},
    {"hero0801", K::SummonCompanion, false, 0, 0.0f, 0.0f, 1},
    {"hero0802", K::SummonOnBasicAttack, false, 0, 0.0f, 4.0f, 1},
    {"hero0803", K::SacrificeAllSummonsForDamage, false, 0, 0.0f, 0.0f, 0},
    {"hero0901", K::None, false, 0, 20.0f, 0.0f, 0},
    {"hero0902", K::AllyMaxHpAndHeal, false, 0, 0.2f, 0.0f, 0},
    {"hero0903", K::AllySingleDamageReduction, false, 0, 80.0f, 0.0f, 0},
    {"hero1001", K::CurseOnHit, false, 0, 0.0f, 0.0f, 1},
    {"hero1002", K::CurseExecuteThreshold, false, 0, 10.0f, 0.5f, 2},
    {"hero1003", K::CurseSpreadAll, false, 0, 8.0f, 0.5f, 2},
    {"hero1101", K::SplashAdjacentHalfDamage, false, 0, 0.5f, 0.0f, 0},
    {"hero1102", K::ReviveDeadAlly, false, 0, 0.3f, 0.0f, 0},
    {"hero1103", K::CoinScaledSkillDamage, false, 0, 0.01f, 0.5f, 100},
}};

}  // namespace

bool HeroSkillEffectCatalog::TryGetDefinition(std::string_view skillStringId, HeroSkillEffectDefinition& definition) {
    // Reset first, so a blank or unknown id leaves a default definition. The id passed in must
    // therefore not view text owned by definition.
    definition = HeroSkillEffectDefinition{};
    if (CatalogText::IsBlank(skillStringId)) return false;
    const std::string trimmed = CatalogText::Trim(skillStringId);
    const std::string key = NormalizeLookupKey(trimmed);
    for (const Entry& e : kEntries) {
        if (e.key == key) {
            // Stores the id in the caller's spelling, only trimmed; the normalised key serves the
            // comparison alone.
            definition = HeroSkillEffectDefinition(trimmed, e.kind, e.ignoreDefense, e.hitCount, e.primary,
                                                   e.secondary, e.intValue);
            // True means the skill is listed, not that it has a special effect: hero0201 is found
            // with kind None and zero values, so callers must look at the kind as well.
            return true;
        }
    }
    return false;
}

std::string HeroSkillEffectCatalog::NormalizeLookupKey(std::string_view raw) {
    return CatalogText::NormalizeKeyword(raw);
}

}  // namespace Game::Catalogs::Hero::Skill
