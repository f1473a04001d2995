/*
 * Declares one reusable rail segment whose owner supplies the parent, the material template and
 * the end points. Create returns a segment with its lanes built, and EnsureInitialized prepares
 * one obtained another way. Switching between the single and the two-way visual reuses the same
 * lanes, so a segment can be handed from one link to another. The segment keeps neither end point:
 * the owner must call TryApplyLayout again whenever one moves.
 */
#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/soulboard/view/SoulBoardLinkRailUvMode.h"

namespace engine {
class Material;
class RawImage;
class RectTransform;
class Texture;
class Transform;
}

namespace Game::InGame::SoulBoard {

// A flat strip between two points with one or two lanes (a dual rail flows both ways). Used
// by the board's rails and by the exploration map's paths.
class SoulBoardTopologyLinkSegmentView : public engine::Component {
public:
    static constexpr int LaneCount = 2;
    static constexpr engine::Vector2 CenterAnchor{0.5f, 0.5f};
    static int ColorFromId();
    static int ColorToId();
    static int FlowPhaseId();
    static int FlowStrengthId();
    static int FlowBandWidthId();
    static int UvRepeatCountId();

    // These references may be empty; the methods test them before use, and EnsureInitialized can
    // fill them in.
    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::RawImage> _primaryRail;
    engine::Ref<engine::RawImage> _secondaryRail;

    // Built in code under `parent`, named "TopologyLinkSegment_{ordinal}"; returned inactive.
    static SoulBoardTopologyLinkSegmentView* Create(engine::Transform* parent, int ordinal, const std::shared_ptr<engine::Material>& materialTemplate);

    void EnsureInitialized(const std::shared_ptr<engine::Material>& materialTemplate);
    void ConfigureDimensions(float railThickness, float railGap, float flowBandWidth);
    void ConfigureUvMapping(SoulBoardLinkRailUvMode mode, float repeatTileLengthPx, std::shared_ptr<engine::Texture> railTexture);
    void ApplySingleLinkVisual(engine::Color from, engine::Color to, bool useThemeColors);
    void ApplyBidirectionalLinkVisual(engine::Color atA, engine::Color atB, bool useThemeColors);
    // Takes the end points in world space, while endpointInset and minLength are in linesRoot's
    // local units. The result tells whether the segment is now active.
    bool TryApplyLayout(const engine::RectTransform* linesRoot, engine::Vector3 fromWorld, engine::Vector3 toWorld, float endpointInset,
                        float minLength);
    void AdvanceFlow(float deltaTime, float speed, float strength, bool enabled);

    bool IsDualRail() const { return _isDualRail; }
    float RailThickness() const { return _railThickness; }
    float RailGap() const { return _railGap; }
    float FlowBandWidth() const { return _flowBandWidth; }
    // The index is not checked: lane must be 0 or 1.
    float FlowPhase(int lane) const { return _flowPhase[lane]; }
    SoulBoardLinkRailUvMode UvMode() const { return _uvMode; }
    float RepeatTileLengthPx() const { return _repeatTileLengthPx; }
    // Null until a material template has been supplied. A lane value other than 0 selects the
    // second rail, even while that rail is hidden.
    engine::Material* LaneMaterial(int lane) const { return lane == 0 ? _primaryRailMaterial.get() : _secondaryRailMaterial.get(); }

    void OnDestroy() override;

private:
    void BuildLanes(const std::shared_ptr<engine::Material>& materialTemplate);
    void EnsureLaneMaterials(const std::shared_ptr<engine::Material>& materialTemplate);
    void SetLaneColors(int lane, engine::Color from, engine::Color to, bool useThemeColors);
    void LayoutLanes();
    void WriteUvRepeat(float length);

    // Private copies of the template, one per lane; changes made to the template afterwards don't
    // reach them.
    std::shared_ptr<engine::Material> _primaryRailMaterial;
    std::shared_ptr<engine::Material> _secondaryRailMaterial;
    // One phase per lane, kept from 0 up to but not including 1. Lane 0 counts up and lane 1
    // counts down, and lane 1 stands still while the segment is single.
    std::array<float, LaneCount> _flowPhase{};
    // With these defaults a single rail is 20 high and a dual rail 2 * 20 + 10 = 50.
    float _railThickness = 20.0f;
    float _railGap = 10.0f;
    float _flowBandWidth = 0.16f;
    bool _isDualRail = false;
    SoulBoardLinkRailUvMode _uvMode = SoulBoardLinkRailUvMode::Stretch;
    float _repeatTileLengthPx = 24.0f;
    // Empty until ConfigureUvMapping runs, which replaces a null texture with plain white.
    std::shared_ptr<engine::Texture> _railTexture;
};

}  // namespace Game::InGame::SoulBoard
