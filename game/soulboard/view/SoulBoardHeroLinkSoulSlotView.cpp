/*
 * Fills one tooltip row from an entry, or blanks it, and skips whichever widget is not assigned.
 */
#include "game/soulboard/view/SoulBoardHeroLinkSoulSlotView.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/soulboard/view/SoulBoardSlotIconHelper.h"

namespace Game::InGame::SoulBoard {

void SoulBoardHeroLinkSoulSlotView::Bind(const SoulBoardHeroLinkTooltipEntry& entry) {
    if (engine::Image* icon = _soulIconImage.get()) {
        std::shared_ptr<engine::Sprite> sprite;
        SoulBoardSlotIconHelper::TryGetLinkTooltipIconSprite(entry.SourceStringId, sprite);
        icon->SetSprite(sprite);
        // The sprite starts as null, so a source without an icon switches the image off instead of
        // keeping the icon of an earlier binding.
        icon->SetEnabled(sprite != nullptr);
    }
    if (auto* text = _abilityText.get()) {
        text->SetDisplayText(entry.AbilityDisplayText);
        // The font is set on each bind so that it follows the language in use at that moment.
        text->SetFont(DRUV_table::Locale::DLocalization::CurrentLanguage());
    }
}

void SoulBoardHeroLinkSoulSlotView::ClearVisuals() {
    if (engine::Image* icon = _soulIconImage.get()) {
        icon->SetSprite(nullptr);
        icon->SetEnabled(false);
    }
    if (auto* text = _abilityText.get()) text->SetDisplayText("");
}

}  // namespace Game::InGame::SoulBoard
