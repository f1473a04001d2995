#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
struct AnimationState;
class AnimationController;
class AnimationPlayer;
class GameObject;
class SpriteRenderer;
class Transform;
}

namespace Game::InGame::Battle {

// The unit templates of the battle: "Prefabs/03_Units/{id}" for every hero (and the hero-side
// summon) and "Prefabs/05_Monsters/{id}" for every monster. Each carries its unit root, the
// unit view with its animation states, the drawn "Sprite" child and the widgets above it.
class BattleUnitTemplates {
public:
    static constexpr float SpawnSeconds = 0.35f;
    static constexpr float IdleSeconds = 1.2f;
    static constexpr float MoveSeconds = 0.4f;
    static constexpr float AttackSeconds = 0.3f;
    static constexpr float DamageSeconds = 0.25f;
    static constexpr float SkillSeconds = 0.5f;

    // Registers every template once (later calls do nothing).
    static void RegisterAll();
    static engine::GameObject* BuildHero(const std::string& heroStringId, engine::Transform* parent);
    static engine::GameObject* BuildMonster(const std::string& monsterStringId, engine::Transform* parent);
    // The states shared by every unit; the die state lasts the field's die-animation time and
    // ends with the view's die event.
    static std::shared_ptr<const engine::AnimationController> UnitController();
};

// Poses the "Sprite" child from the state its player shows: a breathing idle, a bobbing walk,
// a lunge, a red flinch, a skill pulse, a fall on death and a pop-in on spawn.
class UnitPoseAnimator : public engine::Component {
public:
    engine::Ref<engine::AnimationPlayer> _player;
    engine::Ref<engine::Transform> _sprite;
    engine::Ref<engine::SpriteRenderer> _renderer;
    float _baseScale = 1.0f;
    float _facing = 1.0f;  // +1 faces right, -1 left

    void LateUpdate() override;

private:
    // Which of the poses a state's name asks for.
    enum class PoseKind : uint8_t { Neutral, Idle, Move, Attack, Damage, Skill, Die, Spawn };
    static PoseKind KindOf(std::string_view stateName);
    // The last pose worked out and what it was worked out from. The state is known by its entry
    // and name hash, so a frame compares no names.
    struct Pose {
        bool valid = false;
        const engine::AnimationState* state = nullptr;
        int stateHash = 0;
        PoseKind kind = PoseKind::Neutral;
        float normalizedTime = 0.0f, facing = 0.0f, baseScale = 0.0f;
        float x = 0.0f, y = 0.0f, rotation = 0.0f, sx = 1.0f, sy = 1.0f;
        engine::Color tint = engine::Color::White();
    };
    void ComputePose(float normalizedTime);
    Pose _pose;
};

}  // namespace Game::InGame::Battle
