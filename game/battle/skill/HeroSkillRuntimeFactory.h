#pragma once
#include <string>
#include <string_view>

#include "game/battle/skill/HeroSkillLoadout.h"
#include "game/battle/skill/HeroSkillRuntimeDefinition.h"

namespace DRUV_table::Data {
struct HeroData;
}

namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Hero::Skill {

// Builds a skill's battle record from its SkillData row and the hero skill effect catalog.
class HeroSkillRuntimeFactory {
public:
    static constexpr float MinCooldownSeconds = 1.0f;

    // Skill_01..Skill_03 of the row for slot 1..3; empty otherwise.
    static std::string ResolveSkillStringId(const DRUV_table::Data::HeroData* heroData, int slot);
    static bool TryCreateFromHeroSlot(const DRUV_table::Data::HeroData* heroData, int slot, const RuntimeHero* caster,
                                      HeroSkillRuntimeDefinition& definition);
    // False for a blank id, no table owner or no SkillData row. An id without a row, or a row
    // without a rule in the effect catalog, is logged once per id.
    static bool TryCreate(std::string_view skillStringId, int slot, const RuntimeHero* caster, HeroSkillRuntimeDefinition& definition);
    // Table cooldown T less the caster's flat and percent reductions; at least 1 s when T > 0.
    static float ResolveEffectiveCooldownSeconds(float tableCooldownSeconds, const RuntimeHero* caster);
    // max(0, final Attack + AddValue) for a damaging skill; 0 otherwise.
    static float CalculateTableBaseDamage(const RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill);
    // Trimmed; empty when blank or "none" in any case.
    static std::string NormalizeResourcePathKey(std::string_view raw);
};

class HeroSkillLoadoutFactory {
public:
    // The hero's unlocked skills; empty for a missing hero, a blank id or no HeroData row.
    static void CreateForHero(const RuntimeHero* hero, HeroSkillLoadout& loadout);
    static HeroSkillLoadout CreateForHero(const RuntimeHero* hero);
    // Configures every filled slot and starts all slots on their full cooldown.
    static void ConfigureRealtimeCooldowns(HeroSkillLoadout& loadout);
};

}  // namespace Game::InGame::Hero::Skill
