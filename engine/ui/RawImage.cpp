/*
 * Draws a texture, or a part of it, over its rectangle as one quad, and lists the texture and
 * uvRect among the mesh inputs.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    // With both anchors equal the parent's size drops out, so the size delta below is the whole
    // size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

void RawImage::PopulateMesh(DrawBatch& mesh, const UiMeshContext&) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    mesh.texture = texture;
    const Rect r = rt->rect();
    const Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // The v axis is flipped: uvRect y 0 with height 0.25 gives v from 0.75 to 1.
    mesh.AddQuad(c, color, {uvRect.x, 1.0f - (uvRect.y + uvRect.height)}, {uvRect.x + uvRect.width, 1.0f - uvRect.y});
}

}  // namespace engine

namespace engine {

void RawImage::AddMeshInputs(MeshInputs& in) const {
    Graphic::AddMeshInputs(in);
    in.Add(static_cast<const void*>(texture.get()));
    in.Add(uvRect);
}

}  // namespace engine
