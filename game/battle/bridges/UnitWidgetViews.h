#pragma once
#include <span>

#include "game/battle/ISkillCooldownBarSource.h"
#include "game/battle/status/HeroSkillStatusInstance.h"

namespace Game::InGame::Battle {

// The unit widgets a bridge drives; the battle presentation implements them. Any may be absent.
class IUnitHpBarView {
public:
    virtual ~IUnitHpBarView() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void UpdateHp(float current, float max) = 0;
    virtual void ResetBar() = 0;
};

class IUnitCooldownBarView {
public:
    virtual ~IUnitCooldownBarView() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void UpdateProgress01(float progress01) = 0;
    virtual void ResetBar() = 0;
};

// Shows a unit's active statuses, in the status tracker's order (at most 8).
class IUnitStatusEffectPanelView {
public:
    virtual ~IUnitStatusEffectPanelView() = default;
    virtual void Show(std::span<const Hero::Skill::HeroSkillStatusInstance> statuses) = 0;
    virtual void Clear() = 0;
};

// The widgets of one unit, as its template assigns them.
struct UnitWidgetSet {
    IUnitStatusEffectPanelView* StatusEffectPanel = nullptr;
    IUnitHpBarView* HpBar = nullptr;
    IUnitCooldownBarView* CooldownBar = nullptr;
    IUnitCooldownBarView* SkillCooldownBars[3] = {nullptr, nullptr, nullptr};
};

}  // namespace Game::InGame::Battle
