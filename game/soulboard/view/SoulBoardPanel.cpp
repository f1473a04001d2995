/*
 * Keeps the board's slot views in step with the grid and shows the edit host's previews on them.
 * Board events lead to RefreshAllSlots, which picks the grid, respawns slots if the socket count
 * changed, refreshes each view, then redraws link lines and measures which sockets are neighbours.
 * The adjacency cache is shared with the grid, and link previews depend on it being ready.
 * Refresh, lock and aspect subscriptions last from OnEnable to OnDisable, while those to the edit
 * host last from Start to OnDestroy.
 */
#include "game/soulboard/view/SoulBoardPanel.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/uikit/UIButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/soulboard/view/BattleWorldPositionUtil.h"
#include "game/soulboard/view/InGameCameraManager.h"
#include "game/soulboard/model/BoardTopologyMutationCoordinator.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "engine/core/StringUtil.h"
#include "game/soulboard/view/SoulBoardPanelRegistry.h"
#include "game/soulboard/model/SoulBoardPresenter.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "game/soulboard/view/SoulBoardSlotDropSurface.h"
#include "game/soulboard/view/SoulBoardSlotLinkDragSource.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/soulboard/model/SoulBoardSocketAdjacencyCache.h"
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"
#include "game/soulboard/view/SoulBoardTopologyLinkLinesView.h"
#include "game/uikit/HexagonalUI.h"
#include "game/uikit/ScreenAspectMonitor.h"
#include "game/uikit/ScreenAspectUtil.h"

