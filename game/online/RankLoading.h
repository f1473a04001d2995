#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
class AudioClip;
}  // namespace engine

namespace DRUV::Ranking {

// The ranking's loading overlay; its "Hide" animation ends with OnHideAnimationComplete.
class RankLoading : public engine::Component {
public:
    engine::Ref<engine::AnimationPlayer> animator;
    std::shared_ptr<engine::AudioClip> hideSound;
    engine::Event<> OnHideComplete;

    void Awake() override;
    void Hide();
    void OnHideAnimationComplete() { OnHideComplete.Invoke(); }

private:
    int _eventHandler = 0;
};

}  // namespace DRUV::Ranking
