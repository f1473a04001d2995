#include "game/uikit/UiStateMotion.h"

#include <algorithm>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/World.h"

namespace DRUV_UI {

namespace {

std::vector<engine::Ref<UiStateMotion>>& Active() {
    static std::vector<engine::Ref<UiStateMotion>> list;
    return list;
}

void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::World::AddFrameHook(engine::FramePhase::PreRender, [] {
        const std::vector<engine::Ref<UiStateMotion>> snapshot = Active();
        for (const auto& ref : snapshot)
            if (const UiStateMotion* m = ref.get(); m && m->isActiveAndEnabled()) m->Apply();
    });
    engine::World::AddResetHook([] { Active().clear(); });
}

}  // namespace

void UiStateMotion::Apply() const {
    const engine::AnimationPlayer* p = player.get();
    if (!p) return;
    const engine::AnimationStateInfo info = p->GetCurrentStateInfo();
    const auto it = poses_.find(info.name);
    if (it == poses_.end() || !it->second) return;
    const float progress = info.loop ? info.normalizedTime - static_cast<float>(static_cast<int>(info.normalizedTime))
                                     : std::clamp(info.normalizedTime, 0.0f, 1.0f);
    it->second(progress);
}

void UiStateMotion::OnEnable() {
    EnsureHooked();
    auto& list = Active();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
    Apply();
}

void UiStateMotion::OnDisable() {
    std::erase_if(Active(), [this](const engine::Ref<UiStateMotion>& m) { return !m || m.get() == this; });
}

}  // namespace DRUV_UI
