#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/soulboard/model/hero/HeroCombatTypes.h"

namespace Game::InGame::Hero {

class RuntimeHero;

// Developer mirror of one hero's run-time values on its unit; the hero bridge refreshes it when
// it refreshes its widgets and clears it when its binding is reset. The game never adds it.
class InGameHeroRuntimeDebugView : public engine::Component {
public:
    bool HasBinding() const { return _hasBinding; }

    // A null hero clears the view.
    void Refresh(const RuntimeHero* hero);
    void Clear();
    void ApplyBaseStats(const HeroCombatStats& stats);
    void ApplyFinalStats(const HeroCombatStats& stats);
    // One line per effect that reached the hero over the board.
    void ApplyEffects(const RuntimeHero* hero);

    bool _hasBinding = false;
    std::string _heroStringId;
    int _partySlotIndex = -1;
    int _soulLevel = 0;
    int _occupiedSocketIndex = -1;
    float _currentHp = 0.0f;

    float _baseMaxHp = 0.0f;
    float _baseAttack = 0.0f;
    float _baseAttackCooldown = 0.0f;
    float _baseCritChance = 0.0f;
    float _baseCritDamageMultiplier = 1.0f;
    float _baseDamageReductionRatio = 0.0f;
    float _baseHealingReceivedMultiplier = 1.0f;
    float _baseSkillCooldownReductionSeconds = 0.0f;

    float _finalMaxHp = 0.0f;
    float _finalAttack = 0.0f;
    float _finalAttackCooldown = 0.0f;
    float _finalCritChance = 0.0f;
    float _finalCritDamageMultiplier = 1.0f;
    float _finalDamageReductionRatio = 0.0f;
    float _finalHealingReceivedMultiplier = 1.0f;
    float _finalSkillCooldownReductionSeconds = 0.0f;

    int _appliedEffectCount = 0;
    std::string _appliedEffectsSummary;
};

}  // namespace Game::InGame::Hero
