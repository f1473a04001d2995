#pragma once

namespace engine {
class Image;
}
namespace DRUV_table::Data {
class HeroData;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}

namespace Game::OutGame {

// Shows a hero's portrait: the animated sprite sequence when a drawer can be bound, else the
// hero's static icon.
class OutGameHeroIdlePortraitBinder {
public:
    static void Apply(const DRUV_table::Data::HeroData* hero, engine::Image* heroIconImage,
                      DRUV_Animation::SpriteSequenceDrawer*& sequenceDrawer, bool playIdleAnimation);
    // Takes the drawer on the image's parent when an image is given and no drawer yet.
    static void ResolvePortraitReferences(engine::Image* heroIconImage, DRUV_Animation::SpriteSequenceDrawer*& sequenceDrawer);
    static void Clear(DRUV_Animation::SpriteSequenceDrawer* sequenceDrawer, engine::Image* heroIconImage);
};

}  // namespace Game::OutGame
