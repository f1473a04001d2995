/*
 * Shows the run's exploration map as rows of node buttons joined by rails and lets the player
 * choose the next node. Opening the popup loads the templates, attaches the scene's flow host,
 * builds the rows from the run's path map and then scrolls to the active wave. A click on a node
 * only marks it as pending; the enter button commits it to the path map and announces it through
 * OnNodePicked. Rails find their ends through a resolver that asks the rows for their slot views,
 * so rows must be built and laid out before the rails.
 */
#include "game/run/popups/Ingame_CombatExplorationPopup.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/InGameMonsterWaveSpawnPreview.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"
#include "game/soulboard/view/SoulBoardTopologyLinkSegmentView.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIAtlasUtil.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame {

using Core::ExplorationNodeType;
using Core::ExplorationPathMap;
using Core::ExplorationWaveOffer;
using engine::StringUtil;
using SoulBoard::SoulBoardTopologyLinkSegmentView;

namespace {

// Used for the log text; types without a case of their own read as a normal battle.
const char* NodeTypeName(ExplorationNodeType type) {
    switch (type) {
        case ExplorationNodeType::Rest: return "Rest";
        case ExplorationNodeType::Shop: return "Shop";
        case ExplorationNodeType::Event: return "Event";
        case ExplorationNodeType::Boss: return "Boss";
        default: return "NormalBattle";
    }
}

}  // namespace

// ---- node icons ----

const char* ExplorationNodeIconHelper::GetResourcePathStringId(ExplorationNodeType type) {
    switch (type) {
        case ExplorationNodeType::Rest: return IdRest;
        case ExplorationNodeType::Shop: return IdShop;
        case ExplorationNodeType::Event: return IdEvent;
        case ExplorationNodeType::Boss: return IdBossBattle;
        default: return IdNormalBattle;
    }
}

// The row is cleared first, so on failure the caller holds null and not a row from an earlier
// call.
bool ExplorationNodeIconHelper::TryGetRow(ExplorationNodeType type, DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable>& row) {
    row = nullptr;
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) return false;
    row = data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>(GetResourcePathStringId(type));
    return row != nullptr;
}

// Succeeds when at least one of the two keys is present, so a caller must still check each for
// being empty.
bool ExplorationNodeIconHelper::TryGetNameDescKeys(ExplorationNodeType type, std::string& nameKey, std::string& descKey) {
    nameKey.clear();
    descKey.clear();
    DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable> row;
    if (!TryGetRow(type, row)) return false;
    if (!StringUtil::IsNullOrWhiteSpace(row->Name)) nameKey = StringUtil::Trim(row->Name);
    if (!StringUtil::IsNullOrWhiteSpace(row->Desc)) descKey = StringUtil::Trim(row->Desc);
    return !nameKey.empty() || !descKey.empty();
}

// Needs both the icon path and the atlas name in the row. When the atlas fails to load the result
// is false although iconPath is already filled, so the outputs count only on true.
bool ExplorationNodeIconHelper::TryGetAtlasAndIconPath(ExplorationNodeType type, std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                       std::string& iconPath) {
    atlas = nullptr;
    iconPath.clear();
    DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable> row;
    if (!TryGetRow(type, row) || row->IconPath.empty() || row->SpriteAtlas.empty()) return false;
    atlas = GetOrLoadAtlas(row->SpriteAtlas);
    iconPath = row->IconPath;
    return atlas != nullptr;
}

// Loaded atlases are shared by all nodes through a static cache that is not emptied here, so they
// stay in memory once loaded. A real atlas without sprites counts as a failure and is not cached,
// which means the next call tries to load it again.
std::shared_ptr<engine::SpriteAtlas> ExplorationNodeIconHelper::GetOrLoadAtlas(const std::string& atlasName) {
    if (atlasName.empty()) return nullptr;
    static std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>> s_atlasCache;
    const auto it = s_atlasCache.find(atlasName);
    if (it != s_atlasCache.end() && !it->second->isPlaceholder()) return it->second;
    // A missing atlas is not kept: its generated stand-in is handed out and the atlas is looked for again.
    auto atlas = engine::SpriteAtlas::Load(DRUV_Data::CommonPreset::Format("SpriteAtlas/{0}", atlasName));
    if (!atlas || (!atlas->isPlaceholder() && atlas->spriteCount() == 0)) return nullptr;
    if (atlas->isPlaceholder()) return atlas;
    s_atlasCache[atlasName] = atlas;
    return atlas;
}

void ExplorationNodeIconHelper::ApplyNodeIcon(engine::Image* image, ExplorationNodeType type) {
    if (!image) return;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    std::string iconPath;
    if (TryGetAtlasAndIconPath(type, atlas, iconPath)) {
        DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, atlas, iconPath);
        // The image is switched off when the atlas had no sprite for the path, and on again when a
        // later type does have one.
        image->SetEnabled(image->sprite() != nullptr);
        return;
    }
    image->SetSprite(nullptr);
    image->SetEnabled(false);
}

// ---- node button ----

void Exploration_NodeSlot::Start() {
    if (DRUV_UI::UIButton* button = _button.get()) {
        // The listener reads _onClicked and the indices at the time of the click. Bind can
        // therefore run before or after Start, and can be repeated, without touching the button's
        // listener.
        _clickToken = button->onClick.Add(this, [this] {
            if (_onClicked) _onClicked(_waveIndex, _slotIndex);
        });
    }
}

void Exploration_NodeSlot::OnDestroy() {
    if (DRUV_UI::UIButton* button = _button.get()) button->onClick.Remove(_clickToken);
    _clickToken = 0;
}

