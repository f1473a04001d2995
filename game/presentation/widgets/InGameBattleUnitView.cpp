/*
 * Plays a unit's named animation states and reports the end of its death once. The Play methods go
 * through PlayAnimation, and once PlayDie has set _isDead they are ignored until
 * ResetPresentation. The end of the death can arrive from the player's event or from a polling
 * coroutine; both lead to NotifyDieAnimationCompleted, where _dieCompletionNotified lets only the
 * first one through. A unit that is to be used again after dying needs ResetPresentation before
 * its next Play call.
 */
#include "game/presentation/widgets/InGameBattleUnitView.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "game/presentation/attack/InGameSkillPresentationService.h"
#include "game/uikit/SpriteSequenceTypes.h"

namespace Game::InGame::Battle {

void InGameBattleUnitView::Awake() {
    ResolveStatePlayer();
    if (engine::AnimationPlayer* player = _statePlayer.get()) {
        player->AddEventHandler("HandleDieAnimationEvent", this, [this](const engine::AnimationEvent&) { HandleDieAnimationEvent(); });
    }
}

void InGameBattleUnitView::ResolveStatePlayer() {
    if (!_statePlayer) _statePlayer = GetComponent<engine::AnimationPlayer>();
}

// A disabled unit stops polling, but _isDead and the notified flag stay as they are until
// ResetPresentation.
void InGameBattleUnitView::OnDisable() { StopDieFallback(); }

bool InGameBattleUnitView::TryPlayMeleeImpactVfx() {
    if (!_useMeleeImpactVfxOnHit || !_meleeImpactVfxTemplate) return false;
    return Hero::Skill::InGameSkillPresentationService::TryPlayMonsterImpactVfx(transform()->position(), _meleeImpactVfxTemplate, "");
}

// Returns true only when the state was handed to the player. A refused request leaves
// _currentAnimationName alone, so the same name can be asked for again once the objects are
// active.
bool InGameBattleUnitView::PlayAnimation(const std::string& name, bool restart) {
    ResolveStatePlayer();
    engine::AnimationPlayer* player = _statePlayer.get();
    if (!player || engine::StringUtil::IsNullOrWhiteSpace(name)) return false;
    if (!isActiveAndEnabled() || !gameObject()->activeInHierarchy()) return false;
    if (!player->isActiveAndEnabled() || !player->gameObject()->activeInHierarchy()) return false;
    // The name compared is the last one requested, not the state the player shows now.
    if (!restart && name == _currentAnimationName) return false;
    player->Play(name, _animationLayerIndex, 0.0f);
    _currentAnimationName = name;
    return true;
}

void InGameBattleUnitView::PlaySpawn() {
    if (_isDead) return;
    // Without a spawn state the unit starts in idle.
    PlayAnimation(engine::StringUtil::IsNullOrWhiteSpace(_spawnStateName) ? _idleStateName : _spawnStateName, true);
}

void InGameBattleUnitView::PlayIdle() {
    // Without restart, calling this every frame does not set the idle back to its beginning; move
    // works the same way.
    if (!_isDead) PlayAnimation(_idleStateName, false);
}

void InGameBattleUnitView::PlayMove() {
    if (!_isDead) PlayAnimation(_moveStateName, false);
}

void InGameBattleUnitView::PlayAttack() {
    // Restarts, so a second attack in a row plays again from its start; damage and skill do the
    // same.
    if (!_isDead) PlayAnimation(_attackStateName, true);
}

void InGameBattleUnitView::PlayDamage() {
    if (!_isDead) PlayAnimation(_damageStateName, true);
}

void InGameBattleUnitView::PlaySkill(int skillIndex1Based) {
    if (_isDead) return;
    const std::string state = DRUV_Animation::SpriteSequenceSkillSlots::GetSharedAnimatorStateName(skillIndex1Based);
    if (state.empty()) {
        engine::Log::Warning(engine::Format("[InGameBattleUnitView] Invalid skill index {0}.", skillIndex1Based));
        return;
    }
    PlayAnimation(state, true);
}

void InGameBattleUnitView::PlayDie() {
    if (_isDead) return;
    // Set before the die state is played, so later Play calls cannot replace it. PlayAnimation
    // itself does not test the flag, which lets the die state through.
    _isDead = true;
    _dieCompletionNotified = false;
    PlayAnimation(_dieStateName, true);
    StopDieFallback();
    // The polling starts only on an active object.
    if (gameObject()->activeInHierarchy()) _dieCompletionFallbackRoutine = StartCoroutine(DieCompletionFallbackRoutine());
}

void InGameBattleUnitView::StopDieFallback() {
    _dieCompletionFallbackRoutine.Stop();
    _dieCompletionFallbackRoutine = {};
}

bool InGameBattleUnitView::IsDieAnimationComplete() const {
    const engine::AnimationPlayer* player = _statePlayer.get();
    // With no player or no die state there is nothing to wait for, so the death counts as
    // finished.
    if (!player || engine::StringUtil::IsNullOrWhiteSpace(_dieStateName)) return true;
    const engine::AnimationStateInfo info = player->GetCurrentStateInfo(_animationLayerIndex);
    // The name is tested as well because another state, such as an idle on its third loop, can
    // also have a normalized time above 1.
    return info.IsName(_dieStateName) && info.normalizedTime >= 1.0f;
}

engine::Routine InGameBattleUnitView::DieCompletionFallbackRoutine() {
    // The first check comes a frame later, so even a unit without a player reports after PlayDie
    // has returned.
    co_await engine::NextFrame();
    float elapsed = 0.0f;
    while (true) {
        if (!_isDead || _dieCompletionNotified) break;
        if (IsDieAnimationComplete()) {
            NotifyDieAnimationCompleted(true);
            break;
        }
        // Adds the nominal interval, not measured time: 3.0 / 0.05 gives about 60 polls before the
        // death is reported anyway.
        elapsed += DieCompletionPollIntervalSeconds;
        co_await engine::WaitForSeconds(DieCompletionPollIntervalSeconds);
        if (!(elapsed < DieCompletionMaxWaitSeconds)) {
            // Tested again because a reset or the die event may have come during the wait.
            if (_isDead && !_dieCompletionNotified) NotifyDieAnimationCompleted(true);
            break;
        }
    }
    _dieCompletionFallbackRoutine = {};
}

void InGameBattleUnitView::NotifyDieAnimationCompleted(bool fromFallback) {
    if (_dieCompletionNotified) return;
    // Set before the listeners run, so a listener that leads back here cannot cause a second
    // report.
    _dieCompletionNotified = true;
    // The fallback that reports ends by itself; any other report stops it.
    if (fromFallback) _dieCompletionFallbackRoutine = {};
    else StopDieFallback();
    OnDieAnimationEventTriggered.Invoke(this);
}

void InGameBattleUnitView::ResetPresentation() {
    ResolveStatePlayer();
    StopDieFallback();
    // With the old name kept, a PlayIdle after an earlier idle would be refused as already
    // playing.
    _currentAnimationName.clear();
    _isDead = false;
    _dieCompletionNotified = false;
    if (engine::AnimationPlayer* player = _statePlayer.get()) {
        player->SetEnabled(true);
        if (player->gameObject()->activeInHierarchy()) {
            player->Rebind();
            player->Update(0.0f);
        }
    }
}

}  // namespace Game::InGame::Battle
