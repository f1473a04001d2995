#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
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

// What a graphic's mesh is built from, compared between frames: equal inputs build the same
// mesh, so the kept one is drawn again. Values are compared bit for bit.
struct MeshInputs {
    static constexpr int kCapacity = 48;
    uint32_t words[kCapacity];
    int count = 0;
    bool overflow = false;  // more than fits: never equal, the mesh is always rebuilt

    void Add(uint32_t v) {
        if (count < kCapacity) words[count++] = v;
        else overflow = true;
    }
    void Add(int v) { Add(static_cast<uint32_t>(v)); }
    void Add(bool v) { Add(v ? 1u : 0u); }
    void Add(float v) { Add(std::bit_cast<uint32_t>(v)); }
    void Add(uint64_t v) {
        Add(static_cast<uint32_t>(v));
        Add(static_cast<uint32_t>(v >> 32));
    }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(Vector2 v) { Add(v.x), Add(v.y); }
    void Add(Vector4 v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
    void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(Rect r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    bool operator==(const MeshInputs& o) const {
        return !overflow && !o.overflow && count == o.count &&
               std::memcmp(words, o.words, static_cast<size_t>(count) * sizeof(uint32_t)) == 0;
    }
};

// A graphic's mesh as the canvas last built and drew it.
struct GraphicMeshCache {
    MeshInputs inputs;
    float pixelScale = 0.0f;
    bool built = false;
    DrawBatch local;  // as PopulateMesh built it
    // The screen mesh, and the mapping, tint and alpha it was made with.
    bool mapped = false;
    Vector2 origin, axisX, axisY;
    Color tint;
    float alpha = 0.0f;
    DrawBatch screen;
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
    // Everything PopulateMesh reads besides the context (a subclass adds its own after these).
    virtual void AddMeshInputs(MeshInputs& inputs) const;
    // True when the local point lies in the raycast area.
    virtual bool RaycastLocal(Vector2 localPoint) const;

    // Marks what the graphic shows as changed (for changes its fields do not show, such as a
    // subclass's own state); cached meshes and measurements are rebuilt.
    void SetAllDirty() { ++dirtyVersion_; }
    void SetVerticesDirty() { ++dirtyVersion_; }
    void SetMaterialDirty() {}

    void Awake() override;

    void SetDepth(int d) { depth_ = d; }
    // The canvas's kept mesh of this graphic (made on first use).
    GraphicMeshCache& meshCache();

protected:
    uint64_t dirtyVersion() const { return dirtyVersion_; }

private:
    uint64_t dirtyVersion_ = 0;
    std::unique_ptr<GraphicMeshCache> meshCache_;
    int depth_ = -1;
    Color tint_ = Color::White();
};

}  // namespace engine
