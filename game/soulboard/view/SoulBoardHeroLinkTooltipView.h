/*
 * Declares a tooltip panel that builds its rows from a template and tracks whether it is shown,
 * apart from the animation that displays it.
 */
#pragma once
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/soulboard/view/SoulBoardHeroLinkTooltipEntry.h"

namespace engine {
class AnimationPlayer;
class RectTransform;
}

namespace Game::InGame::SoulBoard {

class SoulBoardHeroLinkSoulSlotView;

// The hero link tooltip: one row per link effect that reaches the hero.
class SoulBoardHeroLinkTooltipView : public engine::Component {
public:
    // These names must match the states of the assigned animation player, since they are passed to
    // it as they are.
    static constexpr const char* AnimStateIdle = "Idle";
    static constexpr const char* AnimStateShow = "Show";
    static constexpr const char* AnimStateHide = "Hide";

    engine::Ref<engine::AnimationPlayer> _animator;
    engine::Ref<engine::RectTransform> _slotContainer;
    engine::TemplateFactory _slotTemplate;

    bool IsShown() const { return _isShown; }
    // Still holds the last rows after Hide. A reference can turn empty if its row is destroyed
    // elsewhere, so check each one before use.
    const std::vector<engine::Ref<SoulBoardHeroLinkSoulSlotView>>& SpawnedSlots() const { return _spawnedSlots; }

    void Show(const std::vector<SoulBoardHeroLinkTooltipEntry>& entries);
    void Hide();
    void PlayIdle();

    void Awake() override;

private:
    void PlayState(const char* state);
    void DestroySpawnedSlots();

    std::vector<engine::Ref<SoulBoardHeroLinkSoulSlotView>> _spawnedSlots;
    bool _isShown = false;
};

}  // namespace Game::InGame::SoulBoard
