#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Sprite;

// A sprite (or a plain colour without one) on a canvas. Filled images show `fillAmount` of the
// sprite, cut horizontally, vertically or radially from `fillOrigin`.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 BottomLeft 0,
    // TopLeft 1, TopRight 2, BottomRight 3; Radial180 and Radial360 Bottom 0, Left 1, Top 2, Right 3.

    // The sprite and its pixels per unit give the preferred size; a change marks the layout.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> value);
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(DrawBatch& mesh, const UiMeshContext& ctx) override;
    void AddMeshInputs(MeshInputs& inputs) const override;

    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    float flexibleWidth() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

private:
    void AddSimple(DrawBatch& mesh, Rect r) const;
    void AddSliced(DrawBatch& mesh, Rect r) const;
    void AddFilled(DrawBatch& mesh, Rect r) const;
    Rect DrawingRect() const;
    std::shared_ptr<Sprite> sprite_;
    float pixelsPerUnitMultiplier_ = 1.0f;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
