#pragma once
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "game/battle/BattleEndReason.h"
#include "game/battle/field/BattleUnitInstance.h"

namespace Game::InGame::Monster::Skill {
struct MonsterSkillRuntimeDefinition;
}

namespace Game::InGame::Battle {

// How a damage number is shown.
enum class DamageTextDisplayKind : int { Damage = 0, Miss = 1, Defence = 2 };

// Which side a projectile belongs to (its template folder).
enum class BattleProjectileSide : int { Hero = 0, Monster = 1 };

// How a monster's board skill is shown before the board changes.
enum class MonsterSoulBoardSkillPresentationKind : int {
    None = 0,
    OccupiedAbilitySoulSockets = 1,  // the skill's effect on every occupied ability-soul socket
    ActiveLinkEndpointSockets = 2,   // the skill's effect on the sockets at the ends of active links
    ProjectileToSockets = 3,         // projectiles from the monster to the impact sockets
};

// What the battle tells its presentation, one way: the presentation shows it and never answers.
// The window's battle presentation implements it; headless runs use the null observer. Later
// battle features (skills, summons, items) add their own notifications here.
class IBattlePresentationObserver {
public:
    virtual ~IBattlePresentationObserver() = default;
    virtual void OnDamageText(const BattleUnitInstance* unit, engine::Vector3 position, float amount, bool isCritical,
                              DamageTextDisplayKind kind) = 0;
    virtual void OnUnitAnimation(const BattleUnitInstance* unit, BattleUnitAnimationState state, bool restart) = 0;
    virtual void OnMeleeImpactVfx(const BattleUnitInstance* target) = 0;
    virtual void OnHeroAttackSound(std::string_view heroStringId) = 0;
    virtual void OnMonsterAttackSound(std::string_view monsterStringId) = 0;
    virtual void OnMonsterDeathSound(std::string_view monsterStringId) = 0;
    virtual void OnHeroDeathHaptic() = 0;
    // templatePath is the unit row's projectile column; the projectile flies from `from` toward `to`.
    virtual void OnProjectileLaunched(int projectileId, BattleProjectileSide side, std::string_view templatePath, engine::Vector3 from,
                                      engine::Vector3 to) = 0;
    virtual void OnProjectileArrived(int projectileId, engine::Vector3 position) = 0;
    virtual void OnKillCoinLoot(engine::Vector3 origin, int grantAmount, int visualCount) = 0;
    virtual void OnBattleFinished(BattleEndReason reason) = 0;
    // Hero skills: the caster's skill animation of a slot, the skill's sound, and its effect on a
    // unit (templatePath is the skill row's effect template).
    virtual void OnUnitSkillAnimation(const BattleUnitInstance* /*unit*/, int /*skillSlotIndex1To3*/) {}
    virtual void OnHeroSkillSound(std::string_view /*skillStringId*/) {}
    virtual void OnSkillVfx(std::string_view /*skillStringId*/, std::string_view /*templatePath*/, const BattleUnitInstance* /*unit*/,
                            engine::Vector3 /*position*/) {}
    // Monster skills: the cast's sound, its effect on a unit (a skill that is not aimed at the
    // board), and the presentation of a board skill (the board changes once the battle's
    // board-skill hold has run down).
    virtual void OnMonsterSkillSound(std::string_view /*skillStringId*/) {}
    virtual void OnMonsterSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& /*skill*/, const BattleUnitInstance* /*unit*/,
                                   engine::Vector3 /*position*/) {}
    virtual void OnMonsterSoulBoardSkillPresentation(const BattleUnitInstance* /*caster*/, std::string_view /*skillStringId*/,
                                                     std::string_view /*templatePath*/, MonsterSoulBoardSkillPresentationKind /*kind*/,
                                                     std::span<const int> /*impactSockets*/) {}
};

// Shows nothing (headless runs).
class NullBattlePresentationObserver final : public IBattlePresentationObserver {
public:
    void OnDamageText(const BattleUnitInstance*, engine::Vector3, float, bool, DamageTextDisplayKind) override {}
    void OnUnitAnimation(const BattleUnitInstance*, BattleUnitAnimationState, bool) override {}
    void OnMeleeImpactVfx(const BattleUnitInstance*) override {}
    void OnHeroAttackSound(std::string_view) override {}
    void OnMonsterAttackSound(std::string_view) override {}
    void OnMonsterDeathSound(std::string_view) override {}
    void OnHeroDeathHaptic() override {}
    void OnProjectileLaunched(int, BattleProjectileSide, std::string_view, engine::Vector3, engine::Vector3) override {}
    void OnProjectileArrived(int, engine::Vector3) override {}
    void OnKillCoinLoot(engine::Vector3, int, int) override {}
    void OnBattleFinished(BattleEndReason) override {}

    static NullBattlePresentationObserver& Shared();
};

}  // namespace Game::InGame::Battle
