/*
 * Flies a pooled projectile from launch to arrival and back to its pool. Launch sets up all
 * per-flight state, Update moves the object and counts its lifetime down, and both reaching the
 * target and running out of time end in CompleteFlight. That plays the hit, runs the callback and
 * then returns the object, unless the callback launched it again. The pool key held during a
 * flight decides whether the object is queued again or merely deactivated.
 */
#include "game/presentation/attack/InGameProjectileView.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/presentation/attack/InGameSkillPresentationService.h"
#include "game/uikit/InGameSoundManager.h"
#include "game/uikit/ObjectPoolManager.h"

namespace Game::InGame::AttackPresentation {

// Starts from the projectile's own setting, then lets the options replace it. The name is taken
// over independently of the flag, but it has an effect only if the hit is played at all.
void InGameProjectileView::ApplyLaunchOptions(const ProjectileLaunchOptions& options) {
    _arrivalHitVfxTemplateNameOverride.reset();
    _playArrivalHitVfx = _useArrivalHitVfxOnArrive;
    if (options.HasArrivalHitVfxOverride) _playArrivalHitVfx = options.UseArrivalHitVfx;
    if (!engine::StringUtil::IsNullOrWhiteSpace(options.ArrivalHitVfxTemplateName)) {
        _arrivalHitVfxTemplateNameOverride = engine::StringUtil::Trim(options.ArrivalHitVfxTemplateName);
    }
}

void InGameProjectileView::Launch(std::string_view poolKey, engine::Vector3 startWorldPosition, engine::Vector3 targetWorldPosition,
                                  std::function<void()> onArrived, const ProjectileLaunchOptions& launchOptions) {
    ApplyLaunchOptions(launchOptions);
    const std::string key = engine::StringUtil::Trim(poolKey);
    // Without a key the projectile still flies, but ends by being deactivated instead of going
    // back to a queue.
    _poolKey = key.empty() ? std::nullopt : std::optional<std::string>(key);
    _targetWorldPosition = targetWorldPosition;
    _remainingLifetime = _maxLifetimeSeconds;
    _onArrived = std::move(onArrived);
    _isFlying = true;
    transform()->SetPosition(startWorldPosition);
    UpdateRotation(startWorldPosition, targetWorldPosition);
}

void InGameProjectileView::UpdateRotation(engine::Vector3 from, engine::Vector3 to) {
    if (!_rotateAlongFlightDirection) return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    // With no distance in the xy plane there is no direction to face, so the previous rotation
    // stays.
    if (dx * dx + dy * dy <= std::numeric_limits<float>::denorm_min()) return;
    // Zero degrees points along positive x: a flight straight up has dx 0 and dy 1 and gives 90.
    transform()->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * engine::mathf::Rad2Deg});
}

void InGameProjectileView::Update() {
    if (!_isFlying) return;
    const float dt = engine::Time::deltaTime();
    _remainingLifetime -= dt;
    // Checked before moving, so an expired projectile completes from where it stands and does not
    // take a last step.
    if (_remainingLifetime <= 0.0f) {
        CompleteFlight();
        return;
    }
    const engine::Vector3 before = transform()->position();
    const engine::Vector3 toTarget = _targetWorldPosition - before;
    const float distance = toTarget.Magnitude();
    const float step = _moveSpeed * dt;
    // Snaps to the target when the step would reach or pass it, which prevents overshoot and a
    // division by zero. At speed 12 and a frame of 0.02 s the step is 0.24, so a target 1.0 away
    // is approached by 24 percent of the vector.
    transform()->SetPosition(distance <= step || distance <= 0.0f ? _targetWorldPosition : before + toTarget * (step / distance));
    UpdateRotation(before, _targetWorldPosition);
    const engine::Vector3 left = _targetWorldPosition - transform()->position();
    // Compares squares to avoid a root: the default distance 0.08 means a limit of 0.0064.
    if (left.x * left.x + left.y * left.y + left.z * left.z <= _arrivalDistance * _arrivalDistance) CompleteFlight();
}

void InGameProjectileView::TryPlayArrivalHitVfx() {
    if (!_playArrivalHitVfx) return;
    Hero::Skill::InGameSkillPresentationService::TryPlayMonsterImpactVfx(_targetWorldPosition, _arrivalHitVfxTemplate,
                                                                          _arrivalHitVfxTemplateNameOverride.value_or(""));
    // The sound does not depend on whether the effect could be shown, as the result above is
    // ignored.
    if (InGameSoundManager* sound = InGameSoundManager::Instance()) sound->PlayProjectileHitSound();
}

void InGameProjectileView::CompleteFlight() {
    if (!_isFlying) return;
    // Cleared before anything else runs, so a nested CompleteFlight from the callback does
    // nothing. The callback is also moved out of the field first, since a relaunch from inside it
    // stores a new one there.
    _isFlying = false;
    TryPlayArrivalHitVfx();
    std::function<void()> callback = std::move(_onArrived);
    _onArrived = nullptr;
    // The callback may abort or relaunch this projectile; it only goes back to its pool when the
    // callback left it idle.
    const engine::Ref<engine::GameObject> self(gameObject());
    if (callback) callback();
    // If the callback aborted the flight, the pool key is already gone, so ReturnToPool just
    // deactivates the object and does not queue it twice.
    if (!self || _isFlying) return;
    ReturnToPool();
}

void InGameProjectileView::AbortAndReturnToPool() {
    // The key test covers an abort from inside the arrival callback, when the flight has ended but
    // the object has not yet been returned.
    if (_isFlying || _poolKey) {
        _isFlying = false;
        _onArrived = nullptr;
        ReturnToPool();
        return;
    }
    gameObject()->SetActive(false);
}

void InGameProjectileView::ReturnToPool() {
    DRUV_Field::ObjectPoolManager* pool = DRUV_Field::ObjectPoolManager::Instance();
    if (!pool || !_poolKey) {
        ResetRuntimeState();
        gameObject()->SetActive(false);
        return;
    }
    // Copied because the reset clears the field. The reset comes before the return so that the
    // pool receives an object with no state from this flight.
    const std::string key = *_poolKey;
    ResetRuntimeState();
    pool->ReturnProjectile(key, gameObject());
}

void InGameProjectileView::ResetRuntimeState() {
    _poolKey.reset();
    _targetWorldPosition = {};
    _remainingLifetime = 0.0f;
    _isFlying = false;
    _playArrivalHitVfx = false;
    _arrivalHitVfxTemplateNameOverride.reset();
    _onArrived = nullptr;
}

void InGameProjectileView::OnDisable() { ResetRuntimeState(); }

}  // namespace Game::InGame::AttackPresentation
