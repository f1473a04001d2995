/*
 * Draws a rail between each pair of linked sockets, up to a fixed limit, using a pool of segment
 * views. Rebuild reads the links from the grid, fills the per-rail arrays and configures the
 * segments; LateUpdate then only re-measures the ends and advances the flow animation. The first
 * _linkCount entries of the arrays and the pool are the live rails. The grid is held weakly, so
 * the frame updates stop once it is gone.
 */
#include "game/soulboard/view/SoulBoardTopologyLinkLinesView.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/soulboard/view/SoulBoardTopologyLinkSegmentView.h"

namespace Game::InGame::SoulBoard {

// One template serves all instances and is created once, on first need.
std::shared_ptr<engine::Material> SoulBoardTopologyLinkLinesView::s_railMaterialTemplate;

SoulBoardTopologyLinkLinesView::SoulBoardTopologyLinkLinesView() { _pool.reserve(MaxPooledLinks); }

void SoulBoardTopologyLinkLinesView::Awake() {
    ResolveLinesRoot();
    EnsureRailMaterial();
    ResolveSegmentTemplate();
}

// On failure the rect handle is cleared, which makes Rebuild lay out nothing and LateUpdate return
// early.
bool SoulBoardTopologyLinkLinesView::ResolveLinesRoot() {
    engine::Transform* root = _linesRoot ? _linesRoot.get() : transform();
    auto* rect = dynamic_cast<engine::RectTransform*>(root);
    if (!rect) {
        _linesRootRect.reset();
        engine::Log::Warning("[SoulBoardTopologyLinkLinesView] _linesRoot가 RectTransform이 아니어서 링크 레일을 그리지 않습니다.");
        return false;
    }
    _linesRootRect = rect;
    return true;
}

void SoulBoardTopologyLinkLinesView::EnsureRailMaterial() {
    if (s_railMaterialTemplate) return;
    const engine::Shader* shader = engine::Shader::Find(RailShaderName);
    // The template stays null after a failed lookup, so the next Rebuild tries again. Segments
    // created meanwhile are handed a null material.
    if (!shader) {
        engine::Log::Warning(std::string("[SoulBoardTopologyLinkLinesView] 셰이더를 찾지 못했습니다: ") + RailShaderName);
        return;
    }
    s_railMaterialTemplate = std::make_shared<engine::Material>(shader);
    s_railMaterialTemplate->name = "SoulBoardLinkRail";
}

void SoulBoardTopologyLinkLinesView::ResolveSegmentTemplate() {
    // A template wired in the scene takes precedence over the default resource.
    _resolvedSegmentTemplate = _segmentTemplate ? _segmentTemplate : engine::Resources::LoadTemplate(DefaultSegmentTemplateResourcePath);
}

SoulBoardTopologyLinkSegmentView* SoulBoardTopologyLinkLinesView::Segment(int rail) const {
    return rail >= 0 && rail < static_cast<int>(_pool.size()) ? _pool[rail].get() : nullptr;
}

// Grows the pool until index exists: with 2 segments, asking for index 3 creates 2 and 3. Existing
// entries are kept, and one whose segment was destroyed comes back as null, so callers have to
// check.
SoulBoardTopologyLinkSegmentView* SoulBoardTopologyLinkLinesView::PoolSegmentAt(int index) {
    engine::RectTransform* root = _linesRootRect.get();
    while (static_cast<int>(_pool.size()) <= index) {
        const int ordinal = static_cast<int>(_pool.size());
        SoulBoardTopologyLinkSegmentView* segment = nullptr;
        if (_resolvedSegmentTemplate) {
            engine::GameObject* go = engine::Instantiate(_resolvedSegmentTemplate, root);
            if (go) {
                go->name = "TopologyLinkSegment_" + std::to_string(ordinal);
                segment = go->GetComponent<SoulBoardTopologyLinkSegmentView>();
                if (!segment) segment = go->AddComponent<SoulBoardTopologyLinkSegmentView>();
                segment->EnsureInitialized(s_railMaterialTemplate);
                // Starts hidden. Nothing in this class activates a segment, so that is left to the
                // segment's own methods.
                go->SetActive(false);
            }
        }
        // Covers both a missing template and a failed instantiation by building the segment in
        // code.
        if (!segment) segment = SoulBoardTopologyLinkSegmentView::Create(root, ordinal, s_railMaterialTemplate);
        _pool.emplace_back(segment);
    }
    return _pool[index].get();
}

void SoulBoardTopologyLinkLinesView::FillRectsFromSlots(const SoulBoardGrid* grid) {
    const int count = grid ? grid->SocketCount() : 0;
    if (static_cast<int>(_rectBySocket.size()) < count) _rectBySocket.resize(count);
    // The vector only grows and is reused, so old handles are cleared first. A socket without a
    // live slot view then has an empty handle instead of a stale rect. If two views report the
    // same socket, the later one wins.
    for (auto& rect : _rectBySocket) rect.reset();
    for (const auto& ref : _cachedSlots) {
        SoulBoardSlotView* view = ref.get();
        if (!view) continue;
        const int socket = view->SocketIndex();
        if (socket < 0 || socket >= count) continue;
        _rectBySocket[socket] = view->Rect();
    }
}

engine::Color SoulBoardTopologyLinkLinesView::EndpointColor(const SoulBoardGrid* grid, int socket) const {
    engine::Color c = SoulBoardOccupantHelper::GetThemeColor(grid->GetOccupantSoulStringId(socket));
    // The occupant's theme supplies the colour, but the alpha comes from the setting, clamped so
    // that 1.5 acts as 1.
    c.a = std::clamp(_lineVertexAlpha, 0.0f, 1.0f);
    return c;
}

// Returns false when the segment, either socket index or either rect is missing. Rebuild then does
// not count the rail.
bool SoulBoardTopologyLinkLinesView::LayoutRail(int rail) {
    SoulBoardTopologyLinkSegmentView* segment = Segment(rail);
    const int from = _linkFromSocket[rail];
    const int to = _linkToSocket[rail];
    const int count = static_cast<int>(_rectBySocket.size());
    if (!segment || from < 0 || to < 0 || from >= count || to >= count) return false;
    engine::RectTransform* a = _rectBySocket[from].get();
    engine::RectTransform* b = _rectBySocket[to].get();
    if (!a || !b) return false;
    a->GetWorldCorners(_cornerScratch.data());
    // Opposite corners average to the centre: (0, 0) and (100, 60) give (50, 30). The midpoint has
    // to be taken before the next call, which overwrites the shared scratch corners.
    const engine::Vector3 fromWorld = (_cornerScratch[0] + _cornerScratch[2]) * 0.5f;
    b->GetWorldCorners(_cornerScratch.data());
    const engine::Vector3 toWorld = (_cornerScratch[0] + _cornerScratch[2]) * 0.5f;
    return segment->TryApplyLayout(_linesRootRect.get(), fromWorld, toWorld, _endpointInset, MinRenderableLineLength);
}

void SoulBoardTopologyLinkLinesView::Rebuild(SoulBoardGrid* grid, const std::vector<engine::Ref<SoulBoardSlotView>>& slots) {
    const bool hasRoot = ResolveLinesRoot();
    EnsureRailMaterial();
    ResolveSegmentTemplate();
    _cachedGrid = grid ? grid->weak_from_this() : std::weak_ptr<SoulBoardGrid>();
    _cachedSlots = slots;
    // Starting from zero means a null grid or missing root leaves no live rails, and the loop at
    // the end then hides the whole pool.
    _linkCount = 0;
    if (grid && hasRoot) {
        FillRectsFromSlots(grid);
        const int sockets = grid->SocketCount();
        bool full = false;
        for (int from = 0; from < sockets && !full; ++from) {
            const int outgoing = grid->GetActiveOutgoingLinkCount(from);
            for (int k = 0; k < outgoing; ++k) {
                // Keeps the rail index below MaxPooledLinks. The break leaves only the inner loop,
                // so the flag is needed to stop the outer one.
                if (_linkCount >= MaxPooledLinks) {
                    full = true;
                    break;
                }
                int to = -1;
                if (!grid->TryGetActiveOutgoingTargetAt(from, k, to)) continue;
                // A mutual link is drawn once, from its lower socket. For 2→5 and 5→2, the pass at
                // 2 draws a bidirectional rail and the pass at 5 skips it. A lone 5→2 is still
                // drawn, since 2 has no link back.
                if (to < from && grid->HasActiveOutgoingLinkTo(to, from)) continue;
                // The range tests come first because they guard the indexing of _rectBySocket[to].
                // Links to sockets without a slot view are left out.
                if (to < 0 || to >= sockets || !_rectBySocket[from] || !_rectBySocket[to]) continue;
                // The index is provisional until the layout succeeds. If rail 3 fails, _linkCount
                // stays 3 and the next link overwrites the same entries and segment.
                const int rail = _linkCount;
                _linkFromSocket[rail] = from;
                _linkToSocket[rail] = to;
                _linkIsBidirectional[rail] = grid->HasActiveOutgoingLinkTo(to, from);
                _linkColorAtFrom[rail] = EndpointColor(grid, from);
                _linkColorAtTo[rail] = EndpointColor(grid, to);
                SoulBoardTopologyLinkSegmentView* segment = PoolSegmentAt(rail);
                if (!segment) continue;
                // Clamping keeps odd inspector values drawable: a thickness of 0 becomes 1, a
                // negative gap becomes 0 and a band width of 0.8 becomes 0.5.
                segment->ConfigureDimensions(std::max(1.0f, _railThickness), std::max(0.0f, _railGap), std::clamp(_flowBandWidth, 0.02f, 0.5f));
                segment->ConfigureUvMapping(_uvMode, std::max(1.0f, _repeatTileLengthPx), _railTexture);
                if (_linkIsBidirectional[rail]) {
                    segment->ApplyBidirectionalLinkVisual(_linkColorAtFrom[rail], _linkColorAtTo[rail], _useDirectionalVertexColors);
                } else {
                    segment->ApplySingleLinkVisual(_linkColorAtFrom[rail], _linkColorAtTo[rail], _useDirectionalVertexColors);
                }
                if (LayoutRail(rail)) ++_linkCount;
            }
        }
    }
    // Hides segments left over from a larger board state: going from 5 rails to 3 switches off
    // indices 3 and 4. They stay in the pool for later use.
    for (int i = _linkCount; i < static_cast<int>(_pool.size()); ++i) {
        if (SoulBoardTopologyLinkSegmentView* segment = _pool[i].get())
            if (segment->gameObject()->activeSelf()) segment->gameObject()->SetActive(false);
    }
}

void SoulBoardTopologyLinkLinesView::RebuildAllUnderHierarchy(engine::GameObject* root, SoulBoardGrid* grid,
                                                              const std::vector<engine::Ref<SoulBoardSlotView>>& slots) {
    if (!root) return;
    for (SoulBoardTopologyLinkLinesView* view : root->GetComponentsInChildren<SoulBoardTopologyLinkLinesView>(true)) view->Rebuild(grid, slots);
}

void SoulBoardTopologyLinkLinesView::LateUpdate() {
    const std::shared_ptr<SoulBoardGrid> grid = _cachedGrid.lock();
    // An expired grid ends the per-frame work here, so a board that has gone away is not read.
    if (_linkCount <= 0 || !grid || _cachedSlots.empty() || !_linesRootRect) return;
    // Slots can move between rebuilds, so the ends are measured again each frame. Links,
    // directions and colours change only in Rebuild, which has to be called after a link edit.
    FillRectsFromSlots(grid.get());
    for (int rail = 0; rail < _linkCount; ++rail) LayoutRail(rail);
    // Unscaled time keeps the flow moving while the game's time scale is zero.
    const float dt = _useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    for (int rail = 0; rail < _linkCount; ++rail) {
        SoulBoardTopologyLinkSegmentView* segment = Segment(rail);
        if (segment && segment->gameObject()->activeSelf()) segment->AdvanceFlow(dt, _flowSpeed, _flowStrength, _enableFlow);
    }
}

}  // namespace Game::InGame::SoulBoard
