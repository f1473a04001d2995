/*
 * Plays the overlay's hide animation with its sound and turns the animation's end event into
 * OnHideComplete for listeners.
 */
#include "game/online/RankLoading.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/uikit/SoundManager.h"

namespace DRUV::Ranking {

void RankLoading::Awake() {
    if (!animator) animator = gameObject()->GetComponent<engine::AnimationPlayer>();
    if (auto* a = animator.get()) {
        // The handler holds a reference and tests it on arrival, so an event that comes after this
        // component is gone does nothing.
        engine::Ref<RankLoading> self(this);
        _eventHandler = a->AddEventHandler("OnHideAnimationComplete", this, [self](const engine::AnimationEvent&) {
            if (auto* s = self.get()) s->OnHideAnimationComplete();
        });
    }
}

void RankLoading::Hide() {
    if (auto* a = animator.get()) a->Play("Hide");
    else engine::Log::Warning("[RankLoading] 애니메이터가 없습니다.");
    if (!hideSound) return;
    if (auto* sound = DRUV_System::SoundManager::FindActive())
        sound->PlaySFX(hideSound, true);
}

}  // namespace DRUV::Ranking