// Waves count from 1 and slots from 0; both are handed back unchanged to the click callback.
void Exploration_NodeSlot::Bind(int waveIndex1Based, int slotIndex, std::function<void(int, int)> onClicked) {
    _waveIndex = waveIndex1Based;
    _slotIndex = slotIndex;
    _onClicked = std::move(onClicked);
}

// Sets every visible part on each call, so a reused slot keeps nothing of its former look. The
// selectable overlay follows interactable, while isSelected marks a committed choice and
// isSelecting one that is still pending.
void Exploration_NodeSlot::Apply(ExplorationNodeType nodeType, bool interactable, bool isSelected, bool useGrayScale, bool isSelecting) {
    ExplorationNodeIconHelper::ApplyNodeIcon(_iconImage.get(), nodeType);
    if (DRUV_UI::UIButton* button = _button.get()) {
        button->SetInteractable(interactable);
        button->SetGrayScale(useGrayScale);
    }
    if (engine::GameObject* o = _selectedOverlay.get()) o->SetActive(isSelected);
    if (engine::GameObject* o = _selectableOverlay.get()) o->SetActive(interactable);
    if (engine::GameObject* o = _selectingOverlay.get()) o->SetActive(isSelecting);
}

void Exploration_NodeSlot::SetSelectingOverlay(bool on) {
    if (engine::GameObject* o = _selectingOverlay.get()) o->SetActive(on);
}

// Rails aim at the slot's own rectangle; the result is null if the slot does not sit on a
// RectTransform.
engine::RectTransform* Exploration_NodeSlot::LineAnchor() const { return dynamic_cast<engine::RectTransform*>(transform()); }

// ---- wave row ----

void Exploration_WaveContainer::BindWaveIndex(int waveIndex1Based) {
    _waveIndex = std::max(1, waveIndex1Based);
    ResolveSlotRoot();
}

// Searches direct children only, and only if no root is assigned yet. If none has the expected
// name the root stays null and RebuildSlots creates nothing.
void Exploration_WaveContainer::ResolveSlotRoot() {
    if (_slotRoot) return;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        if (child && child->gameObject()->name == "Layout_Container") {
            _slotRoot = child;
            return;
        }
    }
}

void Exploration_WaveContainer::DestroySlots() {
    for (const auto& slot : _spawnedSlots) {
        if (Exploration_NodeSlot* view = slot.get()) {
            // Hidden before being destroyed, since an object can remain for a while with its
            // destruction pending and would otherwise show beside its replacement.
            view->gameObject()->SetActive(false);
            engine::Destroy(view->gameObject());
        }
    }
    _spawnedSlots.clear();
    _builtLooks.clear();
    // Forgetting the template makes CanKeepSlots refuse until a complete row has been built again.
    _builtTemplate = nullptr;
}

// Keeping slots requires the same template, the same looks and views that are alive, active and
// still under the same root. A row with any interactable slot is always rebuilt, so reuse is
// limited to rows that cannot be picked from.
bool Exploration_WaveContainer::CanKeepSlots(const std::vector<SlotLook>& looks, const engine::Template* nodeSlotTemplate,
                                             const engine::Transform* root) const {
    if (nodeSlotTemplate != _builtTemplate || looks != _builtLooks || _spawnedSlots.size() != looks.size()) return false;
    for (const SlotLook& look : looks)
        if (look.interactable) return false;
    for (const auto& slot : _spawnedSlots) {
        const Exploration_NodeSlot* view = slot.get();
        if (!view || view->gameObject()->IsDestroyPending() || !view->gameObject()->activeSelf() || view->transform()->parent() != root)
            return false;
    }
    return true;
}

// Works out the look of every slot first and then decides whether the existing buttons can stay.
// Without an offer, a root or a template the row is emptied; a warning is logged only when the
// template is what is missing.
void Exploration_WaveContainer::RebuildSlots(const ExplorationWaveOffer* waveOffer, int activePickWaveIndex, const ExplorationPathMap* pathMap,
                                             const engine::Template* nodeSlotTemplate, const std::function<void(int, int)>& onSlotClicked,
                                             int pendingSelectWaveIndex, int pendingSelectSlotIndex) {
    ResolveSlotRoot();
    engine::Transform* root = _slotRoot.get();
    if (!waveOffer || !root || !nodeSlotTemplate) {
        DestroySlots();
        if (waveOffer && root)
            engine::Log::Warning("[Exploration_WaveContainer] 노드 슬롯 템플릿이 없습니다. wave=" + std::to_string(_waveIndex));
        return;
    }
    const int w = _waveIndex;
    std::vector<SlotLook> looks(static_cast<size_t>(std::max(0, waveOffer->SlotCount)));
    for (int s = 0; s < waveOffer->SlotCount; ++s) {
        const Core::ExplorationOfferSlot* slot = waveOffer->GetSlot(s);
        SlotLook& look = looks[static_cast<size_t>(s)];
        look.nodeType = slot ? slot->NodeType : ExplorationNodeType::NormalBattle;
        // A slot can be picked only in the active row, before that row is committed, and if the
        // path map can reach it.
        look.interactable = w == activePickWaveIndex && !waveOffer->IsCommitted() && pathMap && pathMap->IsSlotReachable(w, s);
        look.isSelected = waveOffer->IsCommitted() && s == waveOffer->SelectedSlotIndex;
        // Greys the roads not taken. With active wave 3 and wave 2 committed to slot 1, slot 1 of
        // wave 2 is shown as selected and its other slots are grey, while waves 3 and later are
        // not greyed.
        look.useGrayScale = w < activePickWaveIndex && !look.isSelected;
        look.isSelecting = w == pendingSelectWaveIndex && s == pendingSelectSlotIndex;
    }
    if (CanKeepSlots(looks, nodeSlotTemplate, root)) {
        // The row shows what it showed: its slots stay, bound and dressed again as new ones would be.
        for (int s = 0; s < static_cast<int>(looks.size()); ++s) {
            Exploration_NodeSlot* view = _spawnedSlots[static_cast<size_t>(s)].get();
            const SlotLook& look = looks[static_cast<size_t>(s)];
            view->Bind(w, s, onSlotClicked);
            view->Apply(look.nodeType, look.interactable, look.isSelected, look.useGrayScale, look.isSelecting);
        }
        return;
    }
    // Old slots go before new ones are made; the steps below append to _spawnedSlots and expect it
    // to be empty.
    DestroySlots();
    for (int s = 0; s < static_cast<int>(looks.size()); ++s) {
        engine::GameObject* go = engine::Instantiate(nodeSlotTemplate, root);
        if (!go) continue;
        auto* view = go->GetComponent<Exploration_NodeSlot>();
        if (!view) {
            // An instance without the slot component is of no use to the row and is removed at
            // once.
            engine::Destroy(go);
            continue;
        }
        go->name = "Node_" + std::to_string(s + 1);
        view->Bind(w, s, onSlotClicked);
        const SlotLook& look = looks[static_cast<size_t>(s)];
        view->Apply(look.nodeType, look.interactable, look.isSelected, look.useGrayScale, look.isSelecting);
        _spawnedSlots.emplace_back(view);
    }
    // Kept only when every slot stands, in order, so that a kept slot's index is its own.
    if (_spawnedSlots.size() == looks.size()) {
        _builtLooks = std::move(looks);
        _builtTemplate = nodeSlotTemplate;
    }
}

