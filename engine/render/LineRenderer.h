#pragma once
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// A strip through its points, its width going from startWidth to endWidth (times
// widthMultiplier) and its colour along colorGradient, both over the length of the line.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
    Color startColor() const { return colorGradient.Evaluate(0.0f); }
    Color endColor() const { return colorGradient.Evaluate(1.0f); }
    void SetColors(Color start, Color end) { colorGradient = Gradient::TwoColor(start, end); }

    void Draw(const WorldDrawContext& ctx) override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
