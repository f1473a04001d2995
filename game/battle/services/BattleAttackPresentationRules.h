#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Game::InGame::Battle {

enum class AttackPresentationType : int { Melee = 0, Projectile = 1 };

struct BattleFieldLayout;

// How a unit's basic attack is shown, decided from its table row alone so that the window and
// the headless battle take the same path.
class BattleAttackPresentationRules {
public:
    // Melee without a row; else from the row's Attack_Type and its projectile column.
    static AttackPresentationType GetHeroAttackPresentationType(std::string_view heroStringId);
    static AttackPresentationType GetMonsterAttackPresentationType(std::string_view monsterStringId);
    static AttackPresentationType ResolveAttackPresentationType(std::string_view attackTypeRaw, bool hasProjectilePath);
    // Trimmed, lower case, without "_", "-" and " ".
    static std::string NormalizeAttackType(std::string_view raw);
    // The row's projectile column when the unit attacks with projectiles, else empty.
    static std::string GetHeroProjectileTemplatePath(std::string_view heroStringId);
    static std::string GetMonsterProjectileTemplatePath(std::string_view monsterStringId);

    static engine::Vector3 GetHeroMeleeStrikePosition(engine::Vector3 attacker, engine::Vector3 target, const BattleFieldLayout& layout);
    static engine::Vector3 GetMonsterMeleeStrikePosition(engine::Vector3 attacker, engine::Vector3 target, const BattleFieldLayout& layout);
};

}  // namespace Game::InGame::Battle
