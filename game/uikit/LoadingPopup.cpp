/*
 * Builds the loading overlay and drives its look each frame. Build assembles the dimmed
 * background, spinner, label and animation player; Awake hooks the event at the end of "Hide".
 * LateUpdate turns the spinner and derives the overlay's alpha from the state the player is in.
 * When "Hide" ends, the event goes to LoadingManager, which removes the overlay.
 */
#include "game/uikit/LoadingPopup.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/LoadingManager.h"

namespace DRUV_UI {

void LoadingPopup::Awake() {
    if (!loadingText) loadingText = GetComponentInChildren<DRUV_table::Localization::BaseTextFont>(true);
    engine::AnimationPlayer* animator = ResolveAnimator();
    // _boundAnimator guards against adding the handler twice to the same player. The handler holds
    // a Ref, so an event after the popup is gone does nothing.
    if (animator && animator != _boundAnimator) {
        _boundAnimator = animator;
        engine::Ref<LoadingPopup> self(this);
        animator->AddEventHandler("OnHideAnimationEnd", this, [self](const engine::AnimationEvent&) {
            if (LoadingPopup* popup = self.get()) popup->OnHideAnimationEnd();
        });
    }
}

engine::AnimationPlayer* LoadingPopup::ResolveAnimator() {
    if (!_animator) _animator = GetComponent<engine::AnimationPlayer>();
    return _animator.get();
}

void LoadingPopup::OnHideAnimationEnd() {
    if (LoadingManager* manager = LoadingManager::Instance()) {
        manager->CompleteHideAndDestroy();
        return;
    }
    // Without a manager, as during shutdown, the overlay removes itself.
    engine::Destroy(gameObject());
}

void LoadingPopup::SetLoadingLocalizationKey(const std::string& stringId) {
    if (stringId.empty()) return;
    if (auto* text = loadingText.get()) text->SetText(stringId);
}

void LoadingPopup::LateUpdate() {
    if (engine::Transform* spinner = _spinner.get()) {
        // Subtracting turns the spinner clockwise: at 60 frames a second each frame takes off 270
        // / 60 = 4.5 degrees, a full turn in about 1.33 s.
        const float turned = spinner->localEulerAngles().z - SpinnerDegreesPerSecond * engine::Time::unscaledDeltaTime();
        spinner->SetLocalEulerAngles({0.0f, 0.0f, std::fmod(turned, 360.0f)});
    }
    engine::CanvasGroup* group = _canvasGroup.get();
    engine::AnimationPlayer* animator = _animator.get();
    if (!group || !animator) return;
    const engine::AnimationStateInfo state = animator->GetCurrentStateInfo();
    // Clamping keeps alpha between 0 and 1 whatever time the state reports. A quarter through
    // "Hide", t is 0.25 and alpha 0.75; in other states alpha is left as it was.
    const float t = engine::mathf::Clamp01(state.normalizedTime);
    if (state.IsName("Show")) group->alpha = t;
    else if (state.IsName("Hide")) group->alpha = 1.0f - t;
}

namespace {

std::shared_ptr<engine::AnimationController> LoadingController() {
    // One controller is built on first use and shared by all overlays. The event name must match
    // the one Awake registers, or the popup does not hear of the end of the hide.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimationController>();
        c->AddState("Show", LoadingPopup::ShowLength);
        c->AddState("Hide", LoadingPopup::HideLength).AddEvent(LoadingPopup::HideLength, "OnHideAnimationEnd");
        c->SetDefaultState("Show");
        return c;
    }();
    return controller;
}

}  // namespace

engine::GameObject* LoadingPopup::Build(engine::Transform* parent) {
    using namespace engine;
    GameObject* root = RectTransform::CreateObject("LoadingPopup", parent);
    static_cast<RectTransform*>(root->transform())->StretchToParent();
    auto* group = root->AddComponent<CanvasGroup>();
    // Starts invisible; the "Show" state fades it in.
    group->alpha = 0.0f;

    // Covers the whole screen and takes every touch while the scene changes.
    Image* dim = UiFactory::CreateImage("Dim", root->transform(), Color{0.02f, 0.03f, 0.06f, 0.88f});
    static_cast<RectTransform*>(dim->transform())->StretchToParent();
    dim->raycastTarget = true;

    RectTransform* spinner = UiFactory::CreateRect("Spinner", root->transform(), {240, 240}, {0, 90});
    constexpr int kDots = 12;
    constexpr float kRadius = 96.0f;
    for (int i = 0; i < kDots; ++i) {
        // The 12 dots sit 30 degrees apart, counter-clockwise, and grow fainter: alpha is 1.0 for
        // dot 0, 0.575 for dot 6 (0.15 + 0.85 * 0.5) and about 0.22 for dot 11. As the spinner
        // turns clockwise, dot 0 leads and the rest trail.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kDots;
        const float fade = 1.0f - static_cast<float>(i) / kDots;
        Image* dot = UiFactory::CreateImage("Dot", spinner, Color{0.95f, 0.78f, 0.35f, 0.15f + 0.85f * fade}, {28, 28},
                                            {kRadius * std::cos(angle), kRadius * std::sin(angle)});
        dot->raycastTarget = false;
    }

    Text* label = UiFactory::CreateText("Text_Loading", root->transform(), "", 56, {960, 120}, {0, -110});
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color{0.93f, 0.94f, 0.97f, 1.0f};
    label->raycastTarget = false;
    auto* font = label->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
    font->translationKey = DefaultTextKey;

    // The player is added before the popup, so ResolveAnimator finds it on the root even if Awake
    // runs before the fields below are set.
    auto* player = root->AddComponent<AnimationPlayer>();
    player->SetController(LoadingController());
    player->SetUnscaledTime(true);  // the overlay keeps its pace while the game is paused

    auto* popup = root->AddComponent<LoadingPopup>();
    popup->loadingText = font;
    popup->_animator = player;
    popup->_canvasGroup = group;
    popup->_spinner = spinner;
    return root;
}

}  // namespace DRUV_UI
