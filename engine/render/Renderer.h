#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Material;
class RenderBackend;
struct DrawBatch;

// What a world renderer needs to draw itself.
struct WorldDrawContext {
    RenderBackend* backend = nullptr;
    const Camera* camera = nullptr;
    Vector2 ToScreen(Vector3 world) const;
    // Runs the material's program (if any) and draws.
    void Submit(DrawBatch& batch, const Material* material) const;
};

// Base of the components drawn in the world by the main camera, in order of sorting layer,
// then sorting order (a SortingGroup above sorts its renderers as one unit).
class Renderer : public Component {
public:
    std::shared_ptr<Material> material;

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int sortingOrder = 0;

    virtual void Draw(const WorldDrawContext& ctx) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The renderers to draw this frame, in drawing order.
    static std::vector<Renderer*> SortedForDrawing();

private:
    int sortingLayerID_ = 0;
    uint64_t serial_ = 0;
};

// Gives its renderers (all below it) one place in the sorting order.
class SortingGroup : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
};

}  // namespace engine
