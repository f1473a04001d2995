/*
 * Runs one pooled skill effect for a fixed time. Play places the object, restarts its particle
 * systems and starts a countdown in game time; Update returns the object to the pool when that
 * runs out, whether or not the particles have finished. CompletePlayback and AbortAndReturnToPool
 * end it earlier by the same route.
 */
#include "game/presentation/attack/InGameSkillVfxView.h"

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/uikit/ObjectPoolManager.h"

namespace Game::InGame::AttackPresentation {

void InGameSkillVfxView::Awake() { CacheParticleSystems(); }

void InGameSkillVfxView::CacheParticleSystems() {
    _particleSystems.clear();
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        _particleSystems.emplace_back(system);
    }
}

void InGameSkillVfxView::Play(std::string_view poolKey, engine::Vector3 worldPosition) { Play(poolKey, worldPosition, 0.0f); }

void InGameSkillVfxView::Play(std::string_view poolKey, engine::Vector3 worldPosition, float worldRotationZDegrees) {
    const std::string key = engine::StringUtil::Trim(poolKey);
    _poolKey = key.empty() ? std::nullopt : std::optional<std::string>(key);
    _isPlaying = true;
    _remainingLifetime = _lifetimeSeconds;
    transform()->SetPosition(worldPosition);
    transform()->SetRotationZ(worldRotationZDegrees);
    RestartParticleSystems();
}

void InGameSkillVfxView::RestartParticleSystems() {
    // Covers a Play that comes before Awake has filled the list. An effect with no particle
    // systems repeats the search on each Play.
    if (_particleSystems.empty()) CacheParticleSystems();
    for (const auto& ref : _particleSystems) {
        // A system destroyed since it was cached gives null and is skipped.
        if (engine::ParticleSystem* system = ref.get()) {
            // Clearing first removes particles left from the previous use of this pooled object.
            system->Clear(true);
            system->Play(true);
        }
    }
}

void InGameSkillVfxView::StopParticleSystems() {
    for (const auto& ref : _particleSystems) {
        if (engine::ParticleSystem* system = ref.get()) system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
}

void InGameSkillVfxView::Update() {
    if (!_isPlaying) return;
    _remainingLifetime -= engine::Time::deltaTime();
    // With a lifetime of 1.0 and frames of 0.25 s, the fourth update reaches zero and ends the
    // effect.
    if (_remainingLifetime > 0.0f) return;
    _isPlaying = false;
    ReturnToPool();
}

void InGameSkillVfxView::CompletePlayback() {
    if (!_isPlaying) return;
    _isPlaying = false;
    ReturnToPool();
}

void InGameSkillVfxView::AbortAndReturnToPool() {
    // An idle effect without a key has no queue to go to, so it is only deactivated.
    if (_isPlaying || _poolKey) {
        _isPlaying = false;
        ReturnToPool();
        return;
    }
    gameObject()->SetActive(false);
}

void InGameSkillVfxView::ReturnToPool() {
    // Done on both paths below, so no particles remain on the object when it is next shown.
    StopParticleSystems();
    DRUV_Field::ObjectPoolManager* pool = DRUV_Field::ObjectPoolManager::Instance();
    if (!pool || !_poolKey) {
        ResetRuntimeState();
        gameObject()->SetActive(false);
        return;
    }
    // The reset clears the key, so it is copied out before the pool call needs it.
    const std::string key = *_poolKey;
    ResetRuntimeState();
    pool->ReturnSkill(key, gameObject());
}

void InGameSkillVfxView::ResetRuntimeState() {
    _poolKey.reset();
    _remainingLifetime = 0.0f;
    _isPlaying = false;
}

// Also drops the pool key, so an effect deactivated from outside no longer counts as playing and
// does not return itself later.
void InGameSkillVfxView::OnDisable() { ResetRuntimeState(); }

}  // namespace Game::InGame::AttackPresentation
