/*
 * Holds the board's slot views and answers where a socket is drawn. After a board change the
 * registry calls RefreshAllSlots on the panels and then, if there is a grid, RefreshLinkLineViews,
 * so the rails follow slots that are already up to date. Slots, scene objects and event sources
 * are kept as engine::Ref handles, which may turn empty, so a pointer taken from one needs a null
 * check. Subscription tokens are stored near handles to their sources, apart from the public scene
 * references.
 */
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/core/ISocketWorldPositionProvider.h"

namespace engine {
// Forward declarations are enough while these types appear only in handles, pointers and
// signatures. A source file that uses their members must include their headers.
class AnimationPlayer;
class RectTransform;
}
namespace DRUV_UI {
class HexagonalUI;
}

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;
class SoulBoardGrid;
class SoulBoardHeroLinkTooltipView;
class SoulBoardPresenter;
class SoulBoardRuntime;
class SoulBoardSlotView;
class SoulBoardSocketAdjacencyCache;
class SoulBoardSoulTooltipView;
class SoulBoardTopologyLinkLinesView;

// The on-screen board: one slot view per socket under the hexagonal layout, refreshed from the
// board model, with the edit previews, the rails, the slot tooltips and the link adjacency
// measured from where the slots are drawn.
class SoulBoardPanel : public engine::Component, public Core::ISocketWorldPositionProvider {
public:
    static constexpr const char* AnimStateBoardCompositionLock = "Lock";
    static constexpr const char* AnimStateBoardCompositionUnlock = "Unlock";
    // Sorting order of the canvas the in-run board is drawn on (the battle HUD and the popups
    // draw above it).
    static constexpr int BoardCanvasSortingOrder = 10;

    SoulBoardPanel();
    ~SoulBoardPanel() override;

    // Scene wiring.
    engine::Ref<engine::RectTransform> _soulSlotContainer;
    engine::TemplateFactory _soulSlotTemplate;
    engine::Ref<SoulBoardRuntime> _boardRuntime;
    engine::Ref<SoulBoardPresenter> _presenter;
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
    engine::Ref<engine::AnimationPlayer> _boardCompositionLockAnimator;
    engine::Ref<SoulBoardTopologyLinkLinesView> _topologyLinkLines;
    bool _enableTopologyLinkLines = true;
    engine::Ref<SoulBoardSoulTooltipView> _soulTooltip;
    engine::Ref<SoulBoardHeroLinkTooltipView> _heroLinkTooltip;
    engine::Ref<DRUV_UI::HexagonalUI> _hexagonalLayout;
    float _linkNeighborDistanceMargin = 1.15f;
    bool _clearLinksOnWideAspectBandChange = true;

    // The registry passes its grid on even when it is null. The call may destroy views or panels,
    // so a caller that walks several panels must keep weak handles across it.
    void RefreshAllSlots(SoulBoardGrid* gridOverride);
    // The registry calls this only with a non-null grid, once the slots of the panels have been
    // refreshed.
    void RefreshLinkLineViews(SoulBoardGrid* gridOverride);
    void TickBattleSkillSuppressDisplays(SoulBoardGrid* grid);
    // The view comes back as a raw pointer. Use it at once, because a later refresh may destroy
    // the slot behind it.
    bool TryGetSlotView(int socketIndex, SoulBoardSlotView*& view) const;
    bool TryGetSocketLocalPosition(int socketIndex, const engine::RectTransform* space, engine::Vector2& position) const;
    bool TryGetSocketWorldPosition(int socketIndex, engine::Vector3& worldPosition) const override;

    // This is the live list, not a copy. Entries may be empty handles, and a loop that can trigger
    // a refresh should walk its own copy.
    const std::vector<engine::Ref<SoulBoardSlotView>>& SoulSlots() const { return _soulSlots; }
    int SpawnedSocketCount() const { return _spawnedSocketCount; }
    int AppliedHexConstraintCount() const { return _appliedHexConstraintCount; }
    // Returns a reference to the panel's own pointer. Copy it to keep the cache alive if the panel
    // replaces it.
    const std::shared_ptr<SoulBoardSocketAdjacencyCache>& LinkAdjacencyCache() const { return _linkAdjacencyCache; }

    // Preview handlers (the edit host's events).
    void HandleLinkNeighborPlacementPreview(int fromSocketOrMinusOne);
    // Minus one means no socket, as 0 is an index the slot views accept.
    void HandlePlacementPreviewSocketChanged(int socketOrMinusOne);
    void HideAllPlacementPreviews();
    void HandleAimRefusedSocketChanged(int socketOrMinusOne);
    void HandleAspectChanged(float previous, float next);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The socket holds a party hero whose health is spent (it stays down until healed or revived).
    bool IsDeadPartyHeroAt(const SoulBoardGrid* grid, int socketIndex);

private:
    SoulBoardGrid* ResolveGrid(SoulBoardGrid* gridOverride) const;
    SoulBoardRuntime* ResolveRuntime();
    DRUV_UI::HexagonalUI* ResolveLayout() const;
    SoulBoardTopologyLinkLinesView* ResolveLinkLines();
    void ApplyStageHexConstraint();
    void RebuildSoulSlots(int count);
    void ClearSpawnedSlots();
    void WireSlotDragAndDrop();
    void RebuildLinkAdjacency(SoulBoardGrid* grid);
    void WireRefreshSubscriptions();
    void UnwireRefreshSubscriptions();
    void WireEditHostEvents();
    void UnwireEditHostEvents();
    void HandleBoardCompositionLockChanged();
    void UnwireAspect();

    std::vector<engine::Ref<SoulBoardSlotView>> _soulSlots;
    engine::TemplateFactory _resolvedSoulSlotTemplate;
    int _spawnedSocketCount = 0;
    int _appliedHexConstraintCount = 0;
    bool _warnedMissingSlotTemplateOrContainer = false;
    bool _warnedMissingBoardInputForRecallDrag = false;
    // A member vector keeps its capacity when cleared, so repeated use need not allocate again.
    std::vector<int> _incomingChainDepthScratch;
    bool _boardRefreshSubscriptionsWired = false;
    std::shared_ptr<SoulBoardSocketAdjacencyCache> _linkAdjacencyCache;
    std::array<engine::Vector3, 4> _slotCornerScratch{};

    // Kept apart from _presenter and _boardRuntime, which are public and can be reassigned: a
    // token has to be removed from the event that issued it.
    engine::Ref<SoulBoardPresenter> _wiredPresenter;
    engine::Ref<SoulBoardRuntime> _wiredRuntime;
    // Tokens count per event, so each is kept with the event it came from.
    engine::Event<>::Token _presenterRefreshToken = 0;
    engine::Event<>::Token _topologyToken = 0;
    engine::Event<>::Token _occupancyToken = 0;
    engine::Event<>::Token _socketLocksToken = 0;
    // The lock token has a source handle of its own, so it does not depend on _wiredRuntime.
    engine::Ref<SoulBoardRuntime> _lockRuntime;
    engine::Event<>::Token _lockToken = 0;
    // No source handle is stored for the aspect event, so this flag records whether the token is
    // in use.
    bool _aspectWired = false;
    engine::Event<float, float>::Token _aspectToken = 0;
    engine::Ref<SoulBoardEditInteractionHost> _wiredEditHost;
    // One token for each of the three preview handlers that take an int. The drag-ended event has
    // no argument, hence another token type and a separate field.
    std::array<engine::Event<int>::Token, 3> _editHostIntTokens{};
    engine::Event<>::Token _editHostDragEndedToken = 0;
};

}  // namespace Game::InGame::SoulBoard
