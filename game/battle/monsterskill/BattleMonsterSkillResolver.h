#pragma once
#include "game/battle/monsterskill/MonsterSkillCastContext.h"
#include "game/battle/monsterskill/MonsterSkillLoadout.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectDefinition.h"
#include "game/battle/status/HeroSkillStatusUnitKey.h"

namespace Game::InGame::Monster::Skill {

// The rules of one monster skill cast: cooldown, damage, statuses and self effects. Skills
// aimed at the board only start their cooldown here; the board skill runs them.
class BattleMonsterSkillResolver {
public:
    struct SkillCastResult {
        bool Succeeded = false;
        float TotalDamageDealt = 0.0f;
        int FocusHeroPartySlotIndex = -1;
    };

    static bool TryCast(RuntimeMonster* caster, MonsterSkillLoadout* loadout, int skillSlotIndex1To2, const MonsterSkillRuntimeDefinition& skill,
                        MonsterSkillCastContext* context, SkillCastResult& result);

    // Value rules: Value when > 0, else the effect's primary value when > 0, else 0; a status
    // lasts StateDurationSeconds when the skill applies one and it is > 0, else 2 s.
    static float ResolveValuePercent(const MonsterSkillRuntimeDefinition& skill);
    static float ResolveStateDurationSeconds(const MonsterSkillRuntimeDefinition& skill);
    // The kinds that apply a status of their own instead of the status by target.
    static bool SkillCombatEffectAppliesOwnStatus(Catalogs::Monster::Skill::MonsterSkillEffectKind kind);
    static Catalogs::Hero::Skill::HeroSkillEffectDefinition ToHeroStatusEffect(const MonsterSkillRuntimeDefinition& skill);
    // One living hero: the highest current HP (ties keep the earlier) when asked or for the mark
    // kind, the first living one without a generator, else one draw of Next(living count).
    static Hero::RuntimeHero* ResolveSingleHeroTarget(const MonsterSkillRuntimeDefinition& skill, const MonsterSkillCastContext& context,
                                                      bool preferHighestHp);

private:
    static void ApplyCombatEffect(RuntimeMonster* caster, const MonsterSkillRuntimeDefinition& skill, MonsterSkillCastContext& context,
                                  float& total);
    static float ApplyAoEDamage(RuntimeMonster* caster, float valuePercent, MonsterSkillCastContext& context);
    static float ApplyDamageToHero(RuntimeMonster* caster, Hero::RuntimeHero* hero, float valuePercent, MonsterSkillCastContext& context);
    static void ApplyCooldownSlowToAllHeroes(const MonsterSkillRuntimeDefinition& skill, float valuePercent, MonsterSkillCastContext& context);
    static void ApplySilenceRandomHero(const MonsterSkillRuntimeDefinition& skill, MonsterSkillCastContext& context);
    static void ApplyMarkHighestHpHero(const MonsterSkillRuntimeDefinition& skill, MonsterSkillCastContext& context);
    static void ApplySelfAttackStack(RuntimeMonster* caster, const MonsterSkillRuntimeDefinition& skill, float valuePercent,
                                     MonsterSkillCastContext& context);
    static void ApplyStateByTarget(RuntimeMonster* caster, const MonsterSkillRuntimeDefinition& skill, MonsterSkillCastContext& context);
    static void ApplyStateToHero(Hero::RuntimeHero* hero, const MonsterSkillRuntimeDefinition& skill,
                                 const Catalogs::Hero::Skill::HeroSkillEffectDefinition& effect, MonsterSkillCastContext& context);
    static void ApplyStateToMonster(RuntimeMonster* monster, const MonsterSkillRuntimeDefinition& skill,
                                    const Catalogs::Hero::Skill::HeroSkillEffectDefinition& effect, MonsterSkillCastContext& context);
    static void ApplyMonsterStatus(Hero::Skill::HeroSkillStatusUnitKey key, const MonsterSkillRuntimeDefinition& skill,
                                   const Catalogs::Hero::Skill::HeroSkillEffectDefinition& effect,
                                   Hero::Skill::HeroSkillStatusEffectTracker* tracker);
};

}  // namespace Game::InGame::Monster::Skill
