/*
 * Turns damage amounts in the world into short texts on a screen panel, taking the text objects
 * from a pool. ShowDamage takes a queued text or builds one, Show fills and places it and starts
 * its tweens, and the end of the fade calls Release, which hands it back through ReleaseDamageUI.
 * The _queued flag mirrors membership of the pool, so code that adds or takes a text must set it
 * too. Placing and returning a text both go through the static instance that the panel sets in
 * Awake.
 */
#include "game/presentation/widgets/DamagePanel.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numeric.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/data/CommonPreset.h"

namespace Game::InGame::Battle {

engine::Ref<DamagePanel> DamagePanel::s_instance;

// --- Text ------------------------------------------------------------------------------------

engine::Color DamageTextUI::DefaultTextColor() {
    static const engine::Color color = DRUV_Data::CommonPreset::HexToColor("#EFEEE5");
    return color;
}

engine::Color DamageTextUI::CriticalTextColor() {
    static const engine::Color color = DRUV_Data::CommonPreset::HexToColor("#9E5C60");
    return color;
}

// Values under 1000, negative ones included, print in full; 1500 becomes "1.5K" and 2500000
// becomes "2.5M".
std::string DamageTextUI::FormatDamage(int n) {
    if (n > 999999) return engine::Format("{0:F1}M", static_cast<float>(n) / 1000000.0f);
    if (n < 1000) return std::to_string(n);
    return engine::Format("{0:F1}K", static_cast<float>(n) / 1000.0f);
}

std::string DamageTextUI::ResolveDisplayText(float damage, DamageTextDisplayKind displayKind) {
    if (displayKind == DamageTextDisplayKind::Defence) return "Defence";
    if (displayKind == DamageTextDisplayKind::Miss) return "Miss";
    // Nearest integer, ties to even; beyond the int32 range it saturates.
    const double rounded = std::nearbyint(static_cast<double>(damage));
    int n = 0;
    // The range is tested before the cast because casting an out-of-range double to int is
    // undefined. NaN fails all three tests and leaves n at 0.
    if (rounded >= 2147483647.0) n = 2147483647;
    else if (rounded <= -2147483648.0) n = -2147483647 - 1;
    else if (rounded == rounded) n = static_cast<int>(rounded);
    return FormatDamage(n);
}

engine::Color DamageTextUI::ResolveTextColor(bool isCritical, DamageTextDisplayKind displayKind) {
    return isCritical && displayKind == DamageTextDisplayKind::Damage ? CriticalTextColor() : DefaultTextColor();
}

void DamageTextUI::Show(const engine::Transform* targetTransform, float damage, bool isCritical, DamageTextDisplayKind displayKind) {
    if (!engine::IsAlive(targetTransform)) return;
    Show(targetTransform->position(), damage, isCritical, displayKind);
}

void DamageTextUI::Show(engine::Vector3 worldPosition, float damage, bool isCritical, DamageTextDisplayKind displayKind) {
    engine::Text* label = text.get();
    if (!label) return;
    _queued = false;
    gameObject()->SetActive(true);
    // As the last sibling, the newest number draws over the older ones.
    transform()->SetAsLastSibling();
    label->SetText(ResolveDisplayText(damage, displayKind));
    engine::Color color = ResolveTextColor(isCritical, displayKind);
    color.a = 1.0f;
    label->color = color;
    const engine::Vector3 panel = DamagePanel::ConvertWorldPositionToPanelPosition(worldPosition);
    transform()->SetLocalPosition(panel + addPosition);
    // The label starts 20 below its parent and only the label moves, so the rise leaves the root
    // where it was placed.
    label->transform()->SetLocalPosition({0.0f, -20.0f, 0.0f});

    // The tweens outlast this call, so their callbacks hold Refs and test them before use instead
    // of keeping raw pointers.
    engine::Ref<engine::Text> textRef(label);
    engine::Ref<DamageTextUI> self(this);
    engine::Tweens::MoveLocalY(label->transform(), 0.0f, 0.3f).SetEase(engine::Ease::OutQuint).SetTarget(gameObject());
    // The fade waits 0.2 s and runs 0.3 s, so the text is released about 0.5 s after Show, 0.2 s
    // after the rise has ended.
    engine::Tweens::Fade(
        gameObject(), [textRef] { return textRef ? textRef->color.a : 0.0f; },
        [textRef](float a) {
            if (engine::Text* t = textRef.get()) t->color.a = a;
        },
        0.0f, 0.3f)
        .SetDelay(0.2f)
        .OnComplete([self] {
            if (DamageTextUI* ui = self.get()) ui->Release();
        });
}

void DamageTextUI::Release() {
    gameObject()->SetActive(false);
    DamagePanel* panel = DamagePanel::Instance();
    // Without a panel the text just stays inactive.
    if (panel && !_queued) panel->ReleaseDamageUI(this);
}

void DamageTextUI::OnDisable() {
    // A text going back to the pool must not keep its tweens: a leftover fade would change the
    // next number's alpha and release it early.
    engine::Tweens::Kill(gameObject());
    if (engine::Text* label = text.get()) {
        engine::Tweens::Kill(label);
        engine::Tweens::Kill(label->transform());
    }
}

// --- Panel -----------------------------------------------------------------------------------

void DamagePanel::Awake() {
    // The first panel keeps the instance; a later one destroys itself before it builds any texts.
    if (DamagePanel* current = s_instance.get(); current && current != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    // Stays null when the transform is not a RectTransform, and world positions then convert to
    // zero.
    _rect = dynamic_cast<engine::RectTransform*>(transform());
    for (int i = 0; i < initialPoolSize; ++i) {
        if (DamageTextUI* ui = CreateText()) {
            ui->gameObject()->SetActive(false);
            ui->_queued = true;
            pool.emplace_back(ui);
        }
    }
}

void DamagePanel::OnDestroy() {
    // A duplicate that destroyed itself in Awake must not clear the live panel's instance.
    if (s_instance.get() != this) return;
    s_instance.reset();
    for (const auto& ui : pool) {
        if (DamageTextUI* live = ui.get()) live->gameObject()->SetActive(false);
    }
    pool.clear();
}

DamageTextUI* DamagePanel::CreateText() {
    if (!damageTextTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(damageTextTemplate, transform());
    DamageTextUI* ui = go ? go->GetComponentInChildren<DamageTextUI>(true) : nullptr;
    if (ui) ++_createdCount;
    return ui;
}

void DamagePanel::ShowDamage(const engine::Transform* targetTransform, float damage, bool isCritical, DamageTextDisplayKind displayKind) {
    if (!engine::IsAlive(targetTransform)) return;
    ShowDamage(targetTransform->position(), damage, isCritical, displayKind);
}

void DamagePanel::ShowDamage(engine::Vector3 worldPosition, float damage, bool isCritical, DamageTextDisplayKind displayKind) {
    if (!showDamageText) return;
    DamageTextUI* ui = nullptr;
    // Takes the text queued longest and skips entries whose object is gone. The pool has no upper
    // limit: with the 10 default texts all showing, an 11th number builds a new one, which joins
    // the pool when released.
    while (!ui && !pool.empty()) {
        ui = pool.front().get();
        pool.pop_front();
    }
    if (!ui) ui = CreateText();
    if (!ui) return;
    ui->_queued = false;
    ui->Show(worldPosition, damage, isCritical, displayKind);
}

void DamagePanel::ReleaseDamageUI(DamageTextUI* ui) {
    // A text already queued is ignored, since a second entry would let two hits share one object.
    if (!ui || ui->_queued) return;
    ui->_queued = true;
    pool.emplace_back(ui);
}

// Goes from world to screen through the main camera, then from screen to the panel's local space
// with the canvas's event camera, or null without a canvas. Gives zero when the panel, the main
// camera or the rect is missing.
engine::Vector3 DamagePanel::ConvertWorldPositionToPanelPosition(engine::Vector3 worldPosition) {
    DamagePanel* panel = Instance();
    engine::Camera* camera = engine::Camera::main();
    if (!panel || !camera || !panel->_rect) return engine::Vector3::Zero();
    const engine::Vector2 screen = camera->WorldToScreenPoint(worldPosition).xy();
    engine::Canvas* canvas = panel->GetComponentInParent<engine::Canvas>();
    const engine::Camera* canvasCamera = canvas ? canvas->eventCamera() : nullptr;
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel->_rect.get(), screen, canvasCamera, local);
    return {local.x, local.y, 0.0f};
}

}  // namespace Game::InGame::Battle
