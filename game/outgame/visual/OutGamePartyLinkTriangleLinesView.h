#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Gradient.h"

namespace engine {
class LineRenderer;
class Material;
class RectTransform;
class Transform;
}  // namespace engine

namespace Game::OutGame::Visual {

// The lobby's party triangle: three lines joining the centres of the party slot anchors, each
// shading from its "from" colour to its "to" colour, optionally pulsing. Decoration only.
class OutGamePartyLinkTriangleLinesView : public engine::Component {
public:
    static constexpr int EdgeCount = 3;
    static constexpr int PointsPerEdge = 2;
    static constexpr int GradientKeyCount = 2;
    static constexpr int CornerScratchLength = 4;
    static constexpr int UiLayerIdUnresolved = -999;
    static constexpr int LineCapVertices = 90;
    static constexpr int LineCornerVertices = 90;
    // The lines' own width in world units, which the width multiplier scales.
    static constexpr float LineBaseWidth = 0.02f;
    static constexpr std::array<const char*, 3> EdgeObjectNames = {"OutGamePartyLink_AB", "OutGamePartyLink_BC", "OutGamePartyLink_CA"};

    engine::Ref<engine::RectTransform> _anchorA;
    engine::Ref<engine::RectTransform> _anchorB;
    engine::Ref<engine::RectTransform> _anchorC;
    std::shared_ptr<engine::Material> _lineMaterial;
    float _widthMultiplier = 3.0f;
    int _lineSortingOrder = -5;
    std::string _lineSortingLayerName = "UI";
    engine::Ref<engine::Transform> _linesRoot;
    bool _useDirectionalVertexColors = true;
    engine::Color _colorAbFrom{0.35f, 0.82f, 1.0f, 0.92f};
    engine::Color _colorAbTo{1.0f, 0.52f, 0.28f, 0.92f};
    engine::Color _colorBcFrom{0.35f, 0.82f, 1.0f, 0.92f};
    engine::Color _colorBcTo{1.0f, 0.52f, 0.28f, 0.92f};
    engine::Color _colorCaFrom{0.35f, 0.82f, 1.0f, 0.92f};
    engine::Color _colorCaTo{1.0f, 0.52f, 0.28f, 0.92f};
    bool _enablePulse = false;
    float _pulseFrequency = 1.1f;
    float _pulseBrightnessMix = 0.55f;
    float _pulseWidthWobble = 0.12f;
    bool _useUnscaledTime = false;

    void SetAnchors(engine::RectTransform* a, engine::RectTransform* b, engine::RectTransform* c);
    void SetAllEdgeVertexColors(engine::Color abFrom, engine::Color abTo, engine::Color bcFrom, engine::Color bcTo, engine::Color caFrom,
                                engine::Color caTo);
    void GetEdgeFromTo(int edgeIndex, engine::Color& from, engine::Color& to) const;
    bool HasAllAnchors() const;
    bool HasAllEdgeLines() const;
    void SetAllEdgesEnabled(bool enabled);
    engine::LineRenderer* EdgeLine(int edgeIndex) const;

    static void GetRectWorldCenterNonAlloc(const engine::RectTransform* rect, engine::Vector3* cornersScratch, engine::Vector3& center);
    static void ApplyTwoPointEdge(engine::LineRenderer* line, engine::Vector3 fromWorld, engine::Vector3 toWorld);
    // The id of the object layer named "UI" (-1 when there is none), resolved once and kept while
    // the layer names stay the same.
    static int ResolveUiLayerId();

    void Awake() override;
    void LateUpdate() override;

private:
    void ApplyLineDefaults(engine::LineRenderer* line, int edgeIndex) const;
    void RebuildStaticGradients();
    void ApplyColorMode();
    void ApplyPulse(float dt);

    std::array<engine::Ref<engine::LineRenderer>, 3> _edgeLines;
    std::array<engine::Gradient, 3> _directionalGradients;
    std::array<engine::Vector3, 4> _cornerScratch{};
    engine::Gradient _solidWhiteGradient;
    float _pulsePhaseRadians = 0.0f;
};

}  // namespace Game::OutGame::Visual
