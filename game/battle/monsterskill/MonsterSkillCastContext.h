#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Random;
}
namespace Game::Core {
class RunRuleAggregator;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}
namespace Game::InGame::Hero::Skill {
class HeroSkillStatusEffectTracker;
}
namespace Game::InGame::SoulBoard {
class SoulBoardGrid;
}
namespace Game::InGame::Battle {
class MonsterChainTransferRateModifier;
class RuntimeBattleContext;
}
namespace Game::InGame::Monster {
class RuntimeMonster;
}

namespace Game::InGame::Monster::Skill {

// What one monster skill cast may reach. The battle owns the lists and refills them before each
// cast; the context only points at them.
class MonsterSkillCastContext {
public:
    using TryResolveSocketWorldPositionDelegate = std::function<bool(int socketIndex, engine::Vector3& worldPosition)>;

    Hero::Skill::HeroSkillStatusEffectTracker* StatusTracker = nullptr;
    engine::Random* Random = nullptr;
    Battle::RuntimeBattleContext* BattleContext = nullptr;
    SoulBoard::SoulBoardGrid* Grid = nullptr;
    Core::RunRuleAggregator* Rules = nullptr;
    const std::vector<Hero::RuntimeHero*>* LivingHeroes = nullptr;  // a snapshot taken when the cast starts
    // Lands a monster's damage on a hero through the battle's damage path; answers what was applied.
    std::function<float(Hero::RuntimeHero*, float, RuntimeMonster*)> ApplyDamageToHero;
    std::function<void(std::shared_ptr<Battle::MonsterChainTransferRateModifier>)> RegisterBoardModifier;
    std::function<void(RuntimeMonster*, float stepPercentPoints, float maxPercentPoints)> ApplyMonsterAttackStackPercentPoints;
    std::function<void(int partySlot)> SetBossFocusHeroPartySlot;
    std::function<void()> RequestPartyCombatRefreshFromBoard;
    TryResolveSocketWorldPositionDelegate TryGetSocketWorldPosition;
};

}  // namespace Game::InGame::Monster::Skill
