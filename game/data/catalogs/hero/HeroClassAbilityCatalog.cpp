/*
 * Looks up the fixed class ability of a hero from text. Input is normalised and compared with two
 * keys per hero, one from the id and one from the name, and the position of the match picks the
 * ability at the same position in a second table. Both tables are built on first use and then kept
 * for the life of the process. The overload taking a hero row only chooses which text of the row
 * to look up and then goes through the same search.
 */
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "game/data/HeroData.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Hero {
namespace {

using Game::Core::EffectChannel;
using SoulLink::LinkEffectDescriptionValueSource;

// Sizes both tables, which are matched by position, so a new hero needs this count, an ability row
// and nothing else here: the keys are generated from the number.
constexpr int kHeroCount = 11;

// The hero's id ("Hero_03") and the name key of its buff ("Hero_03_Buff_Name").
std::string HeroId(int hero) {
    // "Hero_11" takes 7 characters and the terminator, so 16 bytes leave room to spare.
    char id[16];
    std::snprintf(id, sizeof id, "Hero_%02d", hero);
    return id;
}

std::string BuffNameKey(int hero) { return HeroId(hero) + "_Buff_Name"; }

// The special-effect half is left neutral: kind None, zero values and no description source. Only
// the bonus and the stack limit differ between these abilities.
HeroClassAbilityDefinition StatBuff(int hero, const char* effectId, HeroLinkStatBonus bonus, int maxStacks) {
    return {HeroId(hero), BuffNameKey(hero), effectId, EffectChannel::StatBuff, bonus, maxStacks,
            HeroClassSpecialEffectType::None, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, LinkEffectDescriptionValueSource::None};
}

// The mirror of StatBuff: the stat bonus stays zero. The two zeros after secondary are the proc
// chance and the threshold ratio, and the zero after the duration is the trigger count.
HeroClassAbilityDefinition Special(int hero, const char* effectId, int maxStacks, HeroClassSpecialEffectType type,
                                   float primary, float secondary, int durationSeconds,
                                   LinkEffectDescriptionValueSource source) {
    return {HeroId(hero), BuffNameKey(hero), effectId, EffectChannel::SpecialEffect, HeroLinkStatBonus{},
            maxStacks, type, primary, secondary, 0.0f, 0.0f, durationSeconds, 0, source};
}

// Entry i must belong to hero i + 1, because the lookup uses the index it found among the keys to
// read this array.
const std::array<HeroClassAbilityDefinition, kHeroCount>& Abilities() {
    using T = HeroClassSpecialEffectType;
    using S = LinkEffectDescriptionValueSource;
    // Stat bonuses are positional: the 5 in the third place for hero 1 is 5 crit chance percent
    // points, and the 0.5 in the sixth place for hero 7 is half a second of cooldown. A limit of
    // -1 is the value HeroLinkEffectDefinition calls UnlimitedStacks. Special values differ in
    // scale, 0.05 being a ratio and 10 percent points, so the source given last must fit the
    // primary value.
    static const std::array<HeroClassAbilityDefinition, kHeroCount> abilities = {
        StatBuff(1, "HeroClass.Warrior.CritChance", {0, 0, 5, 0, 0, 0, 0, 0}, -1),
        StatBuff(2, "HeroClass.Mage.Attack", {5, 0, 0, 0, 0, 0, 0, 0}, 3),
        Special(3, "HeroClass.Priest.Regeneration", -1, T::HealOnSkillCast, 0.01f, 0.0f, 0, S::PrimaryRatioAsPercent),
        StatBuff(4, "HeroClass.Rogue.CritDamage", {0, 0, 0, 15, 0, 0, 0, 0}, 2),
        StatBuff(5, "HeroClass.Knight.DamageReduction", {0, 0, 0, 0, 5, 0, 0, 0}, 2),
        Special(6, "HeroClass.DarkMage.Lifesteal", -1, T::LifestealOnHit, 0.05f, 0.0f, 0, S::PrimaryRatioAsPercent),
        StatBuff(7, "HeroClass.TimeMage.Cooldown", {0, 0, 0, 0, 0, 0.5f, 0, 0}, 2),
        Special(8, "HeroClass.Summoner.Summon", 2, T::SummonOnSkillUse, 1.0f, 3.0f, 0, S::PrimaryPercentPoints),
        StatBuff(9, "HeroClass.Geomancer.HealingReceived", {0, 0, 0, 0, 0, 0, 0, 10}, 2),
        Special(10, "HeroClass.Hexer.CurseOnSkillHit", 2, T::CurseOnSkillHit, 1.0f, 5.0f, 4, S::PrimaryPercentPoints),
        Special(11, "HeroClass.Alchemist.BonusCoin", 2, T::BonusCoinOnKill, 10.0f, 0.0f, 0, S::PrimaryPercentPoints),
    };
    return abilities;
}

// The normalised hero id and name key of each hero: ("hero01", "hero01name") ...
const std::array<std::pair<std::string, std::string>, kHeroCount>& LookupKeys() {
    static const std::array<std::pair<std::string, std::string>, kHeroCount> keys = [] {
        std::array<std::pair<std::string, std::string>, kHeroCount> built;
        for (int hero = 1; hero <= kHeroCount; ++hero) {
            char idKey[16];
            std::snprintf(idKey, sizeof idKey, "hero%02d", hero);
            built[static_cast<size_t>(hero - 1)] = {idKey, std::string(idKey) + "name"};
        }
        return built;
    }();
    return keys;
}

}  // namespace

bool HeroClassAbilityCatalog::TryGetDefinition(std::string_view lookupKey, HeroClassAbilityDefinition& definition) {
    // Cleared before the search so that a failed lookup leaves no earlier ability behind. For that
    // reason lookupKey must not view a string held by definition.
    definition = HeroClassAbilityDefinition{};
    const std::string key = NormalizeKeyword(lookupKey);
    if (key.empty()) return false;
    const auto& keys = LookupKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (key == keys[i].first || key == keys[i].second) {
            definition = Abilities()[i];
            return true;
        }
    }
    return false;
}

bool HeroClassAbilityCatalog::TryGetDefinition(const DRUV_table::Data::HeroData* heroData,
                                               HeroClassAbilityDefinition& definition) {
    definition = HeroClassAbilityDefinition{};
    if (heroData == nullptr) return false;
    return TryGetDefinition(GetLookupKey(heroData), definition);
}

std::string HeroClassAbilityCatalog::GetLookupKey(const DRUV_table::Data::HeroData* heroData) {
    if (heroData == nullptr) return {};
    // The first text that is not blank wins for good: a filled but unknown StringId makes the
    // lookup fail without Hero_Name being tried.
    if (!CatalogText::IsBlank(heroData->StringId)) return heroData->StringId;
    if (!CatalogText::IsBlank(heroData->Hero_Name)) return heroData->Hero_Name;
    return {};
}

std::string HeroClassAbilityCatalog::NormalizeKeyword(std::string_view raw) {
    return CatalogText::NormalizeKeyword(raw);
}

}  // namespace Game::Catalogs::Hero
