#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// Draws a sprite at its transform, sized by the sprite's pixels per unit.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // World-space corners (bottom-left, top-left, top-right, bottom-right); false without a sprite.
    bool GetWorldCorners(Vector3 out[4]) const;
    void Draw(const WorldDrawContext& ctx) override;
};

}  // namespace engine
