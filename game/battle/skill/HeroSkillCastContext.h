#pragma once
#include <functional>
#include <vector>

namespace engine {
class Random;
}
namespace Game::InGame::Monster {
class RuntimeMonster;
}

namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Hero::Skill {

class HeroSkillLoadout;
class HeroSkillStatusEffectTracker;

// What one hero skill cast may reach. The battle owns the lists and refills them before each
// cast; the context only points at them.
class HeroSkillCastContext {
public:
    const std::vector<Monster::RuntimeMonster*>* AliveEnemies = nullptr;
    const std::vector<RuntimeHero*>* AliveAllies = nullptr;
    const std::vector<RuntimeHero*>* PartyHeroes = nullptr;
    const std::vector<HeroSkillLoadout*>* AllySkillLoadouts = nullptr;  // parallel to AliveAllies
    Monster::RuntimeMonster* PrimaryEnemyTarget = nullptr;
    RuntimeHero* PrimaryAllyTarget = nullptr;
    int AliveSummonCount = 0;
    int RunCoin = 0;
    HeroSkillStatusEffectTracker* StatusTracker = nullptr;
    engine::Random* Random = nullptr;
    int ForesightMarkedMonsterBattleSlot = -1;
    // Lands a final damage on a monster; answers the damage dealt.
    std::function<float(Monster::RuntimeMonster*, float)> ApplyDamageToMonster;
    // Takes a sacrifice that leaves the caster at 0 HP or below through the battle's damage
    // path (fatal hooks, revive, death, outcome); without it the HP is set directly.
    std::function<void(RuntimeHero*, float)> ApplyFatalSelfDamageToHero;
    // Told of each permanent in-battle raise of a hero's maximum health (percent points), so
    // the battle keeps it across board refreshes.
    std::function<void(RuntimeHero*, float)> OnPermanentMaxHpPercentBonus;
    // The battle's combat hooks (class abilities, souls, items): the scale of a damaging skill's
    // amount (it may draw from Random), and the factor on a hit of the caster on a monster; 1
    // without them.
    std::function<float(RuntimeHero*)> SkillDamageScale;
    std::function<float(RuntimeHero*, Monster::RuntimeMonster*)> OutgoingDamageMultiplier;
};

}  // namespace Game::InGame::Hero::Skill
