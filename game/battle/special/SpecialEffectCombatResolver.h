#pragma once
#include <string_view>

#include "game/data/catalogs/special/SpecialEffectDefinition.h"
#include "game/soulboard/model/hero/HeroCombatTypes.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

// The special effects that reached a hero over the board, class abilities and ability souls
// through the one effect record: every walk goes over the hero's applied effects in list order
// (special channel only), looks the source up in the class ability catalog, else in the soul
// ability catalog, and keeps the entries of the asked kind; an effect that requires a magic hero
// counts only for one. m is the entry's transfer multiplier (0 or less counts as 1).
class SpecialEffectCombatResolver {
public:
    using Definition = Catalogs::Special::SpecialEffectDefinition;
    using Kind = Catalogs::Special::SpecialEffectKind;
    enum class Source : int { ClassAbility = 1, AbilitySoul = 2, Any = 3 };

    // The entry's definition and where it came from; false for an entry that is not a special
    // effect of a known hero class or soul.
    static bool TryResolveDefinition(const Hero::RuntimeHeroAppliedEffect& applied, Definition& definition, Source& source);
    // The hero row's Class contains "Magic" (ordinal, any case).
    static bool IsMagicHero(std::string_view heroStringId);

    // Calls visit(definition, m) for every entry of the kind from the given sources.
    template <class Visitor>
    static void ForEach(const Hero::RuntimeHero* hero, Kind kind, Source sources, Visitor&& visit) {
        if (!hero) return;
        Definition definition;
        Source source = Source::Any;
        int magicHero = -1;  // looked up once, on the first effect that needs it
        for (const Hero::RuntimeHeroAppliedEffect& applied : hero->AppliedEffects()) {
            if (!TryResolveDefinition(applied, definition, source)) continue;
            if (definition.SpecialEffectType != kind || (static_cast<int>(source) & static_cast<int>(sources)) == 0) continue;
            if (definition.RequiresMagicHero) {
                if (magicHero < 0) magicHero = IsMagicHero(hero->HeroStringId()) ? 1 : 0;
                if (magicHero == 0) continue;
            }
            visit(static_cast<const Definition&>(definition), applied.TransferMultiplier > 0.0f ? applied.TransferMultiplier : 1.0f);
        }
    }

    // Sum of P x m over the entries with P > 0 from the given sources.
    static float SumPrimaryValue(const Hero::RuntimeHero* hero, Kind kind, Source sources);
    // Sum of P x m of the class abilities, then of the souls, added (an effect both carry is
    // read here once for both).
    static float SumPrimaryValueOfClassesThenSouls(const Hero::RuntimeHero* hero, Kind kind);
    static float GetLifestealRatioOnHit(const Hero::RuntimeHero* hero);
    static float GetBonusCoinPercentPoints(const Hero::RuntimeHero* hero);
};

}  // namespace Game::InGame::Battle
