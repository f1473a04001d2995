/*
 * Shows the link rows of a hero and plays the matching animation state. Show destroys the old
 * rows, creates one per usable entry and then plays the show state; Hide only plays an animation
 * and leaves the rows in place until the next Show with entries.
 */
#include "game/soulboard/view/SoulBoardHeroLinkTooltipView.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/soulboard/view/SoulBoardHeroLinkSoulSlotView.h"

namespace Game::InGame::SoulBoard {

void SoulBoardHeroLinkTooltipView::Awake() {
    _spawnedSlots.reserve(8);
    if (!_animator) _animator = GetComponent<engine::AnimationPlayer>();
    // Keeps the tooltip from catching pointer raycasts meant for the UI beneath it. Inactive
    // children are included.
    for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
    PlayIdle();
}

void SoulBoardHeroLinkTooltipView::PlayState(const char* state) {
    engine::AnimationPlayer* player = _animator.get();
    // Restarts the state from its beginning, even if it is already playing.
    if (player && player->isActiveAndEnabled()) player->Play(state, 0, 0.0f);
}

void SoulBoardHeroLinkTooltipView::DestroySpawnedSlots() {
    for (const auto& slot : _spawnedSlots) {
        if (SoulBoardHeroLinkSoulSlotView* view = slot.get()) {
            engine::GameObject* go = view->gameObject();
            // Deactivated first so that the old row disappears at once, whenever the destruction
            // itself takes effect.
            go->SetActive(false);
            engine::Destroy(go);
        }
    }
    _spawnedSlots.clear();
}

void SoulBoardHeroLinkTooltipView::Show(const std::vector<SoulBoardHeroLinkTooltipEntry>& entries) {
    if (!IsAlive()) return;
    if (entries.empty()) {
        Hide();
        return;
    }
    DestroySpawnedSlots();
    engine::RectTransform* container = _slotContainer.get();
    if (container && _slotTemplate) {
        for (const SoulBoardHeroLinkTooltipEntry& entry : entries) {
            if (!entry.IsDefined()) continue;
            engine::GameObject* row = engine::Instantiate(_slotTemplate, container);
            if (!row) continue;
            row->SetActive(true);
            auto* view = row->GetComponentInChildren<SoulBoardHeroLinkSoulSlotView>(true);
            if (!view) continue;
            // Awake ran before this row existed, so its graphics need the same raycast setting.
            for (engine::Graphic* g : row->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
            view->Bind(entry);
            _spawnedSlots.emplace_back(view);
        }
    }
    _isShown = true;
    PlayState(AnimStateShow);
}

void SoulBoardHeroLinkTooltipView::Hide() {
    // Without a shown tooltip there is nothing to animate away, so it goes straight to idle.
    if (!_isShown) {
        PlayIdle();
        return;
    }
    _isShown = false;
    PlayState(AnimStateHide);
}

void SoulBoardHeroLinkTooltipView::PlayIdle() {
    _isShown = false;
    PlayState(AnimStateIdle);
}

}  // namespace Game::InGame::SoulBoard
