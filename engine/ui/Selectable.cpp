/*
 * Tracks pointer state for a control and shows it as a tint on its target graphic. The event
 * handlers change a flag and then call ApplyState, which works out the current state again and
 * picks its color, so no state is stored beyond the flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    Canvas::InstallSystems();
    // A graphic assigned beforehand is kept; otherwise the object's own is used.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableOf(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order decides when several flags hold: disabled hides a press, and a press hides the
    // pointer being inside.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    // Other transitions leave the graphic's tint untouched.
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color tint = normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Highlighted: tint = highlightedColor; break;
        case SelectionState::Pressed: tint = pressedColor; break;
        case SelectionState::Selected: tint = selectedColor; break;
        case SelectionState::Disabled: tint = disabledColor; break;
        default: break;
    }
    g->SetTint(tint);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Only the press is refused while not interactable; release clears the flag regardless, so it
    // can't stay stuck.
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}
void Selectable::OnSelect(PointerEventData&) {
    selected_ = false;  // presses select; the look stays normal, as on touch screens
    ApplyState();
}
void Selectable::OnDeselect(PointerEventData&) {
    selected_ = false;
    ApplyState();
}
void Selectable::OnDisable() {
    // Forgets the pointer, so the control doesn't come back pressed or highlighted when enabled
    // again.
    pointerDown_ = pointerInside_ = selected_ = false;
    ApplyState();
}

}  // namespace engine
