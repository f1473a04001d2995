/*
 * Draws one party slot from the database: an animated portrait with the button cover on, or a
 * cleared portrait with the cover off. RefreshFromPartySlotIndex picks between the two, and
 * OutGameHeroIdlePortraitBinder does the portrait work. The view stores neither its slot index nor
 * its hero, so the owner passes the index on each refresh and sets the red dot separately.
 */
#include "game/outgame/OutGameHeroPartySlotView.h"

#include "engine/core/StringUtil.h"
#include "engine/ui/Image.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame::Popups {

using DRUV_Animation::SpriteSequenceDrawer;
using Tavek_Data::GameDatabaseHelper;

void OutGameHeroPartySlotView::Awake() { ResolveDrawer(); }

// The binder works on a local pointer, which is then written back, so a drawer it finds is kept
// for later calls.
SpriteSequenceDrawer* OutGameHeroPartySlotView::ResolveDrawer() {
    SpriteSequenceDrawer* drawer = _heroSequenceDrawer.get();
    OutGameHeroIdlePortraitBinder::ResolvePortraitReferences(_heroIconImage.get(), drawer);
    _heroSequenceDrawer = drawer;
    return drawer;
}

void OutGameHeroPartySlotView::RefreshFromPartySlotIndex(int partySlotIndex0To2) {
    // An index out of range, such as -1, yields an empty id and so the empty look, without asking
    // the database.
    const std::string heroId = partySlotIndex0To2 >= 0 && partySlotIndex0To2 < GameDatabaseHelper::OutGamePartySlotCount
                                   ? GameDatabaseHelper::GetOutGamePartyHeroStringId(partySlotIndex0To2)
                                   : std::string();
    if (engine::StringUtil::IsNullOrWhiteSpace(heroId)) {
        ApplyEmptyIcon();
        return;
    }
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    // The local row keeps the hero data at hand until Apply returns, as Apply receives just the
    // raw pointer. Without a data manager it gets null.
    const auto row = data ? data->GetDataByStringId<DRUV_table::Data::HeroData>(heroId) : nullptr;
    SpriteSequenceDrawer* drawer = ResolveDrawer();
    OutGameHeroIdlePortraitBinder::Apply(row.get(), _heroIconImage.get(), drawer, true);
    _heroSequenceDrawer = drawer;
    if (DRUV_UI::UIButton* button = _button.get()) button->SetCover(true);
}

// Removes each click handler from the button, including those a popup has wired, but leaves
// portrait and cover as they are.
void OutGameHeroPartySlotView::ConfigureForDisplayOnlyPartySlot() {
    if (DRUV_UI::UIButton* button = _button.get()) {
        button->onClick.Clear();
        button->SetRedDot(false);
    }
}

void OutGameHeroPartySlotView::SetAssignmentPendingRedDot(bool active) {
    if (DRUV_UI::UIButton* button = _button.get()) button->SetRedDot(active);
}

void OutGameHeroPartySlotView::ApplyEmptyIcon() {
    if (DRUV_UI::UIButton* button = _button.get()) button->SetCover(false);
    OutGameHeroIdlePortraitBinder::Clear(ResolveDrawer(), _heroIconImage.get());
}

}  // namespace Game::OutGame::Popups
