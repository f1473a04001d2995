#pragma once
#include "game/battle/bridges/InGameUnitRuntimeBridgeBase.h"
#include "game/battle/debug/InGameHeroRuntimeDebugView.h"

namespace Game::InGame::Battle {
class BattleUnitInstance;
class IBattlePresentationObserver;
}

namespace Game::InGame::Hero {

class RuntimeHero;

// Binds a party hero or a hero-side summon to its unit's widgets.
class InGameHeroRuntimeBridge final : public Battle::InGameUnitRuntimeBridgeBase {
public:
    RuntimeHero* GetRuntimeHero() const { return _runtimeHero; }
    bool HasBinding() const { return _runtimeHero != nullptr; }

    // The unit this bridge sits on and where its animations are reported (for the alive state).
    void SetUnitPresentation(Battle::BattleUnitInstance* unit, Battle::IBattlePresentationObserver* observer) {
        _unit = unit;
        _observer = observer;
    }

    // Two-argument form: a summon's loadout is cleared and a party hero keeps the one it had.
    void Bind(RuntimeHero* hero, const Skill::HeroSkillStatusEffectTracker* tracker);
    // The given loadout for a party hero, none for a summon.
    void Bind(RuntimeHero* hero, const Skill::HeroSkillStatusEffectTracker* tracker, const Battle::ISkillCooldownBarSource* loadout);

    static Skill::HeroSkillStatusUnitKey ResolveStatusUnitKey(const RuntimeHero* hero);
    // A revived hero whose view shows it dead stands up again; a dead hero whose view does not
    // show it dead plays the die animation.
    void SyncCombatPresentation();
    void ClearCombatCooldownPresentation();

protected:
    bool HasUnit() const override { return _runtimeHero != nullptr; }
    bool IsUnitAlive() const override;
    float UnitCurrentHp() const override;
    float UnitMaxHp() const override;
    void ClearUnit() override { _runtimeHero = nullptr; }
    void EnsureDebugView() override;
    void RefreshDebugView() override;
    void ClearDebugView() override;
    const Battle::ISkillCooldownBarSource* AcceptSkillLoadout(const Battle::ISkillCooldownBarSource* loadout) const override;

private:
    void FinishBinding(RuntimeHero* hero, const Skill::HeroSkillStatusEffectTracker* tracker);

    RuntimeHero* _runtimeHero = nullptr;
    engine::Ref<InGameHeroRuntimeDebugView> _debugView;
    Battle::BattleUnitInstance* _unit = nullptr;
    Battle::IBattlePresentationObserver* _observer = nullptr;
};

}  // namespace Game::InGame::Hero
