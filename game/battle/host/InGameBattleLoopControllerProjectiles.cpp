/*
 * Runs projectile flights from launch to landing in a fixed set of reusable slots. A launch fills
 * a free slot with the position to fly to and everything the hit will need, the tick moves it, and
 * completion hands the stored data to the damage code of the side that fired. A slot index names a
 * flight only together with its id, because slots are reused.
 */
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/host/InGameBattleLoopDispatchScope.h"

namespace Game::InGame::Battle {

// Projectile flights belong to the battle, not to its views: they fly at the layout's speed
// every frame (also while an action plays and after the finish) until they land or their
// lifetime runs out, and they are dropped, undelivered, when the battle stops.

int InGameBattleLoopController::AcquireProjectile() {
    // Finds a free slot but does not reserve it: the caller must set Flying before another slot is
    // sought. When all slots are flying the result is -1 and no projectile is launched.
    for (size_t i = 0; i < _projectiles.size(); ++i) {
        if (!_projectiles[i].Flying) return static_cast<int>(i);
    }
    return -1;
}

// Shared by heroes and their companions. A null heroAttacker is what marks the shot as a
// companion's, and the target must not be null, which both callers check.
int InGameBattleLoopController::LaunchHeroSideProjectile(const engine::Vector3& from, MonsterBattleState* target, float damage,
                                                         const std::string& templatePath, HeroBattleState* heroAttacker,
                                                         bool isCritical) {
    const int index = AcquireProjectile();
    if (index < 0) return -1;
    BattleProjectile& p = _projectiles[static_cast<size_t>(index)];
    // Wipes whatever the slot's previous flight left behind, such as its attacker or behavior.
    p = BattleProjectile{};
    p.Id = _nextProjectileId++;
    p.Flying = true;
    p.Side = BattleProjectileSide::Hero;
    p.FromHeroAllyCompanion = heroAttacker == nullptr;
    p.Position = from;
    // The aim point is fixed at launch: a target that moves later is not followed, though it still
    // takes the hit.
    p.Target = target->UnitView ? target->UnitView->Position : target->HomePosition;
    p.RemainingLifetime = _layout.ProjectileMaxLifetimeSeconds;
    p.HeroAttacker = heroAttacker;
    p.MonsterTarget = target;
    p.Damage = damage;
    p.IsCritical = isCritical;
    Observer().OnProjectileLaunched(p.Id, p.Side, templatePath, p.Position, p.Target);
    return index;
}

int InGameBattleLoopController::TryLaunchHeroProjectile(HeroBattleState* attacker, MonsterBattleState* target, float damage,
                                                        bool isCritical, const std::string& templatePath) {
    if (!attacker || !target) return -1;
    const engine::Vector3 from = attacker->UnitView ? attacker->UnitView->Position : attacker->HomePosition;
    return LaunchHeroSideProjectile(from, target, damage, templatePath, attacker, isCritical);
}

int InGameBattleLoopController::TryLaunchHeroAllyCompanionProjectile(HeroAllyCompanionBattleState* attacker, MonsterBattleState* target,
                                                                     float damage) {
    if (!attacker || !target) return -1;
    const engine::Vector3 from = attacker->UnitView ? attacker->UnitView->Position : attacker->HomePosition;
    // Companion shots are never critical.
    return LaunchHeroSideProjectile(from, target, damage, attacker->ProjectileTemplatePath, nullptr, false);
}

int InGameBattleLoopController::TryLaunchMonsterProjectile(MonsterBattleState* attacker, const MonsterDefaultAttackTarget& target,
                                                           float damageScale,
                                                           const Catalogs::Monster::MonsterDefaultBehaviorDefinition& behavior,
                                                           const std::string& templatePath) {
    const int index = AcquireProjectile();
    if (index < 0 || !attacker) return -1;
    BattleProjectile& p = _projectiles[static_cast<size_t>(index)];
    p = BattleProjectile{};
    p.Id = _nextProjectileId++;
    p.Flying = true;
    p.Side = BattleProjectileSide::Monster;
    p.Position = attacker->UnitView ? attacker->UnitView->Position : attacker->HomePosition;
    BattleUnitInstance* targetView = target.UnitView();
    p.Target = targetView ? targetView->Position : engine::Vector3();
    p.RemainingLifetime = _layout.ProjectileMaxLifetimeSeconds;
    p.MonsterAttacker = attacker;
    p.HeroTarget = target;
    // Only the scale and the behavior are stored; the hit itself is worked out on landing by
    // RunMonsterHitAction.
    p.DamageScale = damageScale;
    p.Behavior = behavior;
    Observer().OnProjectileLaunched(p.Id, p.Side, templatePath, p.Position, p.Target);
    return index;
}

// Tells a waiting caller whether there is nothing left to wait for. An index out of range, such as
// the -1 of a failed launch, counts as applied, and so does a slot that now carries another id.
bool InGameBattleLoopController::IsProjectileHitApplied(int index, int id) const {
    if (index < 0 || index >= static_cast<int>(_projectiles.size())) return true;
    const BattleProjectile& p = _projectiles[static_cast<size_t>(index)];
    return !(p.Flying && p.Id == id);
}

void InGameBattleLoopController::TickProjectiles(float deltaTime) {
    for (BattleProjectile& p : _projectiles) {
        if (!p.Flying) continue;
        p.RemainingLifetime -= deltaTime;
        if (p.RemainingLifetime <= 0.0f) {
            // A flight that runs out of time still delivers its hit, from wherever it has got to.
            CompleteProjectileFlight(p);
        } else {
            const engine::Vector3 toTarget = p.Target - p.Position;
            const float distance = toTarget.Magnitude();
            const float step = _layout.ProjectileMoveSpeed * deltaTime;
            // Moves by a fraction of the remaining way: at speed 10 and a delta of 0.1 the step is
            // 1, so from distance 4 it covers a quarter. A step that would overshoot lands on the
            // target, and the zero check avoids a division by zero.
            p.Position = (distance <= step || distance <= 0.0f) ? p.Target : p.Position + toTarget * (step / distance);
            const engine::Vector3 left = p.Target - p.Position;
            const float arrival = _layout.ProjectileArrivalDistance;
            // Compares squared lengths, which needs no square root.
            if (left.x * left.x + left.y * left.y + left.z * left.z <= arrival * arrival) CompleteProjectileFlight(p);
        }
        // A landing can stop the battle, so the remaining slots are left alone.
        if (!_battleActive) return;
    }
}

void InGameBattleLoopController::CompleteProjectileFlight(BattleProjectile& p) {
    if (!p.Flying) return;
    DispatchScope scope(*this);
    // Cleared before the hit is dealt, so the same flight cannot complete twice.
    p.Flying = false;
    Observer().OnProjectileArrived(p.Id, p.Position);
    // Tested before the side, because companion shots also carry the Hero side.
    if (p.FromHeroAllyCompanion) {
        // A summon's hit is a plain hit: no attacker effects, a zero shown as such.
        ApplyDamageToMonster(p.MonsterTarget, p.Damage, false, true);
    } else if (p.Side == BattleProjectileSide::Hero) {
        ApplyHeroAttackDamageToMonster(p.HeroAttacker, p.MonsterTarget, p.Damage, p.IsCritical);
    } else {
        RunMonsterHitAction(p.MonsterAttacker, p.HeroTarget, p.DamageScale, p.Behavior);
    }
}

void InGameBattleLoopController::DropAllProjectiles() {
    for (BattleProjectile& p : _projectiles) p = BattleProjectile{};
}

}  // namespace Game::InGame::Battle
