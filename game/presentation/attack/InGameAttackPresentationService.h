#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "game/battle/services/BattleAttackPresentationRules.h"
#include "game/presentation/attack/InGameProjectileView.h"
#include "game/presentation/attack/InGameSkillPresentationService.h"

namespace Game::InGame::AttackPresentation {

using Battle::AttackPresentationType;

// How a basic attack is shown: its type (the battle's own rule), the melee strike point, the
// projectile templates of heroes, monsters and monster skills (one cache for all three, keyed by
// the trimmed table text), and launches from the object pool's projectile queues.
class InGameAttackPresentationService {
public:
    static constexpr float HeroMeleeTargetOffsetX = -0.8f;
    static constexpr float MonsterMeleeTargetOffsetX = 0.8f;

    static engine::Vector3 GetHeroMeleeStrikePosition(engine::Vector3 attackerWorldPosition, engine::Vector3 targetWorldPosition);
    static engine::Vector3 GetMonsterMeleeStrikePosition(engine::Vector3 attackerWorldPosition, engine::Vector3 targetWorldPosition);

    static AttackPresentationType GetHeroAttackPresentationType(std::string_view heroStringId);
    static AttackPresentationType GetMonsterAttackPresentationType(std::string_view monsterStringId);
    // Melee without a row, else Projectile exactly when the row has a projectile path.
    static AttackPresentationType GetMonsterSkillAttackPresentationType(std::string_view monsterSkillStringId);

    static bool TryGetHeroProjectileTemplate(std::string_view heroStringId, const engine::Template** tmpl);
    static bool TryGetMonsterProjectileTemplate(std::string_view monsterStringId, const engine::Template** tmpl);
    static bool TryGetMonsterSkillProjectileTemplate(std::string_view monsterSkillStringId, const engine::Template** tmpl);

    static bool TryLaunchProjectile(const engine::Template* tmpl, engine::Vector3 startWorldPosition, engine::Vector3 targetWorldPosition,
                                    InGameProjectileView** view, std::function<void()> onArrived,
                                    const ProjectileLaunchOptions& options = ProjectileLaunchOptions::Default());

    static bool TryLoadProjectileTemplate(std::string_view pathOrName, std::string_view defaultPathFormat, const engine::Template** tmpl);
    static bool TryLoadMonsterSkillProjectileTemplate(std::string_view pathOrName, const engine::Template** tmpl);

private:
    static const engine::Template* TryLoadProjectileTemplateFromFormat(const std::string& resourceName, std::string_view pathFormat);
    static Hero::Skill::SkillTemplateCache s_projectileTemplateCache;
};

}  // namespace Game::InGame::AttackPresentation
