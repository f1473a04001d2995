#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}

namespace Game::InGame::AttackPresentation {

// The generated projectile and effect templates of the battle, registered under their table
// names: hero projectiles in "Prefabs/03_Units/00_Projectile/", monster projectiles in
// "Prefabs/05_Monsters/00_Projectile/", hero skill effects in "Prefabs/03_Units/00_Skill/",
// monster skill, hit and melee impact effects in "Prefabs/05_Monsters/00_Skill/". Each gets its
// own colour and shape from its name so that effects tell apart at phone size.
class BattleEffectTemplates {
public:
    static constexpr std::string_view MeleeImpactTemplateName = "FX_MeleeImpact";
    static constexpr float ProjectileHitLifetimeSeconds = 0.35f;
    static constexpr float MeleeImpactLifetimeSeconds = 0.3f;
    static constexpr float SkillLifetimeSeconds = 0.8f;

    // Registers every template once (later calls do nothing).
    static void RegisterAll();
    static std::string HitTemplateName(std::string_view projectileName) { return "FX_Hit_" + std::string(projectileName); }

    static engine::GameObject* BuildProjectile(const std::string& name, bool monsterSide, engine::Transform* parent);
    static engine::GameObject* BuildHit(const std::string& projectileName, engine::Transform* parent);
    static engine::GameObject* BuildMeleeImpact(engine::Transform* parent);
    static engine::GameObject* BuildSkill(const std::string& name, engine::Transform* parent);
};

}  // namespace Game::InGame::AttackPresentation
