#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A texture on a canvas (white without one). uvRect is in texture fractions, origin bottom-left.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void SetNativeSize();
    void PopulateMesh(DrawBatch& mesh, const UiMeshContext& ctx) override;
    void AddMeshInputs(MeshInputs& inputs) const override;
};

}  // namespace engine
