/*
 * Resolves an icon id to a hero row and hands the hero to the portrait binder, which draws it on
 * the image; the shorter overload forwards with a throwaway drawer.
 */
#include "game/online/ProfileIconPortrait.h"

#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/player/ProfileIconUtil.h"
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"

namespace DRUV::Profile {

void ProfileIconPortrait::SetProfileIcon(engine::Image* image, std::string_view iconId) {
    DRUV_Animation::SpriteSequenceDrawer* drawer = nullptr;
    SetProfileIcon(image, iconId, drawer);
}

void ProfileIconPortrait::SetProfileIcon(engine::Image* image, std::string_view iconId,
                                         DRUV_Animation::SpriteSequenceDrawer*& sequenceDrawer) {
    if (!image) return;
    const DRUV_table::Data::HeroData* hero = nullptr;
    // Declared outside the if because hero is borrowed from it and must stay valid until Apply
    // returns.
    DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> row;
    if (auto* data = Game::GameDataManager::Instance()) {
        row = data->GetDataByStringId<DRUV_table::Data::HeroData>(ProfileIconUtil::ResolveHeroStringId(iconId));
        hero = row.get();
    }
    Game::OutGame::OutGameHeroIdlePortraitBinder::Apply(hero, image, sequenceDrawer, true);
}

}  // namespace DRUV::Profile