// Moves the pending mark without rebuilding, so the button that was just clicked survives its own
// click. Passing -1 for both indices clears the mark, as no row or slot has that index.
void Exploration_WaveContainer::RefreshSelectingOverlays(int pendingSelectWaveIndex, int pendingSelectSlotIndex) {
    for (int s = 0; s < static_cast<int>(_spawnedSlots.size()); ++s)
        if (Exploration_NodeSlot* view = _spawnedSlots[static_cast<size_t>(s)].get())
            view->SetSelectingOverlay(_waveIndex == pendingSelectWaveIndex && s == pendingSelectSlotIndex);
}

// Returns false for an index out of range as well as for a view that no longer exists, with view
// set to null in both cases.
bool Exploration_WaveContainer::TryGetSlotView(int slotIndex, Exploration_NodeSlot*& view) const {
    view = nullptr;
    if (slotIndex < 0 || slotIndex >= static_cast<int>(_spawnedSlots.size())) return false;
    view = _spawnedSlots[static_cast<size_t>(slotIndex)].get();
    return view != nullptr;
}

// ---- rails ----

std::shared_ptr<engine::Material> Exploration_MapPathLinesView::s_railMaterialTemplate;

void Exploration_MapPathLinesView::Awake() {
    // Space for the largest number of rails is reserved up front, so the pool does not reallocate
    // while it grows towards that limit.
    _pool.reserve(MaxEdges);
    EnsureSetup();
}

// One material is shared by all instances through the static member. If the shader is not found
// the member stays null, and the next setup tries again.
void Exploration_MapPathLinesView::EnsureRailMaterial() {
    if (s_railMaterialTemplate) return;
    const engine::Shader* shader = engine::Shader::Find(RailShaderName);
    if (!shader) {
        engine::Log::Warning(std::string("[Exploration_MapPathLinesView] 쉐이더를 찾지 못했습니다: ") + RailShaderName);
        return;
    }
    s_railMaterialTemplate = std::make_shared<engine::Material>(shader);
    s_railMaterialTemplate->name = "ExplorationPathRail";
}

// Can be called repeatedly; it fills in only what is still missing. Without an assigned lines root
// the view's own transform is used. If that is not a RectTransform, _linesRootRect stays null and
// Rebuild draws no rails.
void Exploration_MapPathLinesView::EnsureSetup() {
    if (!_linesRootRect) {
        engine::Transform* root = _linesRoot ? _linesRoot.get() : transform();
        auto* rect = dynamic_cast<engine::RectTransform*>(root);
        if (!rect) engine::Log::Warning("[Exploration_MapPathLinesView] 라인 루트가 RectTransform이 아닙니다.");
        _linesRootRect = rect;
    }
    EnsureRailMaterial();
    if (!_segmentTemplate) _segmentTemplate = engine::Resources::LoadTemplate(DefaultSegmentTemplateResourcePath);
}

// Prefers the template and falls back to a segment built in code when the template is missing or
// lacks the component. New segments start hidden, so a pooled one is not seen before an edge uses
// it.
SoulBoardTopologyLinkSegmentView* Exploration_MapPathLinesView::CreateSegmentInstance(int poolIndex) {
    engine::Transform* parent = _linesRoot ? _linesRoot.get() : transform();
    SoulBoardTopologyLinkSegmentView* segment = nullptr;
    if (_segmentTemplate) {
        if (engine::GameObject* go = engine::Instantiate(_segmentTemplate, parent)) {
            segment = go->GetComponent<SoulBoardTopologyLinkSegmentView>();
            if (!segment) engine::Destroy(go);
        }
    }
    if (!segment) segment = SoulBoardTopologyLinkSegmentView::Create(parent, poolIndex, s_railMaterialTemplate);
    if (!segment) return nullptr;
    segment->gameObject()->name = "ExplorationPathSegment_" + std::to_string(poolIndex);
    segment->EnsureInitialized(s_railMaterialTemplate);
    segment->gameObject()->SetActive(false);
    return segment;
}

