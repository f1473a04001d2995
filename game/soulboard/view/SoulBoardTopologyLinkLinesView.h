/*
 * Declares the component that lays out and animates the board's rails. A rail index ties together
 * two sockets, two end colours and a two-way flag, held in parallel fixed arrays, while the
 * segment views that draw the rails sit in a separate growable pool. Rebuild takes the grid and
 * the slots, and the class also keeps its own references to both between calls. The public fields
 * are tuning values, and the accessors expose the current links by rail index.
 */
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/soulboard/view/SoulBoardLinkRailUvMode.h"

namespace engine {
class GameObject;
class Material;
class RectTransform;
class Texture;
class Transform;
struct Template;
}

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;
class SoulBoardSlotView;
class SoulBoardTopologyLinkSegmentView;

// The board's rails: one pooled segment per active link (a two-way pair as one dual rail),
// laid between the slot centres, following the slots and flowing every frame.
class SoulBoardTopologyLinkLinesView : public engine::Component {
public:
    // Size of the per-link arrays below, so valid rail indices end at 95.
    static constexpr int MaxPooledLinks = 96;
    static constexpr float MinRenderableLineLength = 0.0001f;
    static constexpr const char* RailShaderName = "DRUV/UI/SoulBoardLinkRailGradient";
    static constexpr const char* DefaultSegmentTemplateResourcePath = "Prefabs/00_Common/TopologyLinkSegment";

    // Raw pointer that owns nothing: the template must outlive this component.
    const engine::Template* _segmentTemplate = nullptr;
    engine::Ref<engine::Transform> _linesRoot;
    // With the segment's TryApplyLayout, an inset of 18 shortens a 100-long link to 64; a link of
    // 36 or less keeps its full length.
    float _endpointInset = 18.0f;
    float _railThickness = 3.0f;
    // With thickness 3 and gap 5, the two lanes of a dual rail sit 4 above and 4 below the centre
    // line, and the segment is 11 high.
    float _railGap = 5.0f;
    SoulBoardLinkRailUvMode _uvMode = SoulBoardLinkRailUvMode::Stretch;
    float _repeatTileLengthPx = 24.0f;
    std::shared_ptr<engine::Texture> _railTexture;
    bool _useDirectionalVertexColors = true;
    float _lineVertexAlpha = 0.9f;
    bool _enableFlow = true;
    // Phase cycles per second in the segment's AdvanceFlow: at 0.65 one cycle takes about 1.5
    // seconds.
    float _flowSpeed = 0.65f;
    float _flowStrength = 0.42f;
    float _flowBandWidth = 0.16f;
    bool _useUnscaledTime = false;

    SoulBoardTopologyLinkLinesView();

    void Rebuild(SoulBoardGrid* grid, const std::vector<engine::Ref<SoulBoardSlotView>>& slots);
    static void RebuildAllUnderHierarchy(engine::GameObject* root, SoulBoardGrid* grid,
                                         const std::vector<engine::Ref<SoulBoardSlotView>>& slots);

    int LinkCount() const { return _linkCount; }
    // None of these array accessors checks its index, so callers must keep rail between 0 and
    // LinkCount() - 1.
    int LinkFromSocket(int rail) const { return _linkFromSocket[rail]; }
    int LinkToSocket(int rail) const { return _linkToSocket[rail]; }
    engine::Color LinkColorAtFrom(int rail) const { return _linkColorAtFrom[rail]; }
    engine::Color LinkColorAtTo(int rail) const { return _linkColorAtTo[rail]; }
    bool LinkIsBidirectional(int rail) const { return _linkIsBidirectional[rail]; }
    SoulBoardTopologyLinkSegmentView* Segment(int rail) const;
    // Counts pooled segments, not links; use LinkCount() as the bound for the link accessors.
    int PoolSize() const { return static_cast<int>(_pool.size()); }
    static const std::shared_ptr<engine::Material>& SharedRailMaterial() { return s_railMaterialTemplate; }

    void Awake() override;
    void LateUpdate() override;

private:
    bool ResolveLinesRoot();
    void EnsureRailMaterial();
    void ResolveSegmentTemplate();
    SoulBoardTopologyLinkSegmentView* PoolSegmentAt(int index);
    void FillRectsFromSlots(const SoulBoardGrid* grid);
    engine::Color EndpointColor(const SoulBoardGrid* grid, int socket) const;
    bool LayoutRail(int rail);

    // Static, so all instances of this class share the one template.
    static std::shared_ptr<engine::Material> s_railMaterialTemplate;

    std::vector<engine::Ref<SoulBoardTopologyLinkSegmentView>> _pool;
    // The grid belongs to the board session: held weakly, a replaced session ends the rails' updates.
    std::weak_ptr<SoulBoardGrid> _cachedGrid;
    std::vector<engine::Ref<SoulBoardSlotView>> _cachedSlots;
    int _linkCount = 0;
    std::array<int, MaxPooledLinks> _linkFromSocket{};
    std::array<int, MaxPooledLinks> _linkToSocket{};
    std::array<engine::Color, MaxPooledLinks> _linkColorAtFrom{};
    std::array<engine::Color, MaxPooledLinks> _linkColorAtTo{};
    std::array<bool, MaxPooledLinks> _linkIsBidirectional{};
    std::vector<engine::Ref<engine::RectTransform>> _rectBySocket;
    engine::Ref<engine::RectTransform> _linesRootRect;
    std::array<engine::Vector3, 4> _cornerScratch{};
    const engine::Template* _resolvedSegmentTemplate = nullptr;
};

}  // namespace Game::InGame::SoulBoard
