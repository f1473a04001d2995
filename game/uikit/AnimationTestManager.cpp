/*
 * Turns button clicks into animation state changes on one unit. Awake looks up unset references
 * and subscribes the buttons, whose handlers end in PlayClip, directly or through ApplyFacing and
 * ResetUnit. PlayClip maps the clip to a state name and starts it on the player, while a lock set
 * by Die can hold back other clips until a facing change or a reset clears it.
 */
#include "game/uikit/AnimationTestManager.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "game/uikit/UIButton.h"

namespace DRUV_Animation {

namespace {
const char* KindName(AnimationTestClipKind clip) {
    static const char* names[] = {"Spawn",   "Idle",    "Move",    "Attack",  "Damage", "Skill01",
                                  "Skill02", "Skill03", "Skill04", "Skill05", "Die"};
    const int i = static_cast<int>(clip);
    // The bounds check keeps a value cast from outside the enum from reading past the table: 10
    // gives "Die", 11 gives "Unknown".
    return i >= 0 && i <= 10 ? names[i] : "Unknown";
}
}  // namespace

void AnimationTestManager::Awake() {
    if (!_animator) _animator = GetComponentInChildren<engine::AnimationPlayer>(true);
    if (!_drawer) _drawer = GetComponentInChildren<SpriteSequenceDrawer>(true);
    if (!_facingModule) _facingModule = GetComponentInChildren<SpriteSequenceFacingModule>(true);
    for (const auto& slot : _clipButtons) {
        // Copied out so the handler captures plain values and does not refer to the loop's slot
        // after Awake returns.
        const AnimationTestClipKind clip = slot.clip;
        const bool force = slot.forceRestart;
        Listen(slot.button.get(), [this, clip, force] { PlayClip(clip, force); });
    }
    for (const auto& slot : _facingButtons) {
        const SpriteFacing facing = slot.facing;
        Listen(slot.button.get(), [this, facing] { ApplyFacing(facing); });
    }
    Listen(_resetButton.get(), [this] { ResetUnit(); });
}

void AnimationTestManager::Listen(DRUV_UI::UIButton* button, std::function<void()> fn) {
    if (!button) return;
    // The token is stored beside its button because OnDestroy needs both to unsubscribe.
    _listeners.push_back({button, button->onClick.Add(this, std::move(fn))});
}

void AnimationTestManager::OnDestroy() {
    for (auto& l : _listeners)
        if (DRUV_UI::UIButton* b = l.button.get()) b->onClick.Remove(l.token);
    _listeners.clear();
}

void AnimationTestManager::Start() {
    if (_playOnStart) PlayClip(AnimationTestClipKind::Idle, true);
}

std::string AnimationTestManager::StateNameOf(AnimationTestClipKind clip) const {
    switch (clip) {
        case AnimationTestClipKind::Spawn: return _spawnState;
        case AnimationTestClipKind::Idle: return _idleState;
        case AnimationTestClipKind::Move: return _moveState;
        case AnimationTestClipKind::Attack: return _attackState;
        case AnimationTestClipKind::Damage: return _damageState;
        case AnimationTestClipKind::Die: return _dieState;
        default: break;
    }
    // The skill values are consecutive, so the offset gives a one-based slot: Skill01 is 5 - 5 + 1
    // = 1, Skill05 is 9 - 5 + 1 = 5.
    const int skill = static_cast<int>(clip) - static_cast<int>(AnimationTestClipKind::Skill01) + 1;
    return SpriteSequenceSkillSlots::GetSharedAnimatorStateName(skill);
}

void AnimationTestManager::PlayClip(AnimationTestClipKind clip, bool forceRestart) {
    // Die itself passes the lock, so the death clip can be replayed.
    if (_dieLock && _blockClipsAfterDeath && clip != AnimationTestClipKind::Die) return;
    const std::string state = StateNameOf(clip);
    if (state.empty()) {
        engine::Log::Warning(engine::Format("[AnimationTestManager] State name missing for {0}.", KindName(clip)));
        return;
    }
    if (clip == AnimationTestClipKind::Die) _dieLock = true;
    engine::AnimationPlayer* player = _animator.get();
    if (!player || !player->isActiveAndEnabled()) {
        engine::Log::Warning("[AnimationTestManager] Animator is missing or inactive.");
        return;
    }
    // Without forceRestart, asking for the state that was started last changes nothing, so
    // repeated clicks don't start it over.
    if (forceRestart || state != _currentState) {
        player->Play(state, _layer, 0.0f);
        _currentState = state;
    }
}

void AnimationTestManager::ApplyFacing(SpriteFacing facing) {
    SpriteSequenceFacingModule* module = _facingModule.get();
    if (!module) {
        engine::Log::Warning("[AnimationTestManager] FacingModule is not assigned. Add SpriteSequenceFacingModule to the unit.");
        return;
    }
    module->SetFacing(facing);
    // Must be cleared before PlayClip, which could otherwise refuse Idle after a death.
    _dieLock = false;
    PlayClip(AnimationTestClipKind::Idle, true);
}

void AnimationTestManager::ResetUnit() {
    _currentState.clear();
    _dieLock = false;
    if (engine::AnimationPlayer* player = _animator.get()) {
        player->Rebind();
        player->Update(0.0f);
    }
    if (SpriteSequenceDrawer* drawer = _drawer.get()) drawer->ResetForPool();
    PlayClip(AnimationTestClipKind::Idle, true);
}

}  // namespace DRUV_Animation