bool Exploration_MapPathLinesView::ResolveAnchorCenter(int wave, int slot, engine::Vector3& center) {
    engine::RectTransform* anchor = _slotAnchorResolver ? _slotAnchorResolver(wave, slot) : nullptr;
    if (!anchor) return false;
    anchor->GetWorldCorners(_cornerScratch.data());
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (180,
    // 280) give (140, 240).
    center = (_cornerScratch[0] + _cornerScratch[2]) * 0.5f;
    return true;
}

// Puts one edge on the next free pool segment. The count rises only at the end, so when the layout
// is refused the next edge reuses the same index and overwrites these entries. The caller must
// stop at MaxEdges, because the edge arrays are indexed without a check here.
bool Exploration_MapPathLinesView::ApplyEdge(int fromWave, int fromSlot, int toWave, int toSlot, engine::Color color, bool flow,
                                             std::uint8_t priority, engine::Vector3 from, engine::Vector3 to) {
    const int index = _activeEdgeCount;
    while (static_cast<int>(_pool.size()) <= index) {
        SoulBoardTopologyLinkSegmentView* created = CreateSegmentInstance(static_cast<int>(_pool.size()));
        if (!created) return false;
        _pool.emplace_back(created);
    }
    SoulBoardTopologyLinkSegmentView* segment = _pool[static_cast<size_t>(index)].get();
    if (!segment) return false;
    const auto i = static_cast<size_t>(index);
    _edgeFromWave[i] = fromWave;
    _edgeFromSlot[i] = fromSlot;
    _edgeToWave[i] = toWave;
    _edgeToSlot[i] = toSlot;
    _edgeEnableFlow[i] = flow;
    _edgeDrawPriority[i] = priority;
    segment->ConfigureDimensions(_railThickness, 0.0f, _flowBandWidth);
    segment->ConfigureUvMapping(_uvMode, _repeatTileLengthPx, _railTexture);
    segment->ApplySingleLinkVisual(color, color, true);
    if (!segment->TryApplyLayout(_linesRootRect.get(), from, to, _endpointInset, MinRenderableLineLength)) return false;
    // A zero time step sets the flow state straight away without moving it.
    segment->AdvanceFlow(0.0f, _flowSpeed, _flowStrength, _enableFlow && flow);
    ++_activeEdgeCount;
    return true;
}

// Hides pooled segments from this index on and keeps them for later rebuilds. A negative index
// counts as 0.
void Exploration_MapPathLinesView::HideFrom(int index) {
    for (size_t i = static_cast<size_t>(std::max(0, index)); i < _pool.size(); ++i)
        if (SoulBoardTopologyLinkSegmentView* segment = _pool[i].get()) segment->gameObject()->SetActive(false);
}

// Orders segments by priority, one pass per value: plain rails first, then the committed path,
// then the choices open now. Edges of equal priority keep the order in which they were added.
void Exploration_MapPathLinesView::ReorderByPriority() {
    int sibling = 0;
    for (std::uint8_t priority = 0; priority <= 2; ++priority) {
        for (int e = 0; e < _activeEdgeCount; ++e) {
            if (_edgeDrawPriority[static_cast<size_t>(e)] != priority) continue;
            SoulBoardTopologyLinkSegmentView* segment = _pool[static_cast<size_t>(e)].get();
            if (!segment) continue;
            // A segment already in its place is left alone: the order stands as it is.
            if (engine::Transform* t = segment->transform(); t->GetSiblingIndex() != sibling) t->SetSiblingIndex(sibling);
            ++sibling;
        }
    }
}

// Goes over the links between neighbouring waves and gives each drawable one a colour and a
// priority. Without a map, a resolver or a root rectangle, all rails are hidden. Edge slots are
// refilled from 0, so rails left over from a larger map must be hidden at the end.
void Exploration_MapPathLinesView::Rebuild(const std::shared_ptr<ExplorationPathMap>& map, AnchorResolver slotAnchorResolver) {
    EnsureSetup();
    _boundMap = map;
    _slotAnchorResolver = std::move(slotAnchorResolver);
    _activeEdgeCount = 0;
    if (!map || !_slotAnchorResolver || !_linesRootRect) {
        HideFrom(0);
        return;
    }
    const int active = map->ActivePickWaveIndex;
    int previousSelected = -1;
    // Slot chosen in the wave before the active one. It stays -1 when there is no such wave, as at
    // the start of a run, and then no link can match as a frontier.
    if (auto previous = map->GetWave(active - 1); previous && previous->IsCommitted()) previousSelected = previous->SelectedSlotIndex;
    engine::Vector3 from, to;
    bool full = false;
    // Stops one short of MaxWaveCount because each step pairs wave f with wave f + 1.
    for (int f = 1; f < map->MaxWaveCount && !full; ++f) {
        const auto a = map->GetWave(f);
        const auto b = map->GetWave(f + 1);
        if (!a || !b || a->SlotCount <= 0) continue;
        for (int s = 0; s < a->SlotCount && !full; ++s) {
            const Core::ExplorationOfferSlot* slot = a->GetSlot(s);
            if (!slot) continue;
            for (int k = 0; k < slot->OutgoingLinkCount; ++k) {
                const int t = slot->GetOutgoingLink(k);
                // Links that point outside the next wave's slots are skipped, as are links whose
                // ends have no anchor.
                if (t < 0 || t >= b->SlotCount) continue;
                if (!ResolveAnchorCenter(f, s, from) || !ResolveAnchorCenter(f + 1, t, to)) continue;
                // A link belongs to the walked path only if both of its ends were chosen. With
                // wave 2 committed to slot 1 and wave 3 active, a link from slot 1 to a reachable
                // slot of wave 3 is a frontier, and one from slot 0 is a plain rail.
                const bool committed = a->IsCommitted() && b->IsCommitted() && a->SelectedSlotIndex == s && b->SelectedSlotIndex == t;
                if (committed) ApplyEdge(f, s, f + 1, t, _committedPathColor, true, 1, from, to);
                else if (f + 1 == active && s == previousSelected && map->IsSlotReachable(active, t))
                    ApplyEdge(f, s, f + 1, t, _frontierPathColor, true, 2, from, to);
                else ApplyEdge(f, s, f + 1, t, _defaultPathColor, false, 0, from, to);
                // The edge arrays are full at this point. The flag also ends the two outer loops,
                // and any remaining links are not drawn.
                if (_activeEdgeCount >= MaxEdges) {
                    full = true;
                    break;
                }
            }
        }
    }
    HideFrom(_activeEdgeCount);
    ReorderByPriority();
}

// Drops the resolver along with the map, so LateUpdate stops calling back into the popup that
// supplied it. The segments stay pooled.
void Exploration_MapPathLinesView::Clear() {
    _boundMap.reset();
    _slotAnchorResolver = nullptr;
    _activeEdgeCount = 0;
    HideFrom(0);
}

// The index is clamped to the array bounds but not to the active count, so the values are
// meaningful only for an edge below that count.
void Exploration_MapPathLinesView::EdgeEnds(int edge, int& fromWave, int& fromSlot, int& toWave, int& toSlot) const {
    const auto i = static_cast<size_t>(std::clamp(edge, 0, MaxEdges - 1));
    fromWave = _edgeFromWave[i];
    fromSlot = _edgeFromSlot[i];
    toWave = _edgeToWave[i];
    toSlot = _edgeToSlot[i];
}

SoulBoardTopologyLinkSegmentView* Exploration_MapPathLinesView::EdgeSegment(int edge) const {
    if (edge < 0 || edge >= _activeEdgeCount || edge >= static_cast<int>(_pool.size())) return nullptr;
    return _pool[static_cast<size_t>(edge)].get();
}

// Lays the rails out again every frame, after the regular updates, so that they follow the nodes
// while the map scrolls. A rail whose node has lost its anchor is hidden for that frame.
void Exploration_MapPathLinesView::LateUpdate() {
    if (!_boundMap || !_slotAnchorResolver || _activeEdgeCount <= 0) return;
    // Unscaled time keeps the flow moving while the game is paused.
    const float dt = _useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    engine::Vector3 from, to;
    for (int e = 0; e < _activeEdgeCount; ++e) {
        SoulBoardTopologyLinkSegmentView* segment = _pool[static_cast<size_t>(e)].get();
        if (!segment) continue;
        const auto i = static_cast<size_t>(e);
        if (!ResolveAnchorCenter(_edgeFromWave[i], _edgeFromSlot[i], from) || !ResolveAnchorCenter(_edgeToWave[i], _edgeToSlot[i], to)) {
            segment->gameObject()->SetActive(false);
            continue;
        }
        segment->TryApplyLayout(_linesRootRect.get(), from, to, _endpointInset, MinRenderableLineLength);
        if (segment->gameObject()->activeSelf()) segment->AdvanceFlow(dt, _flowSpeed, _flowStrength, _enableFlow && _edgeEnableFlow[i]);
    }
}

// ---- popup ----

Ingame_CombatExplorationPopup* Ingame_CombatExplorationPopup::OpenFromResources(std::function<void()> onClosed) {
    DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("[Ingame_CombatExplorationPopup] PopupManager.Instance가 null입니다.");
        return nullptr;
    }
    return manager->OpenPopup<Ingame_CombatExplorationPopup>(PopupResourceKey, DRUV_Data::CommonPreset::Format(PopupPathPattern, PopupResourceKey),
                                                              false, std::move(onClosed));
}

