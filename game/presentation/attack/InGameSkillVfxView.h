#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace Game::InGame::AttackPresentation {

// A pooled effect: restarts its particle effects where it is played and returns to its pool
// after a fixed time of game time. Deactivation clears its key, lifetime and playing flag.
class InGameSkillVfxView : public engine::Component {
public:
    float _lifetimeSeconds = 2.0f;

    void Play(std::string_view poolKey, engine::Vector3 worldPosition);
    // The world rotation is a turn about z in degrees (the field is flat).
    void Play(std::string_view poolKey, engine::Vector3 worldPosition, float worldRotationZDegrees);
    void CompletePlayback();
    void AbortAndReturnToPool();

    bool IsPlaying() const { return _isPlaying; }
    const std::optional<std::string>& PoolKey() const { return _poolKey; }
    float RemainingLifetime() const { return _remainingLifetime; }
    size_t CachedParticleSystemCount() const { return _particleSystems.size(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void CacheParticleSystems();
    void RestartParticleSystems();
    void StopParticleSystems();
    void ReturnToPool();
    void ResetRuntimeState();

    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    std::optional<std::string> _poolKey;
    float _remainingLifetime = 0.0f;
    bool _isPlaying = false;
};

}  // namespace Game::InGame::AttackPresentation
