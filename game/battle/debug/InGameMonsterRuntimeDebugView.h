#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/data/catalogs/monster/MonsterCombatTypes.h"

namespace Game::InGame::Monster {

class RuntimeMonster;

// Developer mirror of one monster's run-time values and combat pattern on its unit; the monster
// bridge refreshes it when it refreshes its widgets and clears it when its binding is reset. The
// game never adds it.
class InGameMonsterRuntimeDebugView : public engine::Component {
public:
    bool HasBinding() const { return _hasBinding; }

    // A null monster clears the view.
    void Refresh(const RuntimeMonster* monster);
    void Clear();
    void ApplyBaseStats(const MonsterCombatStats& stats);
    void ApplyFinalStats(const MonsterCombatStats& stats);
    // Boss flag, role and a multi-line summary of the monster's skills or default behaviour and
    // its rules; not boss and empty texts when the monster's combat setup cannot be built.
    void ApplyPatternSummary(std::string_view monsterStringId);

    bool _hasBinding = false;
    std::string _monsterStringId;
    int _battleSlotIndex = -1;
    float _currentHp = 0.0f;

    float _baseMaxHp = 0.0f;
    float _baseAttack = 0.0f;
    float _baseAttackCooldown = 0.0f;
    float _baseDamageReductionRatio = 0.0f;

    float _finalMaxHp = 0.0f;
    float _finalAttack = 0.0f;
    float _finalAttackCooldown = 0.0f;
    float _finalDamageReductionRatio = 0.0f;

    bool _isBoss = false;
    std::string _roleType;
    std::string _patternSummary;
};

}  // namespace Game::InGame::Monster