Core::InRunState* Ingame_CombatExplorationPopup::ResolveRunState() const {
    InGameManager* root = InGameManager::Instance();
    return root ? root->RunState() : nullptr;
}

// Open calls this directly, so the flag keeps a second call from adding the enter listener twice.
void Ingame_CombatExplorationPopup::Start() {
    if (_listenersAdded) return;
    _listenersAdded = true;
    if (DRUV_UI::UIButton* enter = _enterButton.get()) _enterToken = enter->onClick.Add(this, [this] { HandleEnterClicked(); });
}

// The order matters. Templates must be loaded before the map is drawn, as rows without a slot
// template are emptied, and the pending choice is reset first so that no mark from the last
// opening is drawn. Centring is scheduled last because it needs the finished rows.
void Ingame_CombatExplorationPopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    Start();
    EnsureWaveContainerTemplate();
    EnsureNodeSlotTemplate();
    BindSceneFlowHost();
    _pendingWaveIndex = _pendingSlotIndex = -1;
    ClearNodeTexts();
    RefreshEnterButtonState();
    RefreshMapVisual();
    ScheduleCenterActiveWave();
}

void Ingame_CombatExplorationPopup::OnDisable() {
    _centerActiveWaveRoutine.Stop();
    UnbindFlowHost();
    // The rails hold a resolver that captures this popup, so they are cleared while it is
    // disabled.
    if (Exploration_MapPathLinesView* lines = _pathLinesView.get()) lines->Clear();
}

void Ingame_CombatExplorationPopup::Teardown() {
    if (DRUV_UI::UIButton* enter = _enterButton.get()) enter->onClick.Remove(_enterToken);
    _enterToken = 0;
    _centerActiveWaveRoutine.Stop();
    UnbindFlowHost();
    DestroyWaveContainers();
    UIPopupBase::Teardown();
}

