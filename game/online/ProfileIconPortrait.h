#pragma once
#include <string_view>

namespace engine {
class Image;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}

namespace DRUV::Profile {

// Draws a profile icon: the idle portrait of the hero the icon id resolves to (ProfileIconUtil),
// animated when a sequence drawer is given or sits on the image's parent, else its static icon;
// no hero clears the image. The drawing half of the profile icon rules, which needs the UI kit.
class ProfileIconPortrait {
public:
    static void SetProfileIcon(engine::Image* image, std::string_view iconId);
    static void SetProfileIcon(engine::Image* image, std::string_view iconId,
                               DRUV_Animation::SpriteSequenceDrawer*& sequenceDrawer);
};

}  // namespace DRUV::Profile
