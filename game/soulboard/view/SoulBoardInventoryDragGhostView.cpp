/*
 * Drives the ghost's animation states, icon and frame tint. The three play methods also switch the
 * tracking flag that the presenter checks before moving the ghost. Frame colours are captured
 * before the first tint, so ApplySoulIcon can keep each image's own alpha.
 */
#include "game/soulboard/view/SoulBoardInventoryDragGhostView.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/view/SoulBoardSlotIconHelper.h"

namespace Game::InGame::SoulBoard {

void SoulBoardInventoryDragGhostView::Awake() {
    if (!_animator) _animator = GetComponent<engine::AnimationPlayer>();
    CaptureDefaultTints();
    // The ghost sits under the pointer, so its images must not catch the raycasts meant for the
    // slots below.
    if (engine::Image* icon = _iconImage.get()) icon->raycastTarget = false;
    for (const auto& image : _frameTintImages)
        if (image) image->raycastTarget = false;
    PlayIdle();
}

void SoulBoardInventoryDragGhostView::CaptureDefaultTints() {
    _defaultFrameTintColors.clear();
    // A missing image still gets an entry, which keeps both lists aligned by index.
    for (const auto& image : _frameTintImages) _defaultFrameTintColors.push_back(image ? image->color : engine::Color::White());
}

void SoulBoardInventoryDragGhostView::PlayState(const char* state) {
    if (engine::AnimationPlayer* player = _animator.get()) player->Play(state, 0, 0.0f);
}

void SoulBoardInventoryDragGhostView::PlayIdle() {
    _isDragTracking = false;
    PlayState(AnimStateIdle);
}

void SoulBoardInventoryDragGhostView::PlayShow() {
    _isDragTracking = true;
    PlayState(AnimStateShow);
}

void SoulBoardInventoryDragGhostView::PlayHide() {
    // Tracking stops at once, so the ghost stays where it was released while the hide state plays.
    _isDragTracking = false;
    PlayState(AnimStateHide);
}

void SoulBoardInventoryDragGhostView::ApplySoulIcon(const std::string& soulStringId) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (engine::Image* icon = _iconImage.get()) {
        std::shared_ptr<engine::Sprite> sprite;
        SoulBoardSlotIconHelper::TryGetIconSprite(id, sprite);
        icon->SetSprite(sprite);
        // With no sprite found the image is switched off instead of drawing an empty box.
        icon->SetEnabled(sprite != nullptr);
    }
    // Covers a call before Awake and a list resized since the capture; the loop below reads both
    // lists by the same index.
    if (_defaultFrameTintColors.size() != _frameTintImages.size()) CaptureDefaultTints();
    const engine::Color theme = SoulBoardOccupantHelper::GetThemeColor(id);
    for (size_t i = 0; i < _frameTintImages.size(); ++i) {
        engine::Image* image = _frameTintImages[i].get();
        if (!image) continue;
        const engine::Color base = _defaultFrameTintColors[i];
        // Only alpha comes from the captured colour: base alpha 0.4 with theme (0.2, 0.5, 0.9)
        // gives (0.2, 0.5, 0.9, 0.4). An empty id restores the captured colour.
        image->color = id.empty() ? base : engine::Color{theme.r, theme.g, theme.b, base.a};
    }
}

}  // namespace Game::InGame::SoulBoard
