/*
 * Turns pointer events into a click, a hold action, sounds and animation triggers. A press clears
 * _hasTriggered and may start the hold timer; the timer or the release runs the hold action and
 * sets the flag, and the click handler then stays silent. Awake fetches the components that the
 * setters use, and missing ones are skipped.
 */
#include "game/uikit/UIButton.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/UiSfx.h"

namespace DRUV_UI {

const int UIButton::AnimTriggerNormal = engine::AnimationPlayer::StringToHash("Normal");
const int UIButton::AnimTriggerPressed = engine::AnimationPlayer::StringToHash("Pressed");
const int UIButton::AnimTriggerSelected = engine::AnimationPlayer::StringToHash("Selected");
const int UIButton::AnimTriggerDisabled = engine::AnimationPlayer::StringToHash("Disabled");

void UIButton::Awake() {
    _button = GetComponent<engine::Button>();
    _animator = GetComponent<engine::AnimationPlayer>();
    _grayScaleUI = GetComponent<GrayScaleUI>();
    // Comes after the lookups because it uses the button and the animator. It also applies a
    // SetInteractable call made before Awake, which had only the field to change.
    UpdateInteractable(interactable);
}

// Keeps a pending hold from firing on a disabled button.
void UIButton::OnDisable() { StopHoldTimer(); }

void UIButton::SetText(const std::string& text) {
    if (auto* label = textButton.get()) label->SetDisplayText(text);
}

void UIButton::SetLocalizedText(const std::string& key) {
    if (auto* label = textButton.get()) label->SetText(key);
}

void UIButton::SetRedDot(bool on) {
    if (engine::GameObject* go = objRedDot.get()) go->SetActive(on);
}

void UIButton::SetCover(bool on) {
    if (engine::GameObject* go = buttonCover.get()) go->SetActive(on);
}

void UIButton::SetSelected(bool on) {
    if (engine::GameObject* go = buttonSelected.get()) go->SetActive(on);
}

void UIButton::SetGrayScale(bool on) {
    if (GrayScaleUI* gray = _grayScaleUI.get()) gray->Set(on);
}

void UIButton::SetInteractable(bool on) {
    interactable = on;
    UpdateInteractable(on);
}

void UIButton::SetDisabled(bool disabled) {
    SetInteractable(!disabled);
    SetGrayScale(disabled);
}

// Looks gray but still takes clicks, unlike SetDisabled.
void UIButton::SetGrayScaleOnly(bool gray) {
    SetInteractable(true);
    SetGrayScale(gray);
}

void UIButton::SetAnimatorTrigger(const std::string& name) {
    if (engine::AnimationPlayer* a = _animator.get()) a->SetTrigger(name);
}

void UIButton::UpdateInteractable(bool on) {
    if (engine::Button* b = _button.get()) b->SetInteractable(on);
    FireTrigger(on ? AnimTriggerNormal : AnimTriggerDisabled);
}

void UIButton::FireTrigger(int triggerHash) const {
    if (engine::AnimationPlayer* a = _animator.get()) a->SetTrigger(triggerHash);
}

void UIButton::OnPointerDown(engine::PointerEventData&) {
    if (!interactable) return;
    // Remembered until the release, which then fires Selected instead of Normal.
    if (selectOnRelease) forceSelectedOnPointerUp = true;
    _hasTriggered = false;
    _pointerPressed = true;
    PlayClickSound();
    FireTrigger(AnimTriggerPressed);
    if (holdDuration > 0.0f) {
        StopHoldTimer();
        _holdRoutine = StartCoroutine(HoldRoutine());
    }
}

engine::Routine UIButton::HoldRoutine() {
    // Real time, so a hold also completes while the game's time scale is 0.
    co_await engine::WaitForSecondsRealtime(holdDuration);
    // Cleared before the action runs, so a StopHoldTimer call from inside it doesn't stop the
    // coroutine it is running in.
    _holdRoutine = {};
    if (_pointerPressed && !_hasTriggered) RunHold();
}

void UIButton::RunHold() {
    // Set even when onHold is empty, so the click is suppressed in that case too.
    _hasTriggered = true;
    if (onHold) {
        const auto action = onHold;  // the action may replace onHold
        action();
    }
}

void UIButton::StopHoldTimer() {
    if (_holdRoutine.IsRunning()) _holdRoutine.Stop();
    _holdRoutine = {};
}

void UIButton::OnPointerUp(engine::PointerEventData&) {
    if (!interactable) return;
    _pointerPressed = false;
    StopHoldTimer();
    // Releasing early runs the hold action at once: with a duration of 0.5 s, letting go at 0.2 s
    // runs it then. If the timer already ran it, the flag prevents a second run.
    if (holdDuration > 0.0f && !_hasTriggered) RunHold();
    FireTrigger(forceSelectedOnPointerUp ? AnimTriggerSelected : AnimTriggerNormal);
    forceSelectedOnPointerUp = false;
}

void UIButton::OnPointerClick(engine::PointerEventData&) {
    if (!interactable || _hasTriggered) return;
    if (_clickRepeatGuardSeconds > 0.0f) {
        const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
        // An ignored click doesn't extend the guard: at 0.3 s, clicks at 10.0, 10.2 and 10.4
        // invoke the first and the last.
        if (now - _lastOnClickInvokeUnscaledTime < _clickRepeatGuardSeconds) return;
        _lastOnClickInvokeUnscaledTime = now;
    }
    onClick.Invoke();
}

void UIButton::OnSelect(engine::PointerEventData&) { FireTrigger(AnimTriggerSelected); }

void UIButton::OnDeselect(engine::PointerEventData&) { FireTrigger(AnimTriggerNormal); }

void UIButton::PlayClickSound() const {
    if (_muteClickSound || !clickSound) return;
    UiSfx::PlayUi(clickSound);
}

}  // namespace DRUV_UI
