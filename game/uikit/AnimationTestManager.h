/*
 * Describes which button plays which clip or facing, and which state name each non-skill clip
 * stands for; skill state names come from SpriteSequenceSkillSlots instead.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/uikit/SpriteSequenceTypes.h"

namespace engine {
class AnimationPlayer;
}
namespace DRUV_UI {
class UIButton;
}

namespace DRUV_Animation {

class SpriteSequenceDrawer;

// The numbers matter: they index the name table in KindName, and Skill01 to Skill05 must stay
// consecutive for StateNameOf to derive the slot number.
enum class AnimationTestClipKind {
    Spawn = 0, Idle = 1, Move = 2, Attack = 3, Damage = 4,
    Skill01 = 5, Skill02 = 6, Skill03 = 7, Skill04 = 8, Skill05 = 9, Die = 10
};

struct AnimationTestButtonSlot {
    engine::Ref<DRUV_UI::UIButton> button;
    AnimationTestClipKind clip = AnimationTestClipKind::Idle;
    bool forceRestart = true;
};

struct AnimationTestFacingButtonSlot {
    engine::Ref<DRUV_UI::UIButton> button;
    SpriteFacing facing = SpriteFacing::Down;
};

// Development bench: plays one unit's animation states from buttons.
class AnimationTestManager : public engine::Component {
public:
    engine::Ref<engine::AnimationPlayer> _animator;
    engine::Ref<SpriteSequenceDrawer> _drawer;
    engine::Ref<SpriteSequenceFacingModule> _facingModule;
    std::vector<AnimationTestButtonSlot> _clipButtons;
    std::vector<AnimationTestFacingButtonSlot> _facingButtons;
    engine::Ref<DRUV_UI::UIButton> _resetButton;
    bool _playOnStart = true;
    // When false, the lock is still recorded and reported by IsDieLocked, but PlayClip no longer
    // obeys it.
    bool _blockClipsAfterDeath = true;
    int _layer = 0;
    std::string _spawnState = "Spawn";
    std::string _idleState = "Idle";
    std::string _moveState = "Move";
    std::string _attackState = "Attack";
    std::string _damageState = "Damage";
    std::string _dieState = "Die";

    void PlayClip(AnimationTestClipKind clip, bool forceRestart);
    void ApplyFacing(SpriteFacing facing);
    void ResetUnit();
    std::string StateNameOf(AnimationTestClipKind clip) const;
    bool IsDieLocked() const { return _dieLock; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Keeping a Ref beside the token lets OnDestroy skip a button whose reference has become
    // empty.
    struct Listener {
        engine::Ref<DRUV_UI::UIButton> button;
        engine::Event<>::Token token;
    };
    void Listen(DRUV_UI::UIButton* button, std::function<void()> fn);
    std::vector<Listener> _listeners;
    // The state PlayClip started last, which need not be what the player shows now; a reset
    // empties it.
    std::string _currentState;
    bool _dieLock = false;
};

}  // namespace DRUV_Animation
