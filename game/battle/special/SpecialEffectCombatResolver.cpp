/*
 * Resolves applied effects to catalog definitions and adds up their primary values, serving as the
 * common base for the class and soul resolvers. The ForEach template in the header calls
 * TryResolveDefinition for each entry and IsMagicHero at most once per walk; the sums here are
 * built on that template.
 */
#include "game/battle/special/SpecialEffectCombatResolver.h"

#include <algorithm>

#include "engine/core/StringUtil.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"

namespace Game::InGame::Battle {

using Resolver = SpecialEffectCombatResolver;

// The outputs are written only on success.
bool Resolver::TryResolveDefinition(const Hero::RuntimeHeroAppliedEffect& applied, Definition& definition, Source& source) {
    if (applied.Channel != Core::EffectChannel::SpecialEffect) return false;
    if (engine::StringUtil::IsNullOrWhiteSpace(applied.SourceStringId)) return false;
    const std::string id = engine::StringUtil::Trim(applied.SourceStringId);
    Catalogs::Hero::HeroClassAbilityDefinition classAbility;
    // The class catalog has priority: an id present in both counts as a class ability, and a walk
    // limited to souls passes over it.
    if (Catalogs::Hero::HeroClassAbilityCatalog::TryGetDefinition(id, classAbility)) {
        definition = classAbility;
        source = Source::ClassAbility;
        return true;
    }
    Catalogs::AbilitySoul::AbilitySoulAbilityDefinition soulAbility;
    if (Catalogs::AbilitySoul::AbilitySoulAbilityCatalog::TryGetDefinition(id, soulAbility)) {
        definition = soulAbility;
        source = Source::AbilitySoul;
        return true;
    }
    return false;
}

// Also false for a blank id, a missing data manager or an id without a row, so effects that need a
// magic hero are then skipped.
bool Resolver::IsMagicHero(std::string_view heroStringId) {
    const std::string id = engine::StringUtil::Trim(heroStringId);
    GameDataManager* data = GameDataManager::Instance();
    if (id.empty() || !data) return false;
    const auto row = data->GetDataByStringId<DRUV_table::Data::HeroData>(id);
    return row && engine::StringUtil::ContainsIgnoreCase(row->Class, "Magic");
}

float Resolver::SumPrimaryValue(const Hero::RuntimeHero* hero, Kind kind, Source sources) {
    float sum = 0.0f;
    ForEach(hero, kind, sources, [&](const Definition& d, float m) {
        if (d.PrimaryValue > 0.0f) sum += d.PrimaryValue * m;
    });
    return sum;
}

// Each entry resolves to exactly one source, so the two walks never count it twice: 0.1 from
// classes and 0.05 from souls give 0.15.
float Resolver::SumPrimaryValueOfClassesThenSouls(const Hero::RuntimeHero* hero, Kind kind) {
    return std::max(SumPrimaryValue(hero, kind, Source::ClassAbility), 0.0f) + SumPrimaryValue(hero, kind, Source::AbilitySoul);
}

float Resolver::GetLifestealRatioOnHit(const Hero::RuntimeHero* hero) { return SumPrimaryValueOfClassesThenSouls(hero, Kind::LifestealOnHit); }
float Resolver::GetBonusCoinPercentPoints(const Hero::RuntimeHero* hero) { return SumPrimaryValueOfClassesThenSouls(hero, Kind::BonusCoinOnKill); }

}  // namespace Game::InGame::Battle
