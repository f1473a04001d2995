#pragma once

namespace engine {
class AnimationPlayer;
class Image;
}  // namespace engine
namespace DRUV_table::Data {
struct HeroData;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}

namespace Game::OutGame {

// Shows a hero's portrait: the animated idle sequence when a drawer can be bound, else the hero's
// static icon. Every hero portrait goes through it.
class OutGameHeroIdlePortraitBinder {
public:
    static void Apply(const DRUV_table::Data::HeroData* hero, engine::Image* heroIconImage,
                      DRUV_Animation::SpriteSequenceDrawer*& sequenceDrawer, bool playIdleAnimation);
    // Takes the drawer on the image's parent when an image is given and no drawer yet.
    static void ResolvePortraitReferences(engine::Image* heroIconImage, DRUV_Animation::SpriteSequenceDrawer*& sequenceDrawer);
    static void Clear(DRUV_Animation::SpriteSequenceDrawer* sequenceDrawer, engine::Image* heroIconImage);
    // The hero's static icon on the image, enabled exactly when the icon exists.
    static void ApplyStaticFallback(const DRUV_table::Data::HeroData* hero, engine::Image* heroIconImage);
    // Off: the first idle frame once and a still portrait. On: the idle animation from its start
    // when the drawer has a drawable binding.
    static void SetIdleAnimationEnabled(DRUV_Animation::SpriteSequenceDrawer* sequenceDrawer, bool enabled);
    // The drawer's own animator, else the first among its children (inactive ones included).
    static engine::AnimationPlayer* ResolveAnimator(DRUV_Animation::SpriteSequenceDrawer* sequenceDrawer);
};

}  // namespace Game::OutGame
