/*
 * Turns a sprite into one textured quad: its pixel rect becomes a local rectangle around the
 * pivot, the transform places it in the world, and the draw context projects and submits it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace engine {

bool SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
    if (!sprite) return false;
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    const float w = sprite->rect.width / ppu, h = sprite->rect.height / ppu;
    // Puts the pivot at the local origin: 200 x 100 pixels at 100 per unit with a centred pivot
    // start at (-1, -0.5).
    const float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
    for (int i = 0; i < 4; ++i) out[i] = transform()->TransformPoint(local[i]);
    return true;
}

void SpriteRenderer::Draw(const WorldDrawContext& ctx) {
    Vector3 corners[4];
    if (!GetWorldCorners(corners) || color.a <= 0.0f) return;
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = ctx.ToScreen(corners[i]);
    Vector2 uvMin = sprite->uvMin(), uvMax = sprite->uvMax();
    // Flipping swaps texture coordinates only, so the corners stay put.
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    DrawBatch batch;
    batch.texture = sprite->texture;
    batch.AddQuad(screen, color, uvMin, uvMax);
    ctx.Submit(batch, material.get());
}

}  // namespace engine
