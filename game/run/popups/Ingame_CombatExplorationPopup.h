/*
 * Shows the map of waves and nodes as a popup in which the player marks a node and then confirms
 * it. The popup holds one container per wave, each container holds the node buttons of its row,
 * and a press travels back up as a wave and slot pair. The popup keeps that pair as the pending
 * choice, and the containers use it to draw the mark. Rails are drawn by a separate view that asks
 * for node positions through a callback, so slots have to exist and be laid out before the rails
 * are built. Wave indexes start at 1 and slot indexes at 0 throughout.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/core/ExplorationNodeType.h"
#include "game/data/ResourcePathTable.h"
#include "game/soulboard/view/SoulBoardLinkRailUvMode.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
// Forward declarations are enough here because these types are used only through pointers and
// smart references; code that dereferences them needs the full headers.
class AnimationPlayer;
class GameObject;
class Image;
class Material;
class RectTransform;
class ScrollRect;
class SpriteAtlas;
class Texture;
class Transform;
struct Template;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}
namespace Game::Core {
class ExplorationPathMap;
class ExplorationWaveOffer;
class InRunState;
}  // namespace Game::Core
namespace Game::InGame::SoulBoard {
class SoulBoardTopologyLinkSegmentView;
}

namespace Game::InGame {

class InGameExplorationFlowHost;

// Node icons, names and descriptions from the resource path table rows "Node_*".
class ExplorationNodeIconHelper {
public:
    static constexpr const char* IdNormalBattle = "Node_Normal_Battle";
    static constexpr const char* IdRest = "Node_Rest";
    static constexpr const char* IdShop = "Node_Shop";
    static constexpr const char* IdEvent = "Node_Event";
    static constexpr const char* IdBossBattle = "Node_Boss_Battle";

    static const char* GetResourcePathStringId(Core::ExplorationNodeType type);
    static bool TryGetRow(Core::ExplorationNodeType type, DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable>& row);
    static bool TryGetNameDescKeys(Core::ExplorationNodeType type, std::string& nameKey, std::string& descKey);
    static bool TryGetAtlasAndIconPath(Core::ExplorationNodeType type, std::shared_ptr<engine::SpriteAtlas>& atlas, std::string& iconPath);
    static void ApplyNodeIcon(engine::Image* image, Core::ExplorationNodeType type);
    // "SpriteAtlas/{name}", kept for the life of the process once found.
    static std::shared_ptr<engine::SpriteAtlas> GetOrLoadAtlas(const std::string& atlasName);
};

// One node button of the map.
class Exploration_NodeSlot : public engine::Component {
public:
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<DRUV_UI::UIButton> _button;
    engine::Ref<engine::GameObject> _selectedOverlay;
    engine::Ref<engine::GameObject> _selectableOverlay;
    engine::Ref<engine::GameObject> _selectingOverlay;

    // The slot keeps onClicked for later presses, so anything it captures by raw pointer must stay
    // valid for as long as the slot can be pressed.
    void Bind(int waveIndex1Based, int slotIndex, std::function<void(int, int)> onClicked);
    // Four bools stand side by side, so the compiler won't notice swapped arguments. isSelecting
    // is the pending mark, which SetSelectingOverlay can also change without touching the rest.
    void Apply(Core::ExplorationNodeType nodeType, bool interactable, bool isSelected, bool useGrayScale, bool isSelecting);
    void SetSelectingOverlay(bool on);
    // The point the rails attach to.
    engine::RectTransform* LineAnchor() const;
    int WaveIndex() const { return _waveIndex; }
    int SlotIndex() const { return _slotIndex; }

    void Start() override;
    void OnDestroy() override;

private:
    // Waves count from 1, so 0 here means no wave is bound yet; a slot index of 0 can't tell that,
    // since it is also the first real slot.
    int _waveIndex = 0;
    int _slotIndex = 0;
    std::function<void(int, int)> _onClicked;
    engine::Event<>::Token _clickToken = 0;
};

// One wave's row of node buttons.
class Exploration_WaveContainer : public engine::Component {
public:
    engine::Ref<engine::Transform> _slotRoot;

    int WaveIndex() const { return _waveIndex; }
    void BindWaveIndex(int waveIndex1Based);
    void ResolveSlotRoot();
    // The pending pair marks at most one slot, and -1, -1 matches none. The looks wanted for the
    // row are compared with those last built, so an unchanged row can keep its buttons.
    void RebuildSlots(const Core::ExplorationWaveOffer* waveOffer, int activePickWaveIndex, const Core::ExplorationPathMap* pathMap,
                      const engine::Template* nodeSlotTemplate, const std::function<void(int, int)>& onSlotClicked,
                      int pendingSelectWaveIndex, int pendingSelectSlotIndex);
    // Moves the mark without the offer, map or template. isSelecting is part of SlotLook too, so
    // the stored looks must stay in step with the overlays for later comparisons to hold.
    void RefreshSelectingOverlays(int pendingSelectWaveIndex, int pendingSelectSlotIndex);
    // The view is a borrowed pointer. Don't keep it across RebuildSlots, which may destroy the
    // slots and create new ones.
    bool TryGetSlotView(int slotIndex, Exploration_NodeSlot*& view) const;
    // Counts the stored references without testing whether each slot object still exists.
    int SlotViewCount() const { return static_cast<int>(_spawnedSlots.size()); }

    void Awake() override { ResolveSlotRoot(); }

private:
    // What one slot was last given to show.
    struct SlotLook {
        Core::ExplorationNodeType nodeType = Core::ExplorationNodeType::NormalBattle;
        bool interactable = false;
        bool isSelected = false;
        bool useGrayScale = false;
        bool isSelecting = false;
        // Compares all five fields, and a field added later joins in by itself. Two Shop looks
        // that differ only in isSelecting are unequal.
        bool operator==(const SlotLook&) const = default;
    };

    void DestroySlots();
    // True when the slots standing are the ones `looks` would build: nothing on the row can be
    // pressed (so no press or hover state of the old buttons shows) and every slot is still there.
    bool CanKeepSlots(const std::vector<SlotLook>& looks, const engine::Template* nodeSlotTemplate, const engine::Transform* root) const;

    int _waveIndex = 1;
    std::vector<engine::Ref<Exploration_NodeSlot>> _spawnedSlots;
    std::vector<SlotLook> _builtLooks;
    // Not owned, and used to tell whether the slots came from the same template. It starts null,
    // so nothing counts as built from a real template before the first build.
    const engine::Template* _builtTemplate = nullptr;
};

// The rails between linked nodes of consecutive waves, drawn with the board's rail segment.
class Exploration_MapPathLinesView : public engine::Component {
public:
    // Sizes every per-edge array below, so valid edge indexes run from 0 to 511 and edges beyond
    // that have nowhere to be stored.
    static constexpr int MaxEdges = 512;
    // Two anchors at the same point give a length of 0, which leaves no direction to turn a
    // segment to.
    static constexpr float MinRenderableLineLength = 0.0001f;
    static constexpr const char* RailShaderName = "DRUV/UI/SoulBoardLinkRailGradient";
    static constexpr const char* DefaultSegmentTemplateResourcePath = "Prefabs/00_Common/TopologyLinkSegment";

    using AnchorResolver = std::function<engine::RectTransform*(int waveIndex1Based, int slotIndex)>;

    const engine::Template* _segmentTemplate = nullptr;
    engine::Ref<engine::Transform> _linesRoot;
    float _endpointInset = 12.0f;
    float _railThickness = 3.0f;
    SoulBoard::SoulBoardLinkRailUvMode _uvMode = SoulBoard::SoulBoardLinkRailUvMode::Stretch;
    float _repeatTileLengthPx = 24.0f;
    std::shared_ptr<engine::Texture> _railTexture;
    // Opacity rises with draw priority: 0.45 for default, 0.85 for committed and 1.00 for frontier
    // rails, so the more important rail stands out where they cross.
    engine::Color _defaultPathColor{0.35f, 0.32f, 0.38f, 0.45f};
    engine::Color _committedPathColor{0.75f, 0.70f, 0.55f, 0.85f};
    engine::Color _frontierPathColor{0.90f, 0.85f, 0.55f, 1.00f};
    bool _enableFlow = true;
    float _flowSpeed = 0.65f;
    float _flowStrength = 0.42f;
    float _flowBandWidth = 0.16f;
    bool _useUnscaledTime = false;

    // The view holds on to both arguments. The shared pointer keeps the map alive, but whatever
    // the resolver captures must outlive its use here.
    void Rebuild(const std::shared_ptr<Core::ExplorationPathMap>& map, AnchorResolver slotAnchorResolver);
    void Clear();
    int ActiveEdgeCount() const { return _activeEdgeCount; }
    // The edge's draw priority (0 default, 1 committed, 2 frontier) and its segment.
    std::uint8_t EdgeDrawPriority(int edge) const { return _edgeDrawPriority[static_cast<size_t>(edge)]; }
    // For a rail from the first slot of wave 2 to the second slot of wave 3, the outputs are 2, 0,
    // 3, 1. The edge must be below ActiveEdgeCount, as entries past it don't describe a current
    // rail.
    void EdgeEnds(int edge, int& fromWave, int& fromSlot, int& toWave, int& toSlot) const;
    SoulBoard::SoulBoardTopologyLinkSegmentView* EdgeSegment(int edge) const;
    static const std::shared_ptr<engine::Material>& SharedRailMaterial() { return s_railMaterialTemplate; }

    void Awake() override;
    void LateUpdate() override;

private:
    void EnsureSetup();
    void EnsureRailMaterial();
    SoulBoard::SoulBoardTopologyLinkSegmentView* CreateSegmentInstance(int poolIndex);
    bool ApplyEdge(int fromWave, int fromSlot, int toWave, int toSlot, engine::Color color, bool flow, std::uint8_t priority,
                   engine::Vector3 from, engine::Vector3 to);
    bool ResolveAnchorCenter(int wave, int slot, engine::Vector3& center);
    // Pooled segments are hidden for reuse. With 10 in the pool and 7 edges drawn, HideFrom(7)
    // covers segments 7, 8 and 9.
    void HideFrom(int index);
    // An edge's index is shared by its segment and its array entries, so a change of order must
    // keep them matched or EdgeEnds and EdgeSegment would describe different rails.
    void ReorderByPriority();

    // Shared by all instances of the view, so a property changed on this material is not limited
    // to one map.
    static std::shared_ptr<engine::Material> s_railMaterialTemplate;

    std::vector<engine::Ref<SoulBoard::SoulBoardTopologyLinkSegmentView>> _pool;
    std::array<engine::Vector3, 4> _cornerScratch{};
    // This array and the five after it run in parallel: the same index in each describes one edge.
    std::array<int, MaxEdges> _edgeFromWave{};
    std::array<int, MaxEdges> _edgeFromSlot{};
    std::array<int, MaxEdges> _edgeToWave{};
    std::array<int, MaxEdges> _edgeToSlot{};
    std::array<bool, MaxEdges> _edgeEnableFlow{};
    std::array<std::uint8_t, MaxEdges> _edgeDrawPriority{};
    std::shared_ptr<Core::ExplorationPathMap> _boundMap;
    AnchorResolver _slotAnchorResolver;
    engine::Ref<engine::RectTransform> _linesRootRect;
    int _activeEdgeCount = 0;
};

// The exploration map between waves: one row per wave, rails along the links, a mark on one
// reachable node of the wave up for picking and the enter button that commits it. A commit is
// raised as OnNodePicked; the flow host routes the run.
class Ingame_CombatExplorationPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "Ingame_CombaExplorationPopup";
    // With PopupResourceKey in place of {0}, this gives
    // "Prefabs/01_UI/Popup/00_InGame/Ingame_CombaExplorationPopup".
    static constexpr const char* PopupPathPattern = "Prefabs/01_UI/Popup/00_InGame/{0}";
    // The title, filled with the wave to pick.
    static constexpr const char* WaveNumberKey = "UI_Text_Wave_Number";
    static constexpr const char* WaveContainerTemplateResourceName = "00_Contents/Wave_10";
    static constexpr const char* NodeSlotTemplateResourceName = "Wave_SlotNode_Button";
    static constexpr const char* AnimStateSelect = "Select";
    static constexpr const char* AnimStateSelectOther = "Select_Other";
    static constexpr const char* LocaleKeyEnterButtonIdle = "Ingame_CombaExploration_Button_01";
    static constexpr const char* LocaleKeyEnterButtonReady = "Ingame_CombaExploration_Button_02";

    const engine::Template* _waveContainerTemplate = nullptr;
    engine::Ref<engine::Transform> _waveContainersRoot;
    const engine::Template* _nodeSlotTemplate = nullptr;
    engine::Ref<engine::ScrollRect> _scrollView;
    engine::Ref<Exploration_MapPathLinesView> _pathLinesView;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _titleText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nodeNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nodeDescText;
    engine::Ref<DRUV_UI::UIButton> _enterButton;
    engine::Ref<engine::AnimationPlayer> _selectStatePlayer;
    engine::Ref<engine::GameObject> _battleMonsterCountRoot;
    std::vector<engine::Ref<engine::GameObject>> _battleMonsterCountIndicators;

    engine::Event<int, int, Core::ExplorationNodeType> OnNodePicked;

    // The default makes an empty std::function. Calling an empty one throws, so it has to be
    // tested before use.
    static Ingame_CombatExplorationPopup* OpenFromResources(std::function<void()> onClosed = nullptr);

    void Open(std::function<void()> onClosed) override;
    void Teardown() override;
    void Start() override;
    void OnDisable() override;

    // Both halves must be set. Wave 3 with slot 0 counts as a choice, while the starting pair -1,
    // -1 and any pair with wave 0 do not.
    bool HasPendingSelection() const { return _pendingWaveIndex > 0 && _pendingSlotIndex >= 0; }
    int PendingWaveIndex() const { return _pendingWaveIndex; }
    int PendingSlotIndex() const { return _pendingSlotIndex; }
    // A press only changes the pending choice; the run moves on when HandleEnterClicked commits
    // it.
    void HandleSlotClicked(int waveIndex1Based, int slotIndex);
    void HandleEnterClicked();
    // Passing false leaves the old mark on screen, which suits a caller that redraws the map
    // straight afterwards.
    void ClearPendingSelection(bool refreshOverlays);
    void RefreshMapVisual();
    // Has the shape of AnchorResolver, so the rails view can find a node's attachment point
    // without knowing about wave containers.
    engine::RectTransform* ResolveSlotAnchor(int waveIndex1Based, int slotIndex) const;
    void CenterWaveContainerInViewport(int waveIndex1Based);
    const std::vector<engine::Ref<Exploration_WaveContainer>>& SpawnedWaveContainers() const { return _spawnedWaveContainers; }
    // The state last played on the selection panel ("" before any).
    const std::string& LastSelectState() const { return _lastSelectState; }

private:
    void EnsureWaveContainerTemplate();
    void EnsureNodeSlotTemplate();
    void BindSceneFlowHost();
    void UnbindFlowHost();
    void EnsureWaveContainers(int count);
    void DestroyWaveContainers();
    void ApplyPendingNodeTexts(const Core::ExplorationPathMap* map);
    void ClearNodeTexts();
    void ApplyMonsterCountPreview(const Core::ExplorationPathMap* map, Core::ExplorationNodeType type);
    void RefreshEnterButtonState();
    void RefreshTitleText();
    // Rails are placed from anchor positions, and newly created slots don't have their final
    // positions until layout has run.
    void RebuildPathLinesAfterLayout(const std::shared_ptr<Core::ExplorationPathMap>& map);
    // Centering also depends on finished layout, so it is left to a coroutine. Its handle is kept
    // so that a waiting run can be stopped before it scrolls a closed or rebuilt map.
    void ScheduleCenterActiveWave();
    engine::Routine CenterActiveWaveAfterLayoutRoutine();
    Core::InRunState* ResolveRunState() const;

    std::vector<engine::Ref<Exploration_WaveContainer>> _spawnedWaveContainers;
    // Starts at -1 so that no real count, not even 0, looks as if it had already been prepared.
    int _ensuredWaveCount = -1;
    int _pendingWaveIndex = -1;
    int _pendingSlotIndex = -1;
    Core::InRunState* _boundRunState = nullptr;  // read again on every use; never kept past the scene root
    engine::Ref<InGameExplorationFlowHost> _boundFlowHost;
    engine::Coroutine _centerActiveWaveRoutine;
    engine::Event<>::Token _enterToken = 0;
    // Guards against adding the listeners twice. A second subscription would overwrite
    // _enterToken, leaving the first impossible to remove, and one press would be handled twice.
    bool _listenersAdded = false;
    std::string _lastSelectState;
};

}  // namespace Game::InGame
