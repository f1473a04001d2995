/*
 * Flips on/off switches and lets a group hold them to one at a time. State changes meet in
 * Toggle::Set, which checks the group's rule, stores the state, updates the graphic and has the
 * group switch the others off through their own Set. Callbacks come last, so those of the toggles
 * switched off run before that of the one switched on.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    for (const auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Entries whose toggle is gone are dropped in the same pass.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Walks a copy because the callbacks run inside the loop and may register or unregister
    // toggles, which would invalidate iterators into toggles_.
    const std::vector<Ref<Toggle>> snapshot = toggles_;
    for (const auto& r : snapshot) {
        Toggle* t = r.get();
        if (!t || t == on) continue;
        t->Set(false, sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifted for the duration of the loop, since otherwise the last active toggle would refuse to
    // go off.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> snapshot = toggles_;
    for (const auto& r : snapshot)
        if (Toggle* t = r.get()) t->Set(false, sendCallback);
    allowSwitchOff = old;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        // A toggle that joins while on wins over the one already on in the group.
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        // Refreshed even without a change, so a graphic assigned later can still be brought in
        // line.
        UpdateGraphic();
        return;
    }
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that forbids switching off stays on.
    if (!value && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    // Stored before the group is told: when B replaces A, A's Set(false) finds B among the active
    // toggles and may therefore go off.
    isOn_ = value;
    UpdateGraphic();
    if (value && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    // Registering twice has no effect. Disabling does not unregister, so a disabled toggle still
    // counts in its group.
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace engine
