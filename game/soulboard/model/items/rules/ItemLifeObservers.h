#pragma once
#include <string>
#include <string_view>

#include "game/data/catalogs/item/InGameItemEffectKind.h"
#include "game/data/core/BattleLifeCycleObserverBase.h"

namespace Game::Core {
class ISoulBoardRunHost;
}

namespace Game::InGame::Items::Rules {

// The healing chalice: at wave end every living party hero gains a fixed amount of health,
// capped at its maximum (set directly: no healing multiplier, no heal display).
class HealingChaliceLifeObserver final : public Core::BattleLifeCycleObserverBase {
public:
    explicit HealingChaliceLifeObserver(Core::ISoulBoardRunHost* runHost) : _runHost(runHost) {}
    void OnWaveEnd(Core::IRuntimeBattleContext* context) override;

private:
    Core::ISoulBoardRunHost* _runHost;
};

// A stat item: at wave start each party hero's final stats get the item's bonus once.
class ItemHeroStatWaveStartObserver final : public Core::BattleLifeCycleObserverBase {
public:
    ItemHeroStatWaveStartObserver(Core::ISoulBoardRunHost* runHost, Catalogs::Item::InGameItemEffectKind effectKind)
        : _runHost(runHost), _effectKind(effectKind) {}
    void OnWaveStart(Core::IRuntimeBattleContext* context) override;
    Catalogs::Item::InGameItemEffectKind EffectKind() const { return _effectKind; }

private:
    Core::ISoulBoardRunHost* _runHost;
    Catalogs::Item::InGameItemEffectKind _effectKind;
};

// The intimidating aura: positive damage to a hero is lowered by the ratio.
class ItemIntimidatingAuraLifeObserver final : public Core::BattleLifeCycleObserverBase {
public:
    explicit ItemIntimidatingAuraLifeObserver(float reductionRatio = 0.1f) : _reductionRatio(reductionRatio) {}
    void OnHeroTakeDamage(Core::IRuntimeHeroView* hero, float& damage, Core::IRuntimeBattleContext* context) override;

private:
    float _reductionRatio;
};

// The shadow cloak: positive damage to a hero is dodged (set to 0) when a draw of the
// platform's global, unseeded random source is below the dodge chance; never the battle stream.
class ItemShadowCloakLifeObserver final : public Core::BattleLifeCycleObserverBase {
public:
    // A uniform value in [0, 1]; the default reads engine::GlobalRandom.
    using RollSource = float (*)();
    static void SetRollSource(RollSource source);  // null restores the default
    static float RollDodge();

    void OnHeroTakeDamage(Core::IRuntimeHeroView* hero, float& damage, Core::IRuntimeBattleContext* context) override;
};

// The emergency shield: the first fatal damage of a battle leaves the hero at 1 HP; a
// consumable shield then unequips itself (while the rules still notify: the walk allows it).
class EmergencyShieldLifeObserver final : public Core::BattleLifeCycleObserverBase {
public:
    EmergencyShieldLifeObserver(Core::ISoulBoardRunHost* runHost, std::string_view itemStringId, bool consumeOnTrigger)
        : _runHost(runHost), _itemStringId(itemStringId), _consumeOnTrigger(consumeOnTrigger) {}
    void OnWaveStart(Core::IRuntimeBattleContext* context) override;
    void OnHeroFatalDamage(Core::IRuntimeHeroView* hero, bool& preventDeath, Core::IRuntimeBattleContext* context) override;
    bool ConsumedThisBattle() const { return _consumedThisBattle; }

private:
    Core::ISoulBoardRunHost* _runHost;
    std::string _itemStringId;
    bool _consumeOnTrigger;
    bool _consumedThisBattle = false;
};

}  // namespace Game::InGame::Items::Rules
