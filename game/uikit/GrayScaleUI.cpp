/*
 * Switches between gray and normal by swapping image materials and text colours. Text colours are
 * captured once, at Awake or at the first switch, while turning gray off gives images a null
 * material, not one remembered from before.
 */
#include "game/uikit/GrayScaleUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace DRUV_UI {

void GrayScaleUI::Awake() {
    if (!_captured) CaptureOriginColors();
}

void GrayScaleUI::CaptureOriginColors() {
    // Returning with _captured still false lets a later switch try again once texts are listed.
    if (texts.empty()) return;
    _originTextColors.assign(texts.size(), engine::Color{});
    for (size_t i = 0; i < texts.size(); ++i)
        if (engine::Text* t = texts[i].get()) _originTextColors[i] = t->color;
    _captured = true;
}

void GrayScaleUI::Set(bool on) {
    if (on) SetOn();
    else SetOff();
}

void GrayScaleUI::ApplyMaterial(const std::shared_ptr<engine::Material>& material) const {
    for (const auto& ref : spriteImages)
        if (engine::Image* image = ref.get()) image->material = material;
    for (const auto& ref : objects) {
        engine::GameObject* go = ref.get();
        if (!go) continue;
        for (engine::Image* image : go->GetComponentsInChildren<engine::Image>(true)) image->material = material;
    }
}

void GrayScaleUI::SetOn() {
    // Capturing has to come before the dimming, or the gray would be saved as the original colour.
    if (!_captured) CaptureOriginColors();
    ApplyMaterial(grayScaleMaterial);
    for (const auto& ref : texts)
        if (engine::Text* t = ref.get()) t->color = dimmedTextColor;
}

void GrayScaleUI::SetOff() {
    if (!_captured) CaptureOriginColors();
    ApplyMaterial(nullptr);
    for (size_t i = 0; i < texts.size() && i < _originTextColors.size(); ++i)
        if (engine::Text* t = texts[i].get()) t->color = _originTextColors[i];
}

}  // namespace DRUV_UI
