#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/IBattlePresentationObserver.h"

namespace engine {
struct Template;
}
namespace DRUV_LootFx {
struct LootSettingData;
}
namespace Game::InGame::AttackPresentation {
class InGameProjectileView;
}

namespace Game::InGame::Battle {

// The window's side of the battle's one-way observer: unit animations go to the units' views,
// damage numbers to the damage panel, projectiles fly from their templates' pools and skill and
// impact effects play at their points (never parented to a unit, so a pooled unit carries none). A forward observer (a
// trace recorder, for instance) hears every notification first.
class InGameBattlePresentation : public engine::Component, public IBattlePresentationObserver {
public:
    // The flying coins of a kill (scene wiring): one icon template and its loot style; the
    // effect flies them to the scene's coin counter. Without either, a kill shows no coins.
    const engine::Template* _monsterKillCoinLootTemplate = nullptr;
    std::shared_ptr<const DRUV_LootFx::LootSettingData> _monsterKillCoinLootSetting;

    void SetForwardObserver(IBattlePresentationObserver* observer) { _forward = observer; }

    // Damage numbers stand beside the struck unit's health label, never on a shown one (sizes in
    // pixels of the 1080 x 1920 battle layout; the damage text template uses the font size).
    static constexpr float DamageTextFontPixels = 54.0f;
    static constexpr float DamageTextGapPixels = 8.0f;
    static constexpr float HealthLabelHalfWidthPixels = 60.0f;   // the "current/max" text's box
    static constexpr float HealthLabelHalfHeightPixels = 20.0f;
    static constexpr float DamageTextAboveLabelPixels = 70.0f;   // past the status icons' row
    static constexpr float DamageTextRiseWithoutHealthBarPixels = 175.0f;
    // Where the damage panel shows the number of a hit on `unit` reported at `position`.
    static engine::Vector3 DamageTextPosition(const BattleUnitInstance* unit, engine::Vector3 position, float amount,
                                              DamageTextDisplayKind kind);

    void OnDisable() override;

    void OnDamageText(const BattleUnitInstance* unit, engine::Vector3 position, float amount, bool isCritical,
                      DamageTextDisplayKind kind) override;
    void OnUnitAnimation(const BattleUnitInstance* unit, BattleUnitAnimationState state, bool restart) override;
    void OnMeleeImpactVfx(const BattleUnitInstance* target) override;
    void OnHeroAttackSound(std::string_view heroStringId) override;
    void OnMonsterAttackSound(std::string_view monsterStringId) override;
    void OnMonsterDeathSound(std::string_view monsterStringId) override;
    void OnHeroDeathHaptic() override;
    void OnProjectileLaunched(int projectileId, BattleProjectileSide side, std::string_view templatePath, engine::Vector3 from,
                              engine::Vector3 to) override;
    void OnProjectileArrived(int projectileId, engine::Vector3 position) override;
    void OnKillCoinLoot(engine::Vector3 origin, int grantAmount, int visualCount) override;
    void OnBattleFinished(BattleEndReason reason) override;
    void OnUnitSkillAnimation(const BattleUnitInstance* unit, int skillSlotIndex1To3) override;
    void OnHeroSkillSound(std::string_view skillStringId) override;
    void OnMonsterSkillSound(std::string_view skillStringId) override;
    void OnMonsterSoulBoardSkillPresentation(const BattleUnitInstance* caster, std::string_view skillStringId, std::string_view templatePath,
                                             MonsterSoulBoardSkillPresentationKind kind, std::span<const int> impactSockets) override;
    void OnSkillVfx(std::string_view skillStringId, std::string_view templatePath, const BattleUnitInstance* unit,
                    engine::Vector3 position) override;
    void OnMonsterSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, const BattleUnitInstance* unit,
                           engine::Vector3 position) override;

    // Projectile views still in flight for the battle's projectiles.
    int FlyingProjectileCount() const;

private:
    struct Flight {
        int Id = 0;
        engine::Ref<AttackPresentation::InGameProjectileView> View;
    };
    void ReleaseAllProjectiles();

    IBattlePresentationObserver* _forward = nullptr;
    std::vector<Flight> _flights;
};

}  // namespace Game::InGame::Battle
