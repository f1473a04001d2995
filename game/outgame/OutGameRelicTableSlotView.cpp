/*
 * Shows one relic in a table row and can be bound again at any time. Bind stores the relic,
 * replaces the click listener, then updates cover, icon, progress, name and level; a null relic
 * leads to the empty look instead. Name and icon drawing are static and work on whatever widget
 * they are given, and level and progress come from the player database.
 */
#include "game/outgame/OutGameRelicTableSlotView.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/data/RelicData.h"
#include "game/outgame/OutGameRelicSpriteHelper.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame::Popups {

using Tavek_Data::GameDatabaseHelper;

void OutGameRelicTableSlotView::ApplyRelicName(DRUV_table::Localization::BaseTextFont* text, const DRUV_table::Data::RelicData& relic,
                                               bool owned) {
    if (!text) return;
    // SetText receives localization keys, while SetDisplayText shows its string as it is, which is
    // why the raw id goes through the latter.
    if (!owned) text->SetText(LocaleKeyNotOwned);
    else if (!relic.Relic_Name.empty()) text->SetText(relic.Relic_Name);
    else text->SetDisplayText(relic.StringId);
}

void OutGameRelicTableSlotView::ApplyRelicIcon(engine::Image* image, const DRUV_table::Data::RelicData* relic) {
    if (!image) return;
    auto sprite = OutGameRelicSpriteHelper::TryGetRelicSprite(relic);
    // Must be read before the move below, which leaves the local sprite pointer empty.
    const bool has = sprite != nullptr;
    image->SetSprite(std::move(sprite));
    image->SetEnabled(has);
}

void OutGameRelicTableSlotView::Bind(DRUV_table::Data::RowPtr<DRUV_table::Data::RelicData> relic, std::function<void()> onClick,
                                     bool owned) {
    _boundRelic = std::move(relic);
    DRUV_UI::UIButton* button = _rowButton.get();
    // Old listeners go before the null check, so a row that is emptied no longer reacts for its
    // former relic.
    if (button) button->onClick.Clear();
    if (!_boundRelic) {
        if (button) {
            button->SetCover(false);
            button->SetGrayScaleOnly(false);
        }
        ApplyEmptyVisual();
        return;
    }
    if (button) {
        // The listener is added whatever the ownership, so a covered relic can still open its
        // details.
        if (onClick) button->onClick.Add(this, std::move(onClick));
        button->SetCover(!owned);
        button->SetGrayScaleOnly(!owned);
    }
    ApplyRelicIcon(_relicIconImage.get(), _boundRelic.get());
    ApplyShardProgressFill(_boundRelic->StringId, owned);
    ApplyRelicName(_relicNameText.get(), *_boundRelic, owned);
    // The level comes from the player's inventory and not from the bound row, which the container
    // picked as the relic's lowest level.
    if (auto* level = _relicLevelText.get())
        level->SetDisplayText(std::to_string(GameDatabaseHelper::GetRelicInventoryLevel(_boundRelic->StringId)));
}

// Clears the same widgets that Bind fills, so nothing of the previous relic stays visible.
void OutGameRelicTableSlotView::ApplyEmptyVisual() {
    ApplyRelicIcon(_relicIconImage.get(), nullptr);
    if (auto* fill = _fillImage.get()) fill->SetFillAmount(0.0f);
    if (auto* name = _relicNameText.get()) name->SetDisplayText("");
    if (auto* level = _relicLevelText.get()) level->SetDisplayText("");
}

void OutGameRelicTableSlotView::ApplyShardProgressFill(const std::string& relicStringId, bool owned) {
    if (auto* fill = _fillImage.get()) fill->SetFillAmount(GameDatabaseHelper::GetRelicListRowUpgradeProgressFill01(relicStringId, owned));
}

}  // namespace Game::OutGame::Popups