void Ingame_CombatExplorationPopup::EnsureWaveContainerTemplate() {
    if (_waveContainerTemplate) return;
    _waveContainerTemplate = engine::Resources::LoadTemplate(DRUV_Data::CommonPreset::Format(PopupPathPattern, WaveContainerTemplateResourceName));
    if (!_waveContainerTemplate) engine::Log::Warning("[Ingame_CombatExplorationPopup] 웨이브 컨테이너 템플릿이 없습니다: " + std::string(WaveContainerTemplateResourceName));
}

void Ingame_CombatExplorationPopup::EnsureNodeSlotTemplate() {
    if (_nodeSlotTemplate) return;
    _nodeSlotTemplate = engine::Resources::LoadTemplate(DRUV_Data::CommonPreset::Format(PopupPathPattern, NodeSlotTemplateResourceName));
    if (!_nodeSlotTemplate) engine::Log::Warning("[Ingame_CombatExplorationPopup] 노드 슬롯 템플릿이 없습니다: " + std::string(NodeSlotTemplateResourceName));
}

void Ingame_CombatExplorationPopup::BindSceneFlowHost() {
    // Releases the former host first, so the popup is not left bound to two hosts.
    UnbindFlowHost();
    if (InGameExplorationFlowHost* host = InGameExplorationFlowHost::FindInScene()) {
        _boundFlowHost = host;
        host->BindPopup(this);
    }
}

// Resetting the reference makes a second call harmless; both OnDisable and Teardown come through
// here.
void Ingame_CombatExplorationPopup::UnbindFlowHost() {
    if (InGameExplorationFlowHost* host = _boundFlowHost.get()) host->UnbindPopup(this);
    _boundFlowHost.reset();
}

void Ingame_CombatExplorationPopup::DestroyWaveContainers() {
    for (const auto& row : _spawnedWaveContainers) {
        if (Exploration_WaveContainer* view = row.get()) {
            view->gameObject()->SetActive(false);
            engine::Destroy(view->gameObject());
        }
    }
    _spawnedWaveContainers.clear();
    // -1 matches no requested count, so the next EnsureWaveContainers has to build.
    _ensuredWaveCount = -1;
}

void Ingame_CombatExplorationPopup::EnsureWaveContainers(int count) {
    if (count <= 0) count = ExplorationPathMap::DefaultMaxWaveCount;
    // Comparing the number of rows as well as the remembered count makes an incomplete set, where
    // some instance failed, be built again on the next refresh.
    if (_ensuredWaveCount == count && static_cast<int>(_spawnedWaveContainers.size()) == count) return;
    DestroyWaveContainers();
    EnsureWaveContainerTemplate();
    engine::Transform* parent = _waveContainersRoot.get();
    // Without an explicit root the rows go under the scroll view's content.
    if (!parent) {
        engine::ScrollRect* scroll = _scrollView.get();
        parent = scroll ? scroll->content.get() : nullptr;
    }
    if (!_waveContainerTemplate || !parent) return;
    for (int i = 1; i <= count; ++i) {
        engine::GameObject* go = engine::Instantiate(_waveContainerTemplate, parent);
        if (!go) continue;
        auto* row = go->GetComponent<Exploration_WaveContainer>();
        if (!row) {
            engine::Destroy(go);
            continue;
        }
        // Single digits get a leading zero: Wave_07, Wave_12.
        go->name = (i < 10 ? "Wave_0" : "Wave_") + std::to_string(i);
        row->BindWaveIndex(std::max(1, i));
        _spawnedWaveContainers.emplace_back(row);
    }
    _ensuredWaveCount = count;
}

// Redraws the popup from the run state: rows, their slots, the rails, the title and the enter
// button. Rails come after the slots because their ends are looked up in the slot views. Without a
// run state or a map, everything stays as it was.
void Ingame_CombatExplorationPopup::RefreshMapVisual() {
    Core::InRunState* runState = ResolveRunState();
    if (!runState) return;
    _boundRunState = runState;
    // Holding a shared pointer keeps the map alive through the whole refresh.
    const std::shared_ptr<ExplorationPathMap> map = runState->PathMap;
    if (!map) return;
    EnsureWaveContainers(map->MaxWaveCount);
    const auto onClick = [this](int wave, int slot) { HandleSlotClicked(wave, slot); };
    for (const auto& ref : _spawnedWaveContainers) {
        Exploration_WaveContainer* row = ref.get();
        if (!row) continue;
        const auto offer = map->GetWave(row->WaveIndex());
        row->RebuildSlots(offer.get(), map->ActivePickWaveIndex, map.get(), _nodeSlotTemplate, onClick, _pendingWaveIndex, _pendingSlotIndex);
    }
    RebuildPathLinesAfterLayout(map);
    RefreshTitleText();
    RefreshEnterButtonState();
}

// Marks a reachable node as pending without changing the path map, so the player can still switch
// to another. Clicking the node that is already pending does nothing and does not replay the
// animation.
void Ingame_CombatExplorationPopup::HandleSlotClicked(int waveIndex1Based, int slotIndex) {
    Core::InRunState* runState = ResolveRunState();
    const ExplorationPathMap* map = runState ? runState->PathMap.get() : nullptr;
    if (!map || !map->IsSlotReachable(waveIndex1Based, slotIndex)) return;
    if (waveIndex1Based == _pendingWaveIndex && slotIndex == _pendingSlotIndex) return;
    // Read before the indices are overwritten: the first choice and a change of choice play
    // different animations, and afterwards the two could not be told apart.
    const char* state = HasPendingSelection() ? AnimStateSelectOther : AnimStateSelect;
    _pendingWaveIndex = waveIndex1Based;
    _pendingSlotIndex = slotIndex;
    for (const auto& row : _spawnedWaveContainers)
        if (Exploration_WaveContainer* r = row.get()) r->RefreshSelectingOverlays(_pendingWaveIndex, _pendingSlotIndex);
    ApplyPendingNodeTexts(map);
    engine::AnimationPlayer* player = _selectStatePlayer.get();
    // The animation is played only on an active player; the selection itself is valid either way.
    if (player && player->isActiveAndEnabled() && player->gameObject()->activeInHierarchy()) {
        player->Play(state, 0, 0.0f);
        _lastSelectState = state;
    }
    RefreshEnterButtonState();
}

