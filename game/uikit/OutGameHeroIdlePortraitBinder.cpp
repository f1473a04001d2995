/*
 * Puts a hero's portrait on screen by choosing between an animated drawer, a static icon and
 * nothing. Apply is the main path: it finds the drawer, then clears, falls back or binds according
 * to the hero's data, and finally starts or stills the idle animation. No state is kept here; the
 * drawer is passed by reference, so the caller holds on to whatever was found.
 */
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/Image.h"
#include "game/data/HeroData.h"
#include "game/uikit/OutGameHeroSpriteHelper.h"
#include "game/uikit/SpriteSequenceDrawer.h"

namespace Game::OutGame {

using DRUV_Animation::SpriteSequenceDrawer;

void OutGameHeroIdlePortraitBinder::ApplyStaticFallback(const DRUV_table::Data::HeroData* hero, engine::Image* heroIconImage) {
    if (!engine::IsAlive(heroIconImage)) return;
    auto sprite = OutGameHeroSpriteHelper::TryGetHeroSprite(hero);
    heroIconImage->SetSprite(sprite);
    // Disabling the image when there is no sprite keeps an empty image from being drawn.
    heroIconImage->SetEnabled(sprite != nullptr);
}

engine::AnimationPlayer* OutGameHeroIdlePortraitBinder::ResolveAnimator(SpriteSequenceDrawer* sequenceDrawer) {
    if (!engine::IsAlive(sequenceDrawer)) return nullptr;
    if (auto* own = sequenceDrawer->GetComponent<engine::AnimationPlayer>()) return own;
    return sequenceDrawer->GetComponentInChildren<engine::AnimationPlayer>(true);
}

void OutGameHeroIdlePortraitBinder::SetIdleAnimationEnabled(SpriteSequenceDrawer* sequenceDrawer, bool enabled) {
    if (!engine::IsAlive(sequenceDrawer)) return;
    engine::AnimationPlayer* player = ResolveAnimator(sequenceDrawer);
    if (!enabled) {
        // The first frame is drawn before the player is switched off, so the portrait rests on a
        // defined pose and not on whichever frame was last shown.
        sequenceDrawer->TryDrawIdle(0);
        if (player) player->SetEnabled(false);
        return;
    }
    if (!player) return;
    // With nothing to draw, the player is stopped as well, or it would keep running without a
    // usable binding.
    if (!sequenceDrawer->HasDrawableBinding()) {
        player->SetEnabled(false);
        return;
    }
    player->SetEnabled(true);
    // Rebinding and a zero-length update put the animation at its start at once, without waiting
    // for the next frame. For a portrait in an inactive hierarchy the player is only enabled.
    if (player->gameObject()->activeInHierarchy()) {
        player->Rebind();
        player->Update(0.0f);
    }
}

void OutGameHeroIdlePortraitBinder::ResolvePortraitReferences(engine::Image* heroIconImage, SpriteSequenceDrawer*& sequenceDrawer) {
    // A live drawer supplied by the caller is kept; the lookup runs only when there is none.
    if (!engine::IsAlive(heroIconImage) || engine::IsAlive(sequenceDrawer)) return;
    engine::GameObject* parent = heroIconImage->gameObject()->ParentObject();
    // Writes through the reference, so a dead drawer pointer is replaced by the one found or by
    // null.
    sequenceDrawer = parent ? parent->GetComponent<SpriteSequenceDrawer>() : nullptr;
}

void OutGameHeroIdlePortraitBinder::Clear(SpriteSequenceDrawer* sequenceDrawer, engine::Image* heroIconImage) {
    if (engine::IsAlive(sequenceDrawer)) sequenceDrawer->UnbindTable();
    if (engine::IsAlive(heroIconImage)) {
        heroIconImage->SetSprite(nullptr);
        heroIconImage->SetEnabled(false);
    }
}

void OutGameHeroIdlePortraitBinder::Apply(const DRUV_table::Data::HeroData* hero, engine::Image* heroIconImage,
                                          SpriteSequenceDrawer*& sequenceDrawer, bool playIdleAnimation) {
    // Comes before the null-hero check so that Clear can also unbind a drawer the caller had not
    // yet found.
    ResolvePortraitReferences(heroIconImage, sequenceDrawer);
    if (!hero) {
        Clear(sequenceDrawer, heroIconImage);
        return;
    }
    if (!engine::IsAlive(sequenceDrawer)) {
        ApplyStaticFallback(hero, heroIconImage);
        return;
    }
    // With a drawer present, a blank atlas name or id empties the portrait; the static icon is
    // used only when there is no drawer or binding fails.
    if (engine::StringUtil::IsNullOrWhiteSpace(hero->SpriteAtlas) || engine::StringUtil::IsNullOrWhiteSpace(hero->StringId)) {
        Clear(sequenceDrawer, heroIconImage);
        return;
    }
    if (!sequenceDrawer->BindFromTable(engine::StringUtil::Trim(hero->SpriteAtlas), engine::StringUtil::Trim(hero->StringId))) {
        ApplyStaticFallback(hero, heroIconImage);
        return;
    }
    // An earlier Clear, or a fallback without an icon, may have left the image disabled.
    if (engine::IsAlive(heroIconImage)) heroIconImage->SetEnabled(true);
    SetIdleAnimationEnabled(sequenceDrawer, playIdleAnimation);
}

}  // namespace Game::OutGame
