#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace DRUV_Visual {

// Outline settings of a sprite, written into its outline material.
class SpriteOutlineRendererSettings : public engine::Component {
public:
    static constexpr const char* TargetShaderName = "DRUV/Sprite/SpriteOutline";

    void Awake() override;
    // Takes the object's sprite renderer anew and applies.
    void Reset();
    void ApplyToMaterial();
    // A material whose shader is named exactly TargetShaderName.
    static bool IsSupportedMaterial(const engine::Material* material);

    // Editing a setting applies it at once.
    void SetSpriteRenderer(engine::SpriteRenderer* renderer);
    void SetTint(engine::Color tint);
    void SetOutlineColor(engine::Color color);
    void SetOutlineWidthPixels(float width);
    void SetOutlineEnabled(bool enabled);
    void SetAlphaCutoff(float cutoff);

    engine::SpriteRenderer* spriteRenderer() const { return _spriteRenderer.get(); }
    engine::Color tint() const { return _tint; }
    engine::Color outlineColor() const { return _outlineColor; }
    float outlineWidthPixels() const { return _outlineWidthPixels; }
    bool outlineEnabled() const { return _outlineEnabled; }
    float alphaCutoff() const { return _alphaCutoff; }

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Color _tint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _outlineColor{1.0f, 0.82f, 0.2f, 1.0f};
    float _outlineWidthPixels = 2.0f;
    bool _outlineEnabled = true;
    float _alphaCutoff = 0.2f;
    // The renderer's own copy of its material, made on first use so shared materials stay untouched.
    std::shared_ptr<engine::Material> _materialInstance;
};

}  // namespace DRUV_Visual