void Ingame_CombatExplorationPopup::ClearNodeTexts() {
    if (auto* t = _nodeNameText.get()) t->SetDisplayText("");
    if (auto* t = _nodeDescText.get()) t->SetDisplayText("");
    if (engine::GameObject* root = _battleMonsterCountRoot.get()) root->SetActive(false);
}

// Shows the name and description of the pending node type. With no pending slot or no keys for the
// type, the texts and the monster count are cleared together.
void Ingame_CombatExplorationPopup::ApplyPendingNodeTexts(const ExplorationPathMap* map) {
    const auto offer = (HasPendingSelection() && map) ? map->GetWave(_pendingWaveIndex) : nullptr;
    const Core::ExplorationOfferSlot* slot = offer ? offer->GetSlot(_pendingSlotIndex) : nullptr;
    std::string nameKey, descKey;
    if (!slot || !ExplorationNodeIconHelper::TryGetNameDescKeys(slot->NodeType, nameKey, descKey)) {
        ClearNodeTexts();
        return;
    }
    if (auto* t = _nodeNameText.get()) {
        // An empty key is written as blank text, so that the previous node's text does not remain.
        if (nameKey.empty()) t->SetDisplayText("");
        else t->SetText(nameKey);
    }
    if (auto* t = _nodeDescText.get()) {
        if (descKey.empty()) t->SetDisplayText("");
        else t->SetText(descKey);
    }
    ApplyMonsterCountPreview(map, slot->NodeType);
}

// Shown only for combat nodes with a known spawn count. The first count indicators are lit: 3 of 5
// turns on indices 0 to 2. A larger count lights all of them and a negative one lights none.
void Ingame_CombatExplorationPopup::ApplyMonsterCountPreview(const ExplorationPathMap* map, ExplorationNodeType type) {
    engine::GameObject* root = _battleMonsterCountRoot.get();
    if (!root) return;
    int count = 0;
    if (Core::ExplorationNodeTypeExtensions::IsCombatNode(type) &&
        Core::InGameMonsterWaveSpawnPreview::TryGetSpawnCountForNode(map, _pendingWaveIndex, _pendingSlotIndex, count)) {
        root->SetActive(true);
        for (size_t i = 0; i < _battleMonsterCountIndicators.size(); ++i)
            if (engine::GameObject* indicator = _battleMonsterCountIndicators[i].get())
                indicator->SetActive(static_cast<int>(i) < std::max(0, count));
        return;
    }
    root->SetActive(false);
}

void Ingame_CombatExplorationPopup::RefreshEnterButtonState() {
    DRUV_UI::UIButton* enter = _enterButton.get();
    if (!enter) return;
    const bool ready = HasPendingSelection();
    enter->SetDisabled(!ready);
    enter->SetSelected(ready);
    enter->SetLocalizedText(ready ? LocaleKeyEnterButtonReady : LocaleKeyEnterButtonIdle);
}

// Resets the choice, its texts and the enter button. The rows are touched only on request, which
// spares the work when they are about to be redrawn anyway.
void Ingame_CombatExplorationPopup::ClearPendingSelection(bool refreshOverlays) {
    _pendingWaveIndex = _pendingSlotIndex = -1;
    ClearNodeTexts();
    RefreshEnterButtonState();
    if (refreshOverlays)
        for (const auto& row : _spawnedWaveContainers)
            if (Exploration_WaveContainer* r = row.get()) r->RefreshSelectingOverlays(-1, -1);
}

// Commits the pending node and tells the listeners. If the path map refuses the pick, the method
// returns early and the pending choice stays as it was.
void Ingame_CombatExplorationPopup::HandleEnterClicked() {
    if (!HasPendingSelection()) return;
    Core::InRunState* runState = ResolveRunState();
    if (!runState || !runState->PathMap) return;
    // Copied because the pending indices are reset before the event below still needs them.
    const int wave = _pendingWaveIndex;
    const int slot = _pendingSlotIndex;
    ExplorationNodeType pickedType = ExplorationNodeType::NormalBattle;
    if (!runState->PathMap->TryCommitPick(wave, slot, pickedType)) return;
    _pendingWaveIndex = _pendingSlotIndex = -1;
    ClearNodeTexts();
    RefreshEnterButtonState();
    // Raised after the commit and the reset, so listeners find the path map updated and no choice
    // pending.
    OnNodePicked.Invoke(wave, slot, pickedType);
    // With a host bound to this popup the next step is left to it. Otherwise the popup redraws
    // itself to show the newly committed map.
    if (_boundFlowHost && _boundFlowHost->IsBoundTo(this)) return;
    engine::Log::Info("[Ingame_CombatExplorationPopup] 확정 wave=" + std::to_string(wave) + " slot=" + std::to_string(slot) +
                      " type=" + NodeTypeName(pickedType) + " (FlowHost 없음)");
    RefreshMapVisual();
}

