/*
 * Fills a slot's image with a soul's icon and passes the interactable state on to its button; an
 * unset image or button turns the call into a no-op.
 */
#include "game/soulboard/view/SoulInventorySlotView.h"

#include "engine/render/Sprite.h"
#include "game/uikit/UIButton.h"
#include "engine/ui/Image.h"
#include "game/soulboard/view/SoulBoardSlotIconHelper.h"

namespace Game::InGame::SoulBoard {

void SoulInventorySlotView::ApplySoulIcon(const std::string& soulStringId, bool show) {
    engine::Image* image = _soulImage.get();
    if (!image) return;
    std::shared_ptr<engine::Sprite> sprite;
    if (show) SoulBoardSlotIconHelper::TryGetIconSprite(soulStringId, sprite);
    image->SetSprite(sprite);
    // With show false the sprite stays null, and the image is disabled rather than drawn empty.
    image->SetEnabled(sprite != nullptr);
}

void SoulInventorySlotView::SetInteractable(bool interactable) {
    if (DRUV_UI::UIButton* button = _slotButton.get()) button->SetInteractable(interactable);
}

}  // namespace Game::InGame::SoulBoard
