#pragma once
#include <span>
#include <string_view>

#include "game/data/catalogs/special/SpecialEffectKind.h"
#include "game/data/core/BattleLifeCycleObserverBase.h"

namespace Game::InGame::Battle {

class InGameBattleLoopController;

// The hero class abilities and ability souls of the battle, as combat hooks: the battle loop
// calls them first at each combat moment, before the run's item hooks, and they apply the
// loop's class and soul effects (bleed, curse, splash, shield, revive, reflect, lifesteal, heals,
// the after-cast effects, the foresight mark, outgoing damage, the skill scale and kill coins).
class SpecialEffectBattleHooks final : public Core::BattleLifeCycleObserverBase {
public:
    explicit SpecialEffectBattleHooks(InGameBattleLoopController& loop) : _loop(loop) {}

    // Every special-effect kind these hooks act on.
    static std::span<const Catalogs::Special::SpecialEffectKind> ConsumedKinds();
    // Whether the special effect of a class ability or soul (by its source id) does something in
    // a run: a kind these hooks act on, the class summon that the skill's companion rule reads,
    // or the transfer boost that the board reads from the amplify soul's socket.
    static bool IsSpecialEffectRead(Catalogs::Special::SpecialEffectKind kind, std::string_view sourceStringId);

    void OnBattleStart(Core::IRuntimeBattleContext* context) override;
    void OnHeroOutgoingDamage(Core::IRuntimeHeroView* attacker, Core::IRuntimeMonsterView* target, float& multiplier,
                              Core::IRuntimeBattleContext* context) override;
    void OnHeroSkillDamageScale(Core::IRuntimeHeroView* caster, float& scale, Core::IRuntimeBattleContext* context) override;
    void OnMonsterDamaged(Core::IRuntimeHeroView* attacker, Core::IRuntimeMonsterView* target, float damage, Core::BattleHitKind kind,
                          Core::IRuntimeBattleContext* context) override;
    void OnKillCoinBonus(Core::IRuntimeHeroView* hero, float& bonusPercentPoints, Core::IRuntimeBattleContext* context) override;
    void OnMonsterKilled(Core::IRuntimeHeroView* killer, Core::IRuntimeMonsterView* target, float killingDamage,
                         Core::IRuntimeBattleContext* context) override;
    void OnSkillDamageDealt(Core::IRuntimeHeroView* caster, float totalDamage, Core::IRuntimeBattleContext* context) override;
    void OnSkillCast(Core::IRuntimeHeroView* caster, int skillSlotIndex1To3, float totalDamage, Core::IRuntimeBattleContext* context) override;
    void OnHeroDamaged(Core::IRuntimeHeroView* hero, float healthBefore, Core::IRuntimeBattleContext* context) override;
    void OnHeroDefeated(Core::IRuntimeHeroView* hero, bool& revived, Core::IRuntimeBattleContext* context) override;
    void OnHeroHitByMonster(Core::IRuntimeHeroView* hero, Core::IRuntimeMonsterView* attacker, float damageTaken,
                            Core::IRuntimeBattleContext* context) override;

private:
    InGameBattleLoopController& _loop;
};

}  // namespace Game::InGame::Battle
