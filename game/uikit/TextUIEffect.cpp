/*
 * Plays tweens that From() runs from the given alpha, colour or scale back to the current one; a
 * missing text makes the fade and colour calls do nothing.
 */
#include "game/uikit/TextUIEffect.h"

#include "engine/anim/Tweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/ui/Text.h"
#include "game/data/CommonPreset.h"

namespace DRUV_UI {

// Parsed once here, so a later change of colorHex doesn't reach PlayColor.
void TextUIEffect::Awake() { targetColor = DRUV_Data::CommonPreset::HexToColor(colorHex); }

void TextUIEffect::PlayFade() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    engine::UiTweens::Fade(text, 0.0f, fadeDuration).From();
}

void TextUIEffect::PlayColor() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    engine::UiTweens::Color(text, targetColor, fadeDuration).From();
}

void TextUIEffect::PlayScale() {
    engine::Tweens::Scale(transform(), scaleAmount, fadeDuration).From();
}

}  // namespace DRUV_UI
