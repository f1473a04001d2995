/*
 * Pushes a unit's HP, cooldowns and statuses into its widgets, whatever kind of unit it is.
 * Derived bridges store the unit and answer for it through virtual hooks, while the loadout,
 * tracker and status key live here. Missing widgets are skipped, and bars with nothing to show are
 * reset. A derived Bind has to set these fields before it calls RefreshView.
 */
#include "game/battle/bridges/InGameUnitRuntimeBridgeBase.h"

#include <span>

#include "engine/core/GameObject.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"

namespace Game::InGame::Battle {

void InGameUnitRuntimeBridgeBase::SetOwnerObject(engine::GameObject* owner) { _owner = owner; }

void InGameUnitRuntimeBridgeBase::RefreshView() {
    RefreshDebugView();
    RefreshUnitHpBar();
    RefreshUnitCooldownBar();
    SyncSkillCooldownBars(_skillLoadout);
    RefreshStatusEffectPanel();
}

void InGameUnitRuntimeBridgeBase::RefreshUnitHpBar() {
    IUnitHpBarView* bar = _widgets.HpBar;
    if (!bar) return;
    // A maximum of zero or less never reaches UpdateHp. A dead unit that is still bound keeps its
    // bar, since life state isn't tested here.
    if (!HasUnit() || UnitMaxHp() <= 0.0f) {
        bar->ResetBar();
        return;
    }
    bar->SetVisible(true);
    bar->UpdateHp(UnitCurrentHp(), UnitMaxHp());
}

void InGameUnitRuntimeBridgeBase::RefreshUnitCooldownBar() {
    // A living unit's bar is driven every frame by the battle loop.
    if (_widgets.CooldownBar && (!HasUnit() || !IsUnitAlive())) _widgets.CooldownBar->ResetBar();
}

void InGameUnitRuntimeBridgeBase::UpdateAttackCooldownProgress01(float chargeProgress01) {
    IUnitCooldownBarView* bar = _widgets.CooldownBar;
    if (!bar) return;
    if (HasUnit() && IsUnitAlive()) {
        bar->SetVisible(true);
        bar->UpdateProgress01(chargeProgress01);
    } else {
        bar->ResetBar();
    }
}

void InGameUnitRuntimeBridgeBase::SyncSkillCooldownBars(const ISkillCooldownBarSource* loadout) {
    // The accepted loadout is stored, so later RefreshView calls reuse it; passing null clears it.
    _skillLoadout = AcceptSkillLoadout(loadout);
    for (int slot = 1; slot <= MaxSkillCooldownBarSlotCount; ++slot) {
        // Slots count from 1 and the array from 0: slot 3 uses SkillCooldownBars[2].
        IUnitCooldownBarView* bar = _widgets.SkillCooldownBars[slot - 1];
        if (!bar) continue;
        if (HasUnit() && IsUnitAlive() && _skillLoadout && _skillLoadout->HasDefinedSkill(slot)) {
            bar->SetVisible(true);
            bar->UpdateProgress01(_skillLoadout->GetUiCooldownFill01(slot));
        } else {
            bar->ResetBar();
        }
    }
}

void InGameUnitRuntimeBridgeBase::RefreshStatusEffectPanel() {
    IUnitStatusEffectPanelView* panel = _widgets.StatusEffectPanel;
    if (!panel) return;
    if (!_statusTracker || !_statusUnitKey.NamesUnit()) {
        panel->Clear();
        return;
    }
    const int count = _statusTracker->CopyActiveStatuses(_statusUnitKey, _statusBuffer);
    // Only the first count entries belong to this refresh. The span points into _statusBuffer,
    // which the next refresh overwrites, so a panel must copy what it wants to keep.
    panel->Show(std::span<const Hero::Skill::HeroSkillStatusInstance>(_statusBuffer.data(), static_cast<size_t>(count)));
}

IUnitCooldownBarView* InGameUnitRuntimeBridgeBase::GetSkillCooldownBarView(int slot) const {
    return slot >= 1 && slot <= MaxSkillCooldownBarSlotCount ? _widgets.SkillCooldownBars[slot - 1] : nullptr;
}

// Unbinds the unit but keeps the widgets and owner, so the bridge can be bound again.
void InGameUnitRuntimeBridgeBase::ResetBinding() {
    EnsureDebugView();
    ClearUnit();
    _skillLoadout = nullptr;
    _statusTracker = nullptr;
    _statusUnitKey = {};
    ClearDebugView();
    if (_widgets.StatusEffectPanel) _widgets.StatusEffectPanel->Clear();
    if (_widgets.HpBar) _widgets.HpBar->ResetBar();
    if (_widgets.CooldownBar) _widgets.CooldownBar->ResetBar();
    ResetSkillCooldownBars();
}

void InGameUnitRuntimeBridgeBase::ResetSkillCooldownBars() {
    for (IUnitCooldownBarView* bar : _widgets.SkillCooldownBars) {
        if (bar) bar->ResetBar();
    }
}

void InGameUnitRuntimeBridgeBase::ClearStatusEffectPresentation() {
    // Without dropping the tracker and key, the next RefreshView would show the statuses again.
    _statusTracker = nullptr;
    _statusUnitKey = {};
    if (_widgets.StatusEffectPanel) _widgets.StatusEffectPanel->Clear();
}

}  // namespace Game::InGame::Battle
