#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

// What a graphic is given when it builds its mesh.
struct UiMeshContext {
    const Canvas* canvas = nullptr;
    float pixelScale = 1.0f;  // screen pixels per canvas unit
};

// Base of everything drawn on a canvas. The mesh is built in the rectangle's local space;
// the canvas maps it to the screen. A graphic with raycastTarget is what pointer raycasts hit.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    bool maskable = true;
    // Padding shrinking the raycast area: left, bottom, right, top.
    Vector4 raycastPadding;
    // The material used to draw (none: the default UI material).
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // A tint the widgets apply on top of `color` (pressed, highlighted, disabled looks); it
    // never changes `color` itself.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // Draw position within its canvas, from the last canvas walk (larger = drawn later).
    int depth() const { return depth_; }

    // Builds the mesh in local coordinates; an empty mesh draws nothing.
    virtual void PopulateMesh(DrawBatch& mesh, const UiMeshContext& ctx);
    // True when the local point lies in the raycast area.
    virtual bool RaycastLocal(Vector2 localPoint) const;

    // Marks what the graphic shows as changed (for changes its fields do not show, such as a
    // subclass's own state); cached meshes and measurements are rebuilt.
    void SetAllDirty() { ++dirtyVersion_; }
    void SetVerticesDirty() { ++dirtyVersion_; }
    void SetMaterialDirty() {}

    void Awake() override;

    void SetDepth(int d) { depth_ = d; }

protected:
    uint64_t dirtyVersion() const { return dirtyVersion_; }

private:
    uint64_t dirtyVersion_ = 0;
    int depth_ = -1;
    Color tint_ = Color::White();
};

}  // namespace engine
