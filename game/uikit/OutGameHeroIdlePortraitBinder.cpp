#include "game/uikit/OutGameHeroIdlePortraitBinder.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/Image.h"
#include "game/data/HeroData.h"
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/SpriteSequenceDrawer.h"

namespace Game::OutGame {

using DRUV_Animation::SpriteSequenceDrawer;

namespace {

void ApplyStaticFallback(const DRUV_table::Data::HeroData* hero, engine::Image* image) {
    if (!engine::IsAlive(image)) return;
    auto sprite = InGame::InGameTableSpriteHelper::TryGetSprite(hero->SpriteAtlas, hero->IconPath);
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
}

}  // namespace

void OutGameHeroIdlePortraitBinder::ResolvePortraitReferences(engine::Image* heroIconImage, SpriteSequenceDrawer*& sequenceDrawer) {
    if (!engine::IsAlive(heroIconImage) || engine::IsAlive(sequenceDrawer)) return;
    engine::GameObject* parent = heroIconImage->gameObject()->ParentObject();
    sequenceDrawer = parent ? parent->GetComponent<SpriteSequenceDrawer>() : nullptr;
}

void OutGameHeroIdlePortraitBinder::Clear(SpriteSequenceDrawer* sequenceDrawer, engine::Image* heroIconImage) {
    if (engine::IsAlive(sequenceDrawer)) sequenceDrawer->UnbindTable();
    if (engine::IsAlive(heroIconImage)) {
        heroIconImage->sprite.reset();
        heroIconImage->SetEnabled(false);
    }
}

void OutGameHeroIdlePortraitBinder::Apply(const DRUV_table::Data::HeroData* hero, engine::Image* heroIconImage,
                                          SpriteSequenceDrawer*& sequenceDrawer, bool playIdleAnimation) {
    ResolvePortraitReferences(heroIconImage, sequenceDrawer);
    if (!hero) {
        Clear(sequenceDrawer, heroIconImage);
        return;
    }
    if (!engine::IsAlive(sequenceDrawer)) {
        ApplyStaticFallback(hero, heroIconImage);
        return;
    }
    if (engine::StringUtil::IsNullOrWhiteSpace(hero->SpriteAtlas) || engine::StringUtil::IsNullOrWhiteSpace(hero->StringId)) {
        Clear(sequenceDrawer, heroIconImage);
        return;
    }
    if (!sequenceDrawer->BindFromTable(engine::StringUtil::Trim(hero->SpriteAtlas), engine::StringUtil::Trim(hero->StringId))) {
        ApplyStaticFallback(hero, heroIconImage);
        return;
    }
    if (engine::IsAlive(heroIconImage)) heroIconImage->SetEnabled(true);
    if (!playIdleAnimation) {
        sequenceDrawer->TryDrawIdle(0);
        return;
    }
    engine::AnimationPlayer* player = sequenceDrawer->LinkedAnimator();
    if (!player) return;
    if (sequenceDrawer->HasDrawableBinding()) {
        player->SetEnabled(true);
        if (player->gameObject()->activeInHierarchy()) {
            player->Rebind();
            player->Update(0.0f);
        }
    } else {
        player->SetEnabled(false);
    }
}

}  // namespace Game::OutGame
