#pragma once
#include <memory>
#include <string>

namespace engine {
class Image;
class SpriteAtlas;
class SpriteRenderer;
}  // namespace engine

namespace DRUV_UI {

// Puts a sprite found by name in an atlas on an image or a sprite renderer.
class UIAtlasUtil {
public:
    static void SetImageFromAtlas(engine::Image* image, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                  const std::string& spriteName);
    static void SetSpriteRendererFromAtlas(engine::SpriteRenderer* renderer,
                                           const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                           const std::string& spriteName);
};

}  // namespace DRUV_UI