namespace Game::InGame::SoulBoard {

using Kind = SoulBoardOutgoingLinkPreviewKind;

// The cache is made once; RebuildLinkAdjacency refills this same object and hands it to the grid.
SoulBoardPanel::SoulBoardPanel() : _linkAdjacencyCache(std::make_shared<SoulBoardSocketAdjacencyCache>()) {
    SoulBoardPanelRegistry::InstallAsBoardViews();
}
SoulBoardPanel::~SoulBoardPanel() = default;

void SoulBoardPanel::Awake() {
    // An already resolved template is kept. RebuildSoulSlots repeats this check, so a refresh that
    // comes before Awake still finds the template.
    if (!_resolvedSoulSlotTemplate && _soulSlotTemplate) _resolvedSoulSlotTemplate = _soulSlotTemplate;
}

void SoulBoardPanel::OnEnable() {
    SoulBoardPanelRegistry::Register(this);
    WireRefreshSubscriptions();
    if (SoulBoardRuntime* runtime = ResolveRuntime()) {
        // Only one lock token is stored, so the previous subscription has to go before the token
        // is overwritten.
        if (SoulBoardRuntime* old = _lockRuntime.get()) old->OnBoardCompositionLockChanged.Remove(_lockToken);
        _lockToken = runtime->OnBoardCompositionLockChanged.Add(this, [this] { HandleBoardCompositionLockChanged(); });
        _lockRuntime = runtime;
    }
    DRUV_UI::ScreenAspectMonitor::EnsureInitialized();
    // Drops a subscription still held from before, so one aspect change is not handled twice.
    UnwireAspect();
    _aspectToken = DRUV_UI::ScreenAspectMonitor::OnAspectChanged().Add(this, [this](float previous, float next) { HandleAspectChanged(previous, next); });
    _aspectWired = true;
}

// Mirrors OnEnable, except that the spawned slots and the edit host events stay until OnDestroy.
void SoulBoardPanel::OnDisable() {
    SoulBoardPanelRegistry::Unregister(this);
    UnwireRefreshSubscriptions();
    if (SoulBoardRuntime* runtime = _lockRuntime.get()) runtime->OnBoardCompositionLockChanged.Remove(_lockToken);
    _lockRuntime.reset();
    UnwireAspect();
}

void SoulBoardPanel::UnwireAspect() {
    if (!_aspectWired) return;
    DRUV_UI::ScreenAspectMonitor::OnAspectChanged().Remove(_aspectToken);
    _aspectWired = false;
}

void SoulBoardPanel::Start() {
    if (!_editHost) engine::Log::Warning("[SoulBoardPanel] SoulBoardEditInteractionHost가 없으면 슬롯 탭이 동작하지 않습니다.");
    // Link lines and host events are ready before the first refresh, which draws the board without
    // waiting for an event.
    ResolveLinkLines();
    WireEditHostEvents();
    RefreshAllSlots(nullptr);
}

// Repeats the work of OnDisable for a panel that was not disabled first. The unwire steps check a
// flag or a reference that was reset, so a second pass removes nothing again.
void SoulBoardPanel::OnDestroy() {
    SoulBoardPanelRegistry::Unregister(this);
    UnwireRefreshSubscriptions();
    if (SoulBoardRuntime* runtime = _lockRuntime.get()) runtime->OnBoardCompositionLockChanged.Remove(_lockToken);
    _lockRuntime.reset();
    UnwireAspect();
    UnwireEditHostEvents();
    ClearSpawnedSlots();
    SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
}

// Searches the world only until a runtime is found. Many other methods read _boardRuntime directly
// and simply see null until then.
SoulBoardRuntime* SoulBoardPanel::ResolveRuntime() {
    if (!_boardRuntime) _boardRuntime = engine::World::FindFirstObjectByType<SoulBoardRuntime>(true);
    return _boardRuntime.get();
}

void SoulBoardPanel::WireRefreshSubscriptions() {
    if (_boardRefreshSubscriptionsWired) return;
    // A presenter, when present, is the only refresh source; the runtime's own events are used
    // just as a substitute. Listening to both could refresh the whole board twice for one change.
    if (SoulBoardPresenter* presenter = _presenter.get()) {
        _presenterRefreshToken = presenter->OnBoardVisualRefreshRequested.Add(this, [this] { RefreshAllSlots(nullptr); });
        _wiredPresenter = presenter;
    } else if (SoulBoardRuntime* runtime = ResolveRuntime()) {
        _topologyToken = runtime->OnTopologyChanged.Add(this, [this] { RefreshAllSlots(nullptr); });
        _occupancyToken = runtime->OnOccupancyChanged.Add(this, [this] { RefreshAllSlots(nullptr); });
        _socketLocksToken = runtime->OnSocketLocksChanged.Add(this, [this] { RefreshAllSlots(nullptr); });
        _wiredRuntime = runtime;
    } else {
        // The flag stays false, so the next OnEnable tries again.
        return;
    }
    _boardRefreshSubscriptionsWired = true;
}

void SoulBoardPanel::UnwireRefreshSubscriptions() {
    if (!_boardRefreshSubscriptionsWired) return;
    // Works from the objects recorded when wiring, because _presenter or _boardRuntime may point
    // elsewhere by now and the tokens belong to the recorded ones.
    if (SoulBoardPresenter* presenter = _wiredPresenter.get()) {
        presenter->OnBoardVisualRefreshRequested.Remove(_presenterRefreshToken);
    } else if (SoulBoardRuntime* runtime = _wiredRuntime.get()) {
        runtime->OnTopologyChanged.Remove(_topologyToken);
        runtime->OnOccupancyChanged.Remove(_occupancyToken);
        runtime->OnSocketLocksChanged.Remove(_socketLocksToken);
    }
    _presenterRefreshToken = _topologyToken = _occupancyToken = _socketLocksToken = 0;
    _wiredPresenter.reset();
    _wiredRuntime.reset();
    _boardRefreshSubscriptionsWired = false;
}

void SoulBoardPanel::WireEditHostEvents() {
    SoulBoardEditInteractionHost* host = _editHost.get();
    // Wires once; a second call would overwrite the tokens needed to remove the first handlers.
    if (!host || _wiredEditHost) return;
    _editHostDragEndedToken = host->OnInventoryDragEndedForPlacementPreview.Add(this, [this] {
        HideAllPlacementPreviews();
        // -1 matches no slot, so this clears every refused mark.
        HandleAimRefusedSocketChanged(-1);
    });
    // The token positions are fixed: 0 placement preview, 1 link neighbours, 2 refused aim.
    // UnwireEditHostEvents removes them by the same numbers.
    _editHostIntTokens[0] = host->OnInventoryPlacementPreviewSocketChanged.Add(this, [this](int s) { HandlePlacementPreviewSocketChanged(s); });
    _editHostIntTokens[1] = host->OnLinkNeighborPlacementPreviewRequested.Add(this, [this](int s) { HandleLinkNeighborPlacementPreview(s); });
    _editHostIntTokens[2] = host->OnInventoryAimRefusedSocketChanged.Add(this, [this](int s) { HandleAimRefusedSocketChanged(s); });
    _wiredEditHost = host;
}

void SoulBoardPanel::UnwireEditHostEvents() {
    if (SoulBoardEditInteractionHost* host = _wiredEditHost.get()) {
        host->OnInventoryDragEndedForPlacementPreview.Remove(_editHostDragEndedToken);
        host->OnInventoryPlacementPreviewSocketChanged.Remove(_editHostIntTokens[0]);
        host->OnLinkNeighborPlacementPreviewRequested.Remove(_editHostIntTokens[1]);
        host->OnInventoryAimRefusedSocketChanged.Remove(_editHostIntTokens[2]);
    }
    _wiredEditHost.reset();
}

// A grid passed in wins over the session's own; null comes back when there is no runtime or
// session yet, and callers have to cope with that.
SoulBoardGrid* SoulBoardPanel::ResolveGrid(SoulBoardGrid* gridOverride) const {
    if (gridOverride) return gridOverride;
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto& session = runtime ? runtime->Session() : nullptr;
    return session ? session->Grid() : nullptr;
}

// Looks from the most specific place outwards: the wired layout, the slot container, the parents,
// then the children. May return null.
DRUV_UI::HexagonalUI* SoulBoardPanel::ResolveLayout() const {
    if (DRUV_UI::HexagonalUI* wired = _hexagonalLayout.get()) return wired;
    if (engine::RectTransform* container = _soulSlotContainer.get())
        if (auto* layout = container->gameObject()->GetComponent<DRUV_UI::HexagonalUI>()) return layout;
    if (auto* layout = GetComponentInParent<DRUV_UI::HexagonalUI>(true)) return layout;
    return GetComponentInChildren<DRUV_UI::HexagonalUI>(true);
}

SoulBoardTopologyLinkLinesView* SoulBoardPanel::ResolveLinkLines() {
    if (SoulBoardTopologyLinkLinesView* wired = _topologyLinkLines.get()) return wired;
    auto* lines = GetComponent<SoulBoardTopologyLinkLinesView>();
    if (!lines) lines = GetComponentInChildren<SoulBoardTopologyLinkLinesView>(true);
    // A panel without a link line view gets one added, and the result is stored so later calls
    // skip the search.
    if (!lines) lines = gameObject()->AddComponent<SoulBoardTopologyLinkLinesView>();
    _topologyLinkLines = lines;
    return lines;
}

void SoulBoardPanel::ApplyStageHexConstraint() {
    DRUV_UI::HexagonalUI* layout = ResolveLayout();
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto bootstrap = runtime ? runtime->SessionBootstrap() : nullptr;
    if (!layout || !bootstrap) return;
    const int count = bootstrap->LayoutHexConstraintCount;
    // Remembers the last stage value, so a layout changed elsewhere is not overwritten at each
    // refresh. Zero or less leaves the layout as it is.
    if (count <= 0 || count == _appliedHexConstraintCount) return;
    if (layout->ConstraintCount() != count) layout->SetConstraintCount(count);
    _appliedHexConstraintCount = count;
}

// True only for a socket holding a party hero's soul whose hero has stats and is no longer alive.
// An empty socket, a soul that is not a hero's, or a hero outside the party's three places gives
// false.
bool SoulBoardPanel::IsDeadPartyHeroAt(const SoulBoardGrid* grid, int socketIndex) {
    if (!grid || !grid->IsValidSocketIndex(socketIndex) || !grid->IsSocketOccupied(socketIndex)) return false;
    const std::string id = engine::StringUtil::Trim(grid->GetOccupantSoulStringId(socketIndex));
    SoulBoardRuntime* runtime = ResolveRuntime();
    if (!runtime || !SoulBoardOccupantHelper::IsHeroSoul(id)) return false;
    for (int i = 0; i < 3; ++i) {
        const Hero::RuntimeHero* hero = runtime->GetPartyRuntimeHero(i);
        // A hero not yet given its stats has no health to have spent.
        if (hero && hero->HasId() && hero->HeroStringId() == id) return hero->FinalStats().MaxHp > 0.0f && !hero->IsAlive();
    }
    return false;
}

// Full update of the board; null means the session's grid. The order matters: the hex constraint
// and the slots come first, since link lines and adjacency are built from the slot views.
void SoulBoardPanel::RefreshAllSlots(SoulBoardGrid* gridOverride) {
    SoulBoardGrid* grid = ResolveGrid(gridOverride);
    ApplyStageHexConstraint();

    int count = 0;
    // Before a grid exists the bootstrap's socket count is used, so the empty board can already be
    // laid out; a negative count is taken as 0.
    if (grid && grid->SocketCount() > 0) {
        count = grid->SocketCount();
    } else if (SoulBoardRuntime* runtime = _boardRuntime.get()) {
        if (const auto bootstrap = runtime->SessionBootstrap()) count = std::max(0, bootstrap->LayoutSocketCount);
    }
    if (count == 0 && !_soulSlots.empty()) {
        ClearSpawnedSlots();
    } else if (count > 0 && (count != _spawnedSocketCount || count != static_cast<int>(_soulSlots.size()))) {
        RebuildSoulSlots(count);
    }
    if (_soulSlots.empty()) return;

    if (grid) {
        // The buffer only grows, so after a switch to a smaller grid it has leftover entries at
        // its end; the span below covers just the sockets of this grid.
        if (static_cast<int>(_incomingChainDepthScratch.size()) < grid->SocketCount()) _incomingChainDepthScratch.resize(grid->SocketCount());
        grid->FillActiveIncomingChainDepthsForAmplificationVisual(std::span<int>(_incomingChainDepthScratch.data(), grid->SocketCount()));
    }
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto& session = runtime ? runtime->Session() : nullptr;
    Core::RunRuleAggregator* rules = session ? session->Rules() : nullptr;
    // The list is copied: a tooltip hidden during the walk may run code that rebuilds views.
    const std::vector<engine::Ref<SoulBoardSlotView>> slots = _soulSlots;
    for (const auto& ref : slots) {
        SoulBoardSlotView* view = ref.get();
        if (!view) continue;
        const int socket = view->SocketIndex();
        const bool inRange = grid && grid->IsValidSocketIndex(socket);
        // Without a grid, or for a socket outside it, the depth is 0 and stale buffer entries are
        // not read.
        const int depth = inRange && socket < static_cast<int>(_incomingChainDepthScratch.size()) ? _incomingChainDepthScratch[socket] : 0;
        view->RefreshFromGrid(grid, depth);
        view->SetHeroSoulDead(IsDeadPartyHeroAt(grid, socket));
        DRUV_UI::UIButton* button = view->SlotButton();
        if (!button) continue;
        if (_soulTooltip && inRange && grid->IsSocketOccupied(socket)) {
            SoulBoardSoulTooltipPressTrigger::BindOrUpdate(button, _soulTooltip.get(), grid->GetOccupantSoulStringId(socket), socket, grid,
                                                           rules, _editHost.get(), _heroLinkTooltip.get());
        } else {
            // An empty socket must lose its trigger, or a press would still show the soul that was
            // there before.
            SoulBoardSoulTooltipPressTrigger::Unbind(button);
        }
    }
    if (_enableTopologyLinkLines) {
        if (SoulBoardTopologyLinkLinesView* lines = ResolveLinkLines()) lines->Rebuild(grid, _soulSlots);
    }
    // Runs on every refresh, because slot positions may have moved even when the count is the
    // same.
    if (grid) RebuildLinkAdjacency(grid);
    if (SoulBoardEditInteractionHost* host = _editHost.get())
        if (!host->IsBoardEditInputAllowed()) host->CancelLinkDraft();
}

// Redraws only the link lines, leaving slots, tooltips and adjacency as they are.
void SoulBoardPanel::RefreshLinkLineViews(SoulBoardGrid* gridOverride) {
    if (!_enableTopologyLinkLines) return;
    if (SoulBoardTopologyLinkLinesView* lines = ResolveLinkLines()) lines->Rebuild(ResolveGrid(gridOverride), _soulSlots);
}

void SoulBoardPanel::TickBattleSkillSuppressDisplays(SoulBoardGrid* grid) {
    if (!grid) return;
    // With no time left on any socket every slot is shown without suppression.
    const bool anyRemaining = grid->AnyOutgoingLinkSuppressTimeRemaining();
    for (const auto& ref : _soulSlots) {
        SoulBoardSlotView* view = ref.get();
        if (!view) continue;
        const int socket = view->SocketIndex();
        // Passing zeros is what clears the display, so each view is still visited when nothing
        // remains.
        const bool inRange = anyRemaining && grid->IsValidSocketIndex(socket);
        view->SyncBattleSkillSuppressVisual(inRange ? grid->GetOutgoingLinkSuppressSecondsRemaining(socket) : 0.0f,
                                            inRange ? grid->GetOutgoingLinkSuppressFill01(socket) : 0.0f);
    }
}

void SoulBoardPanel::ClearSpawnedSlots() {
    // The list is emptied first, so no slot can be looked up while its object is being removed.
    _soulSlots.clear();
    _spawnedSocketCount = 0;
    engine::RectTransform* container = _soulSlotContainer.get();
    if (!container) return;
    // Goes backwards because detaching a child shortens the list. Every child of the container is
    // removed, so nothing else should be kept there.
    for (int i = container->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        // Destruction waits until the frame's end; detaching now keeps old slots out of the layout
        // and away from the new ones.
        child->transform()->SetParent(nullptr, false);
        engine::Destroy(child);
    }
}

// Old slots are cleared before the checks, so a missing container or template leaves the board
// without slots rather than with outdated ones.
void SoulBoardPanel::RebuildSoulSlots(int count) {
    if (!_resolvedSoulSlotTemplate && _soulSlotTemplate) _resolvedSoulSlotTemplate = _soulSlotTemplate;
    ClearSpawnedSlots();
    engine::RectTransform* container = _soulSlotContainer.get();
    if (!container || !_resolvedSoulSlotTemplate) {
        // Refreshes can be frequent, so this is logged once per panel.
        if (!_warnedMissingSlotTemplateOrContainer) {
            _warnedMissingSlotTemplateOrContainer = true;
            engine::Log::Warning("[SoulBoardPanel] 슬롯 컨테이너 또는 슬롯 템플릿이 없어 슬롯을 생성하지 않습니다.");
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* instance = engine::Instantiate(_resolvedSoulSlotTemplate, container);
        if (!instance) continue;
        instance->SetActive(true);
        auto* view = instance->GetComponent<SoulBoardSlotView>();
        // The view may sit below the template's root object.
        if (!view) view = instance->GetComponentInChildren<SoulBoardSlotView>(true);
        if (!view) {
            engine::Log::Error("[SoulBoardPanel] 슬롯 템플릿에 SoulBoardSlotView가 없습니다.");
            instance->transform()->SetParent(nullptr, false);
            engine::Destroy(instance);
            continue;
        }
        // The loop index becomes the socket index, which ties list position to socket for
        // TryGetSlotView.
        view->InitializeFromPanel(i, _editHost.get());
        _soulSlots.emplace_back(view);
    }
    _spawnedSocketCount = static_cast<int>(_soulSlots.size());
    // Needs the finished list, since it walks _soulSlots.
    WireSlotDragAndDrop();
}

// Gives each slot one drop surface and one drag source. Components already in the template are
// reused, so a slot does not end up with two handlers; missing ones go on the button object, or on
// the view when there is no button.
void SoulBoardPanel::WireSlotDragAndDrop() {
    SoulBoardEditInteractionHost* host = _editHost.get();
    if (!host) return;
    if (!host->BoardInput() && !_warnedMissingBoardInputForRecallDrag) {
        _warnedMissingBoardInputForRecallDrag = true;
        engine::Log::Warning(
            "[SoulBoardPanel] SoulBoardEditInteractionHost에 SoulBoardInputController가 없으면 보드 슬롯 드래그(링크·회수)가 동작하지 않습니다.");
    }
    for (const auto& ref : _soulSlots) {
        SoulBoardSlotView* view = ref.get();
        if (!view) continue;
        DRUV_UI::UIButton* button = view->SlotButton();
        engine::GameObject* buttonObject = button ? button->gameObject() : nullptr;
        auto* drop = buttonObject ? buttonObject->GetComponent<SoulBoardSlotDropSurface>() : nullptr;
        if (!drop) drop = view->GetComponent<SoulBoardSlotDropSurface>();
        if (!drop) drop = (buttonObject ? buttonObject : view->gameObject())->AddComponent<SoulBoardSlotDropSurface>();
        drop->Wire(view, host);
        auto* drag = view->GetComponentInChildren<SoulBoardSlotLinkDragSource>(true);
        if (!drag) drag = (buttonObject ? buttonObject : view->gameObject())->AddComponent<SoulBoardSlotLinkDragSource>();
        drag->Wire(view, host);
    }
}

// Finds neighbouring sockets by the distance between slot centres, all measured in one common
// space.
void SoulBoardPanel::RebuildLinkAdjacency(SoulBoardGrid* grid) {
    DRUV_UI::HexagonalUI* layout = ResolveLayout();
    // New slots may not have been laid out yet this frame, and unsettled positions would give
    // wrong neighbours.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* space = layout ? dynamic_cast<engine::RectTransform*>(layout->transform()) : nullptr;
    if (!space) space = _soulSlotContainer.get();
    if (space) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(space);
    } else {
        space = dynamic_cast<engine::RectTransform*>(transform());
    }
    // The pitch is the expected distance between neighbours; 100 stands in when there is no
    // layout.
    const float pitch = layout ? layout->GetPrimaryNeighborPitch() : 100.0f;
    _linkAdjacencyCache->RebuildFromPitch(
        grid->SocketCount(), [this, space](int socket, engine::Vector2& p) { return TryGetSocketLocalPosition(socket, space, p); }, pitch,
        _linkNeighborDistanceMargin);
    // Handed over after the rebuild, so the grid gets a filled cache.
    grid->SetLinkAdjacency(_linkAdjacencyCache);
}

bool SoulBoardPanel::TryGetSlotView(int socketIndex, SoulBoardSlotView*& view) const {
    view = nullptr;
    if (socketIndex < 0 || socketIndex >= static_cast<int>(_soulSlots.size())) return false;
    SoulBoardSlotView* candidate = _soulSlots[socketIndex].get();
    // The position in the list is trusted only if the view reports the same socket, which matters
    // when a slot failed to spawn and later views moved up.
    if (!candidate || candidate->SocketIndex() != socketIndex) return false;
    view = candidate;
    return true;
}

bool SoulBoardPanel::TryGetSocketLocalPosition(int socketIndex, const engine::RectTransform* space, engine::Vector2& position) const {
    position = engine::Vector2::Zero();
    SoulBoardSlotView* view = nullptr;
    if (!space || !TryGetSlotView(socketIndex, view)) return false;
    engine::RectTransform* rect = view->Rect();
    if (!rect) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The middle of two opposite corners is the centre whatever the pivot: (0, 0) and (80, 60)
    // give (40, 30).
    const engine::Vector3 center = (corners[0] + corners[2]) * 0.5f;
    const engine::Vector3 local = space->InverseTransformPoint(center);
    position = {local.x, local.y};
    return true;
}

// Maps a slot on the canvas to the battle plane through the main camera. On failure of the slot
// lookup the output is zero and the result false.
bool SoulBoardPanel::TryGetSocketWorldPosition(int socketIndex, engine::Vector3& worldPosition) const {
    worldPosition = engine::Vector3::Zero();
    SoulBoardSlotView* view = nullptr;
    if (!TryGetSlotView(socketIndex, view)) return false;
    InGameCameraManager* cameras = InGameCameraManager::Instance();
    return Battle::BattleWorldPositionUtil::TryRectTransformToBattlePlane(view->Rect(), cameras ? cameras->MainCamera() : nullptr,
                                                                         worldPosition);
}

// Shows which sockets can be linked from the selected one. A negative index means no selection,
// and the pass then only resets the slots.
void SoulBoardPanel::HandleLinkNeighborPlacementPreview(int from) {
    // All old marks go first, because the loop below only switches marks on.
    for (const auto& ref : _soulSlots)
        if (SoulBoardSlotView* view = ref.get()) view->ClearLinkDraftPreviews();
    SoulBoardGrid* grid = ResolveGrid(nullptr);
    for (const auto& ref : _soulSlots) {
        SoulBoardSlotView* view = ref.get();
        if (!view) continue;
        const int socket = view->SocketIndex();
        const bool isSelected = socket == from;
        const bool hasSelection = from >= 0;
        bool canLinkTarget = false;
        // The grid judges links by the adjacency cache, so no preview is shown until that is
        // ready.
        if (hasSelection && !isSelected && grid && grid->IsValidSocketIndex(socket) && _linkAdjacencyCache->IsReady()) {
            const Kind preview = grid->EvaluateOutgoingLinkPreview(from, socket);
            if (preview == Kind::CanRemove) {
                view->SetLinkRemovePreviewActive(true);
                canLinkTarget = true;
            } else if (preview == Kind::CanConnect) {
                view->SetLinkNeighborPreviewActive(true);
                canLinkTarget = true;
            }
        }
        // Runs for each slot, linkable or not, so that slots outside the selection also change
        // their look.
        view->ApplyLinkSelectionOtherAnim(isSelected, hasSelection, canLinkTarget);
    }
}

void SoulBoardPanel::HandlePlacementPreviewSocketChanged(int socket) {
    // At most one slot shows the preview, so the former one is cleared even when the new socket is
    // -1.
    HideAllPlacementPreviews();
    if (socket < 0) return;
    SoulBoardSlotView* view = nullptr;
    if (TryGetSlotView(socket, view)) view->SetPlacementDropPreviewActive(true);
}

void SoulBoardPanel::HideAllPlacementPreviews() {
    for (const auto& ref : _soulSlots)
        if (SoulBoardSlotView* view = ref.get()) view->SetPlacementDropPreviewActive(false);
}

// Sets every slot in one pass: the matching one on, the others off. The check for socket >= 0
// keeps -1 from matching a view.
void SoulBoardPanel::HandleAimRefusedSocketChanged(int socket) {
    for (const auto& ref : _soulSlots)
        if (SoulBoardSlotView* view = ref.get()) view->SetPlacementRefusedPreviewActive(view->SocketIndex() == socket && socket >= 0);
}

// Clears all links when the aspect ratio crosses between the wide band and the other, if the
// option is on; changes within one band do nothing.
void SoulBoardPanel::HandleAspectChanged(float previous, float next) {
    if (!_clearLinksOnWideAspectBandChange || !DRUV_UI::ScreenAspectUtil::DidWideBandChange(previous, next, 0.65f)) return;
    // The unfinished link goes first, before the links on the grid are cleared.
    if (SoulBoardEditInteractionHost* host = _editHost.get()) host->CancelLinkDraft();
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto session = runtime ? runtime->Session() : nullptr;
    if (!session || !session->Grid()) return;
    // Holding a shared pointer keeps the grid alive through the calls below, whatever they
    // trigger.
    const auto grid = session->GridShared();
    session->ClearAllOutgoingLinks();
    // Finalizing follows the clearing and precedes the combat and visual refreshes, which should
    // see the finished topology.
    BoardTopologyMutationCoordinator::FinalizeMutation(grid.get());
    BoardTopologyMutationCoordinator::RefreshPartyCombat(runtime, false);
    BoardTopologyMutationCoordinator::RefreshVisual(grid.get());
}

void SoulBoardPanel::HandleBoardCompositionLockChanged() {
    engine::AnimationPlayer* player = _boardCompositionLockAnimator.get();
    // Nothing is played on a disabled animator, and the change is not stored for later.
    if (!player || !player->isActiveAndEnabled()) return;
    SoulBoardRuntime* runtime = _boardRuntime.get();
    // Without a runtime the board counts as unlocked.
    const bool locked = runtime && runtime->IsBoardCompositionLocked();
    player->Play(locked ? AnimStateBoardCompositionLock : AnimStateBoardCompositionUnlock, 0, 0.0f);
}

}  // namespace Game::InGame::SoulBoard
