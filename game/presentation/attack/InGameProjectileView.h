#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
struct Template;
}

namespace Game::InGame::AttackPresentation {

// Per-flight choice of the arrival hit effect; Default keeps the projectile's own settings.
struct ProjectileLaunchOptions {
    bool HasArrivalHitVfxOverride = false;
    bool UseArrivalHitVfx = false;
    std::string ArrivalHitVfxTemplateName;

    ProjectileLaunchOptions() = default;
    ProjectileLaunchOptions(bool hasOverride, bool useArrivalHitVfx, std::string_view templateName)
        : HasArrivalHitVfxOverride(hasOverride), UseArrivalHitVfx(useArrivalHitVfx), ArrivalHitVfxTemplateName(templateName) {}

    static ProjectileLaunchOptions Default() { return {}; }
    static ProjectileLaunchOptions WithArrivalHitVfx(bool useArrivalHitVfx, std::string_view arrivalHitVfxTemplateName) {
        return {true, useArrivalHitVfx, arrivalHitVfxTemplateName};
    }
};

// A pooled projectile: flies in a straight line to a point at its own speed (game time), or
// completes when its lifetime runs out, then shows its arrival hit, reports its arrival once and
// goes back to its pool. Deactivation always resets it, dropping a pending callback.
class InGameProjectileView : public engine::Component {
public:
    float _moveSpeed = 12.0f;
    float _arrivalDistance = 0.08f;
    float _maxLifetimeSeconds = 3.0f;
    bool _rotateAlongFlightDirection = true;
    bool _useArrivalHitVfxOnArrive = false;
    const engine::Template* _arrivalHitVfxTemplate = nullptr;

    void Launch(std::string_view poolKey, engine::Vector3 startWorldPosition, engine::Vector3 targetWorldPosition,
                std::function<void()> onArrived, const ProjectileLaunchOptions& launchOptions = ProjectileLaunchOptions::Default());
    // Back to the pool without hit effect or callback.
    void AbortAndReturnToPool();
    // Arrival now, wherever the projectile is (the hit still shows at the target point).
    void CompleteFlight();

    bool IsFlying() const { return _isFlying; }
    bool PlaysArrivalHitVfx() const { return _playArrivalHitVfx; }
    const std::optional<std::string>& PoolKey() const { return _poolKey; }
    const std::optional<std::string>& ArrivalHitVfxTemplateNameOverride() const { return _arrivalHitVfxTemplateNameOverride; }
    engine::Vector3 TargetWorldPosition() const { return _targetWorldPosition; }
    float RemainingLifetime() const { return _remainingLifetime; }

    void Update() override;
    void OnDisable() override;

private:
    void ApplyLaunchOptions(const ProjectileLaunchOptions& options);
    void UpdateRotation(engine::Vector3 from, engine::Vector3 to);
    void TryPlayArrivalHitVfx();
    void ReturnToPool();
    void ResetRuntimeState();

    std::optional<std::string> _poolKey;
    engine::Vector3 _targetWorldPosition;
    float _remainingLifetime = 0.0f;
    bool _isFlying = false;
    bool _playArrivalHitVfx = false;
    std::optional<std::string> _arrivalHitVfxTemplateNameOverride;
    std::function<void()> _onArrived;
};

}  // namespace Game::InGame::AttackPresentation
