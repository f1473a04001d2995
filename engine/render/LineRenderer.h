#pragma once
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// How a renderer takes part in shadows (the 2D frame has none: kept as set).
enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
// Whether a renderer writes motion vectors (the 2D frame writes none: kept as set).
enum class MotionVectorGenerationMode { Camera, Object, ForceNoMotion };

// A strip through its points, its width going from startWidth to endWidth (times
// widthMultiplier) and its colour along colorGradient, both over the length of the line.
// With cap vertices its two ends are rounded by half-discs of that many vertices; with corner
// vertices each inner point is rounded by a disc of that many.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    int numCapVertices = 0;
    int numCornerVertices = 0;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    MotionVectorGenerationMode motionVectorGenerationMode = MotionVectorGenerationMode::Object;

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
