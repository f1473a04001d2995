/*
 * Copies the outline settings kept in this component into the material of a sprite renderer. Each
 * setter stores its value and calls ApplyToMaterial, which gives the renderer a private material
 * copy when it lacks one and then writes all five properties. If the renderer is missing or its
 * material has another shader, nothing is written, but the stored values wait for the next apply.
 */
#include "game/data/SpriteOutlineRendererSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"

namespace DRUV_Visual {
namespace {

struct PropertyIds {
    int color = engine::Shader::PropertyToID("_Color");
    int outlineColor = engine::Shader::PropertyToID("_OutlineColor");
    int outlineWidth = engine::Shader::PropertyToID("_OutlineWidth");
    int outlineEnabled = engine::Shader::PropertyToID("_OutlineEnabled");
    int alphaCutoff = engine::Shader::PropertyToID("_AlphaCutoff");
};

// The ids are looked up on the first call, not during static initialisation, and then reused.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

}  // namespace

void SpriteOutlineRendererSettings::Awake() {
    // Keeps a renderer assigned before Awake; Reset replaces it in any case.
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    ApplyToMaterial();
}

void SpriteOutlineRendererSettings::Reset() {
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    ApplyToMaterial();
}

bool SpriteOutlineRendererSettings::IsSupportedMaterial(const engine::Material* material) {
    return material && material->shader && material->shader->name() == TargetShaderName;
}

void SpriteOutlineRendererSettings::ApplyToMaterial() {
    engine::SpriteRenderer* renderer = _spriteRenderer.get();
    if (!renderer || !IsSupportedMaterial(renderer->material.get())) return;
    // Also true when another supported material has been put on the renderer later; that one is
    // copied in turn. Assigning the copy before the writes below keeps them off the shared
    // original.
    if (renderer->material != _materialInstance) {
        _materialInstance = std::make_shared<engine::Material>(*renderer->material);
        renderer->material = _materialInstance;
    }
    engine::Material* material = _materialInstance.get();
    const PropertyIds& ids = Ids();
    material->SetColor(ids.color, _tint);
    material->SetColor(ids.outlineColor, _outlineColor);
    material->SetFloat(ids.outlineWidth, _outlineWidthPixels);
    material->SetFloat(ids.outlineEnabled, _outlineEnabled ? 1.0f : 0.0f);
    material->SetFloat(ids.alphaCutoff, _alphaCutoff);
}

void SpriteOutlineRendererSettings::SetSpriteRenderer(engine::SpriteRenderer* renderer) {
    // With null, the apply returns at once and the earlier renderer keeps the copy it was given.
    _spriteRenderer = renderer;
    ApplyToMaterial();
}

void SpriteOutlineRendererSettings::SetTint(engine::Color tint) {
    _tint = tint;
    ApplyToMaterial();
}

void SpriteOutlineRendererSettings::SetOutlineColor(engine::Color color) {
    _outlineColor = color;
    ApplyToMaterial();
}

void SpriteOutlineRendererSettings::SetOutlineWidthPixels(float width) {
    _outlineWidthPixels = width;
    ApplyToMaterial();
}

void SpriteOutlineRendererSettings::SetOutlineEnabled(bool enabled) {
    _outlineEnabled = enabled;
    ApplyToMaterial();
}

void SpriteOutlineRendererSettings::SetAlphaCutoff(float cutoff) {
    _alphaCutoff = cutoff;
    ApplyToMaterial();
}

}  // namespace DRUV_Visual
