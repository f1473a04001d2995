/*
 * Fills one hero row from a table record, or blanks it when the record is null. Bind stores the
 * record and drives the rest: button state, portrait through OutGameHeroIdlePortraitBinder,
 * upgrade fill, name and level. The button, fill and text references are checked before use, so a
 * row laid out without one of them skips that part.
 */
#include "game/outgame/OutGameHeroTableSlotView.h"

#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/data/HeroData.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame::Popups {

using DRUV_Animation::SpriteSequenceDrawer;
using Tavek_Data::GameDatabaseHelper;

void OutGameHeroTableSlotView::ResolvePortraitReferences() {
    // The binder works on a plain pointer, so it goes out as a local and is stored back, keeping a
    // drawer the binder put there.
    SpriteSequenceDrawer* drawer = _heroSequenceDrawer.get();
    OutGameHeroIdlePortraitBinder::ResolvePortraitReferences(_heroIconImage.get(), drawer);
    _heroSequenceDrawer = drawer;
}

void OutGameHeroTableSlotView::Bind(DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> hero, std::function<void()> onClick,
                                    bool owned) {
    _boundHero = std::move(hero);
    DRUV_UI::UIButton* button = _rowButton.get();
    // Cleared before the null check, so a reused row drops its previous handler even when it
    // becomes empty; otherwise an old click would act on the earlier hero.
    if (button) button->onClick.Clear();
    if (!_boundHero) {
        if (button) {
            button->SetCover(false);
            button->SetGrayScaleOnly(false);
        }
        ApplyEmptyVisual();
        return;
    }
    if (button) {
        if (onClick) button->onClick.Add(this, std::move(onClick));
        button->SetCover(!owned);
        button->SetGrayScaleOnly(!owned);
    }
    SpriteSequenceDrawer* drawer = _heroSequenceDrawer.get();
    OutGameHeroIdlePortraitBinder::Apply(_boundHero.get(), _heroIconImage.get(), drawer, owned);
    _heroSequenceDrawer = drawer;
    ApplyShardProgressFill(_boundHero->StringId, owned);
    if (auto* name = _heroNameText.get()) {
        // Not being owned wins over the name. An owned hero shows Hero_Name as a locale key, or
        // the raw StringId when Hero_Name is empty.
        if (!owned) name->SetText(LocaleKeyNotOwned);
        else if (!_boundHero->Hero_Name.empty()) name->SetText(_boundHero->Hero_Name);
        else name->SetDisplayText(_boundHero->StringId);
    }
    if (auto* level = _heroLevelText.get())
        level->SetDisplayText(std::to_string(GameDatabaseHelper::GetHeroSoulLevelForList(_boundHero->StringId)));
}

void OutGameHeroTableSlotView::ApplyEmptyVisual() {
    OutGameHeroIdlePortraitBinder::Clear(_heroSequenceDrawer.get(), _heroIconImage.get());
    if (auto* fill = _fillImage.get()) fill->SetFillAmount(0.0f);
    if (auto* name = _heroNameText.get()) name->SetDisplayText("");
    if (auto* level = _heroLevelText.get()) level->SetDisplayText("");
}

void OutGameHeroTableSlotView::ApplyShardProgressFill(const std::string& heroStringId, bool owned) {
    if (auto* fill = _fillImage.get()) fill->SetFillAmount(GameDatabaseHelper::GetHeroListRowUpgradeProgressFill01(heroStringId, owned));
}

}  // namespace Game::OutGame::Popups