void Ingame_CombatExplorationPopup::RefreshTitleText() {
    Core::InRunState* runState = ResolveRunState();
    // Without a run state or a map the title shows wave 1.
    const int active = runState && runState->PathMap ? runState->PathMap->ActivePickWaveIndex : 1;
    if (auto* t = _titleText.get()) t->SetDynamicText(WaveNumberKey, std::max(1, active));
}

// Rows are matched by their stored wave index and not by position, since a failed instance would
// shift the positions. A null result makes the rails skip or hide that edge.
engine::RectTransform* Ingame_CombatExplorationPopup::ResolveSlotAnchor(int waveIndex1Based, int slotIndex) const {
    for (const auto& ref : _spawnedWaveContainers) {
        Exploration_WaveContainer* row = ref.get();
        if (!row || row->WaveIndex() != waveIndex1Based) continue;
        Exploration_NodeSlot* view = nullptr;
        return row->TryGetSlotView(slotIndex, view) ? view->LineAnchor() : nullptr;
    }
    return nullptr;
}

void Ingame_CombatExplorationPopup::RebuildPathLinesAfterLayout(const std::shared_ptr<ExplorationPathMap>& map) {
    Exploration_MapPathLinesView* lines = _pathLinesView.get();
    if (!map || !lines) return;
    // Slots made in this same frame have no final position until layout has run, so it is forced
    // here before the rails read the corners.
    engine::Canvas::ForceUpdateCanvases();
    if (engine::ScrollRect* scroll = _scrollView.get())
        if (engine::RectTransform* content = scroll->content.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    lines->Rebuild(map, [this](int wave, int slot) { return ResolveSlotAnchor(wave, slot); });
}

void Ingame_CombatExplorationPopup::ScheduleCenterActiveWave() {
    // Stops a centring that is still waiting, so two of them cannot move the content one after the
    // other.
    _centerActiveWaveRoutine.Stop();
    if (isActiveAndEnabled()) _centerActiveWaveRoutine = StartCoroutine(CenterActiveWaveAfterLayoutRoutine());
}

engine::Routine Ingame_CombatExplorationPopup::CenterActiveWaveAfterLayoutRoutine() {
    // Waits for the next frame and its end, so that the layout of the new rows has settled before
    // heights are measured.
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    _centerActiveWaveRoutine = engine::Coroutine{};
    // The popup may have been disabled and the run replaced during the wait, so everything is
    // looked up again from here on.
    if (!isActiveAndEnabled()) co_return;
    engine::ScrollRect* scroll = _scrollView.get();
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    Core::InRunState* runState = ResolveRunState();
    if (!content || !runState || !runState->PathMap) co_return;
    const std::shared_ptr<ExplorationPathMap> map = runState->PathMap;
    engine::Canvas::ForceUpdateCanvases();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    CenterWaveContainerInViewport(map->ActivePickWaveIndex);
    // The content has just moved, so the rails are rebuilt at the new node positions.
    RebuildPathLinesAfterLayout(map);
}

// Scrolls so that the wave's row sits in the middle of the viewport, as far as the ends of the
// content allow. A wave without a row leaves the scroll position alone.
void Ingame_CombatExplorationPopup::CenterWaveContainerInViewport(int waveIndex1Based) {
    engine::ScrollRect* scroll = _scrollView.get();
    if (!scroll) return;
    engine::RectTransform* content = scroll->content.get();
    // If no viewport is assigned, the scroll view's own rectangle is used as the visible area.
    engine::RectTransform* viewport = scroll->viewport ? scroll->viewport.get() : dynamic_cast<engine::RectTransform*>(scroll->transform());
    if (!content || !viewport) return;
    Exploration_WaveContainer* target = nullptr;
    for (const auto& ref : _spawnedWaveContainers)
        if (Exploration_WaveContainer* row = ref.get(); row && row->WaveIndex() == waveIndex1Based) {
            target = row;
            break;
        }
    if (!target) return;
    auto* rowRect = dynamic_cast<engine::RectTransform*>(target->transform());
    if (!rowRect) return;
    // The row's centre height relative to the content's pivot (its top edge).
    engine::Vector3 corners[4];
    rowRect->GetWorldCorners(corners);
    const engine::Vector3 centerWorld = (corners[0] + corners[2]) * 0.5f;
    const engine::Vector3 local = content->InverseTransformPoint(centerWorld);
    const engine::Rect contentRect = content->rect();
    // Distance from the content's top edge to the row's centre, negative downwards: a centre 900
    // below the top gives -900.
    const float c = local.y - contentRect.yMax();
    const float H = contentRect.height;
    const float V = viewport->rect().height;
    // Leftover scrolling speed would carry the content away from the position set below.
    scroll->StopMovement();
    const engine::Vector2 position = content->anchoredPosition();
    // Content that fits is placed at the top. Returning here also keeps H - V above 0 for the
    // division further down.
    if (H <= V) {
        content->SetAnchoredPosition({position.x, 0.0f});
        scroll->SetVerticalNormalizedPosition(1.0f);
        return;
    }
    // Example with V = 600 and H = 2000: a row at c = -900 gives -300 + 900 = 600. A row at -100
    // would give -200 and is held at 0, the top; one at -1900 would give 1600 and is held at 1400,
    // the bottom.
    const float offset = std::clamp(-V / 2.0f - c, 0.0f, H - V);
    content->SetAnchoredPosition({position.x, offset});
    // The normalized position runs from 1 at the top to 0 at the bottom, so the offset of 600 out
    // of 1400 becomes about 0.57.
    float normalized = 1.0f - offset / (H - V);
    if (normalized < 0.0f) normalized = 0.0f;
    if (normalized > 1.0f) normalized = 1.0f;
    scroll->SetVerticalNormalizedPosition(normalized);
}

}  // namespace Game::InGame
