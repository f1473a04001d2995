/*
 * Declares the state and handlers that let one component turn pointer and selection events into a
 * click or a hold. Other code sets it up through the public fields and setters and listens on
 * onClick. The private part keeps what must last from one event to the next: the flags of the
 * current press, the time of the last click and the hold coroutine.
 */
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class AnimationPlayer;
class AudioClip;
class Button;
class GameObject;
}  // namespace engine

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace DRUV_UI {

class GrayScaleUI;

// The app's button. Sits beside an engine button: plays the click sound on press, drives the
// animator's looks, guards against repeated clicks on the real clock and can act on a hold.
class UIButton : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::ISelectHandler,
                 public engine::IDeselectHandler {
public:
    // These have no value in the header, so they can't serve as case labels or in other constant
    // expressions. FireTrigger takes an int of this kind, SetAnimatorTrigger a name.
    static const int AnimTriggerNormal;
    static const int AnimTriggerPressed;
    static const int AnimTriggerSelected;
    static const int AnimTriggerDisabled;

    // Assigning the field runs no code, unlike a call to SetInteractable.
    bool interactable = true;
    engine::Ref<engine::GameObject> objRedDot;
    engine::Ref<engine::GameObject> buttonCover;
    engine::Ref<engine::GameObject> buttonSelected;
    engine::Ref<DRUV_table::Localization::BaseTextFont> textButton;
    // Separate from the engine button's own onClick: UIPopupBase listens to that one on its close
    // buttons, UI_TutorialPopup to this one.
    engine::Event<> onClick;
    std::shared_ptr<engine::AudioClip> clickSound;
    float holdDuration = 0.0f;
    // Calling an empty std::function throws, so test it before the call.
    std::function<void()> onHold;
    float _clickRepeatGuardSeconds = 0.1f;
    bool selectOnRelease = false;
    bool forceSelectedOnPointerUp = false;
    bool _muteClickSound = false;

    void SetText(const std::string& text);
    void SetLocalizedText(const std::string& key);
    void SetRedDot(bool on);
    void SetCover(bool on);
    void SetSelected(bool on);
    void SetGrayScale(bool on);
    void SetInteractable(bool on);
    void SetDisabled(bool disabled);
    // UI_TutorialPopup uses this on its skip button, which acts on every page, and SetDisabled on
    // previous and next.
    void SetGrayScaleOnly(bool gray);
    void SetClickSoundMuted(bool muted) { _muteClickSound = muted; }
    void SetForceSelectedOnPointerUp(bool on) { forceSelectedOnPointerUp = on; }
    // Neither the click nor the hold action of the current press will run.
    void SuppressClickForCurrentPointerGesture() { _hasTriggered = true; }
    void SetAnimatorTrigger(const std::string& name);

    bool IsPointerPressed() const { return _pointerPressed; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSelect(engine::PointerEventData& eventData) override;
    void OnDeselect(engine::PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;

private:
    void UpdateInteractable(bool on);
    void FireTrigger(int triggerHash) const;
    void PlayClickSound() const;
    void StopHoldTimer();
    void RunHold();
    engine::Routine HoldRoutine();

    // Belongs to one press, not to the button: SuppressClickForCurrentPointerGesture sets it from
    // outside.
    bool _hasTriggered = false;
    bool _pointerPressed = false;
    // Minus infinity makes the time since the last click infinite, so the first click passes the
    // guard. Starting from 0, a click at 0.05 s would fall inside a 0.1 s guard.
    float _lastOnClickInvokeUnscaledTime = -std::numeric_limits<float>::infinity();
    engine::Coroutine _holdRoutine;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::AnimationPlayer> _animator;
    engine::Ref<GrayScaleUI> _grayScaleUI;
};

}  // namespace DRUV_UI
