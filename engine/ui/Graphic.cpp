/*
 * Supplies the default behaviour of a drawable UI element: a single coloured quad over its
 * rectangle, and a padded hit test. Without a RectTransform it neither draws nor takes hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

void Graphic::Awake() {
    Canvas::InstallSystems();
    if (!rectTransform())
        Log::Warning("[UI] '" + gameObject()->name + "' has a graphic but no RectTransform; it is not drawn");
}

void Graphic::PopulateMesh(DrawBatch& mesh, const UiMeshContext&) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    mesh.AddQuad(corners, color);
}

void Graphic::AddMeshInputs(MeshInputs& in) const {
    const RectTransform* rt = rectTransform();
    // Presence is added by itself, so gaining or losing the rectangle changes the inputs.
    in.Add(rt != nullptr);
    if (rt) in.Add(rt->rect());
    in.Add(color);
    in.Add(dirtyVersion_);
}

GraphicMeshCache& Graphic::meshCache() {
    // Created on first use, so graphics that are not meshed carry no cache.
    if (!meshCache_) meshCache_ = std::make_unique<GraphicMeshCache>();
    return *meshCache_;
}

bool Graphic::RaycastLocal(Vector2 p) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Rect r = rt->rect();
    // Positive padding shrinks the hit area and negative padding grows it: with x from 0 to 100
    // and padding.x = 10, hits start at 10.
    return p.x >= r.xMin() + raycastPadding.x && p.x <= r.xMax() - raycastPadding.z &&
           p.y >= r.yMin() + raycastPadding.y && p.y <= r.yMax() - raycastPadding.w;
}

}  // namespace engine
