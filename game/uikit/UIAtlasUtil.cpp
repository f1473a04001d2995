/*
 * Looks a sprite up by name and assigns it to the target when found. A failed lookup logs a
 * warning and leaves the picture already there, so a wrong name shows the old sprite instead of a
 * blank.
 */
#include "game/uikit/UIAtlasUtil.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace DRUV_UI {

namespace {
std::shared_ptr<engine::Sprite> Find(const engine::SpriteAtlas& atlas, const std::string& spriteName) {
    // The null result is passed on after the warning, and both callers test it before assigning.
    auto sprite = atlas.GetSprite(spriteName);
    if (!sprite)
        engine::Log::Warning("[UIAtlasUtil] Sprite '" + spriteName + "' not found in atlas '" + atlas.name() + "'");
    return sprite;
}
}  // namespace

void UIAtlasUtil::SetImageFromAtlas(engine::Image* image, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                    const std::string& spriteName) {
    // A null image or atlas ends the call without a warning.
    if (!image || !atlas) return;
    if (auto sprite = Find(*atlas, spriteName)) image->SetSprite(std::move(sprite));
}

void UIAtlasUtil::SetSpriteRendererFromAtlas(engine::SpriteRenderer* renderer,
                                             const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                             const std::string& spriteName) {
    if (!renderer || !atlas) return;
    if (auto sprite = Find(*atlas, spriteName)) renderer->sprite = std::move(sprite);
}

}  // namespace DRUV_UI
