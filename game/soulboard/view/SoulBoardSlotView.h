/*
 * Declares a component that joins scene-wired widgets to the state one board socket currently
 * displays. Setup hands it a socket index and an edit host, a refresh reads the grid, and narrower
 * setters change single markers on top of that. SoulBoardTopologyLinkLinesView relies on
 * SocketIndex() and Rect() to find where its rails end, so both have to be right before rails are
 * rebuilt.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
// Forward declarations are enough here because the header only names these types in Ref handles,
// raw pointers and signatures. Code that dereferences them needs the full headers.
class AnimationPlayer;
class GameObject;
class Image;
class RectTransform;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace DRUV_UI {
class UIButton;
}

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;
class SoulBoardGrid;

// The on-screen face of one socket: occupant icon or hero portrait, tinted frame, lock, chain
// depth glow, edit preview markers, link selection states and the suppression countdown.
class SoulBoardSlotView : public engine::Component {
public:
    static constexpr int LinkedStateOpacitySteps = 5;
    // PlayState takes a state by name, so these strings have to match the state names in the
    // animation asset.
    static constexpr const char* AnimStateOtherSelect = "Other_Select";
    static constexpr const char* AnimStateOtherCan = "Other_Can";
    static constexpr const char* AnimStateOtherReturn = "Other_Return";
    static constexpr const char* AnimStateBattleSkill = "State_Skill";
    static constexpr const char* AnimStateBattleSkillReturn = "State_Return";

    // The Other_Return animation has no value of its own here, so this enum cannot tell whether it
    // is playing.
    enum class LinkOtherAnimState : int { None = 0, Select = 1, Can = 2 };

    // Scene wiring.
    engine::Ref<DRUV_UI::UIButton> _slotButton;
    engine::Ref<engine::Image> _soulImage;
    std::vector<engine::Ref<engine::Image>> _abilitySoulTypeTintImages;
    engine::Ref<engine::GameObject> _heroSoulPortraitRoot;
    engine::Ref<engine::Image> _heroSoulIconImage;
    engine::Ref<DRUV_Animation::SpriteSequenceDrawer> _heroSoulSequenceDrawer;
    engine::Ref<engine::GameObject> _placementPreviewRoot;
    // Marks the socket under a strip drag's aim that refuses the soul.
    engine::Ref<engine::GameObject> _placementRefusedPreviewRoot;
    engine::Ref<engine::GameObject> _linkPreviewRoot;
    engine::Ref<engine::GameObject> _linkRemovePreviewRoot;
    std::vector<engine::Ref<engine::GameObject>> _soulActivationRoots;
    engine::Ref<engine::AnimationPlayer> _linkSelectionAnimator;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _battleSkillRemainingTimeText;
    engine::Ref<engine::GameObject> _battleSkillRemainingTimeRoot;
    engine::Ref<engine::Image> _battleSkillRemainingTimeFillImage;
    engine::Ref<engine::GameObject> _lockedSlotRoot;
    engine::Ref<engine::Image> _linkedStateImage;
    float _linkedStateMaxAlpha = 1.0f;
    // Shown over a party hero's portrait while the hero is down.
    engine::Ref<engine::GameObject> _heroSoulDeadRoot;
    // Blue is slightly above red and green, so the grey leans cold. Alpha stays at 1, so the tint
    // itself adds no transparency.
    static constexpr engine::Color DeadPortraitTint{0.42f, 0.42f, 0.46f, 1.0f};

    int SocketIndex() const { return _socketIndex; }
    // Null when no button was wired or the button has been destroyed, because engine::Ref is a
    // weak handle. Callers have to check.
    DRUV_UI::UIButton* SlotButton() const { return _slotButton.get(); }
    engine::RectTransform* Rect() const;
    LinkOtherAnimState OtherAnimState() const { return _otherAnimState; }
    bool IsBattleSkillStateActive() const { return _isBattleSkillStateActive; }
    int DisplayedBattleSkillRemainingSeconds() const { return _displayedBattleSkillRemainingSeconds; }

    void InitializeFromPanel(int socketIndex, SoulBoardEditInteractionHost* editHost);
    // The class keeps no handle to the grid, so it cannot follow later board changes by itself.
    // Call this again after the board changes.
    void RefreshFromGrid(SoulBoardGrid* grid, int activeIncomingChainDepth);
    void SyncBattleSkillSuppressVisual(float secondsRemaining, float fill01);
    void SetPlacementDropPreviewActive(bool active);
    void SetPlacementRefusedPreviewActive(bool active);
    void SetLinkNeighborPreviewActive(bool active);
    void SetLinkRemovePreviewActive(bool active);
    void ClearLinkDraftPreviews();
    void ApplyLinkSelectionOtherAnim(bool isSelectedSoul, bool hasLinkSelection, bool isCanLinkTarget);
    // A down hero's portrait: greyed, still, under the dead mark. Only a shown portrait can be.
    void SetHeroSoulDead(bool dead);
    bool IsHeroSoulDead() const { return _isHeroSoulDead; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplySoulIcon(const std::string& soulStringId, bool occupied);
    void ClearAbilityIcon();
    void ApplyTint(engine::Color theme);
    void ResetTint();
    void CaptureDefaultTintsIfNeeded();
    void ApplyGlow(bool occupied, int depth);
    void PlayState(const char* state);
    void RegisterClick();
    void HandleClick();

    // Negative means no socket is assigned yet. The rail view skips such slots when it maps
    // sockets to rects, so no rail can end on them.
    int _socketIndex = -1;
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
    bool _clickRegistered = false;
    // The token has meaning only for the event that issued it. _slotButton is public and can be
    // rewired, so the button belonging to the token is held separately in _clickButton.
    engine::Event<>::Token _clickToken = 0;
    engine::Ref<DRUV_UI::UIButton> _clickButton;
    LinkOtherAnimState _otherAnimState = LinkOtherAnimState::None;
    bool _isBattleSkillStateActive = false;
    bool _isHeroSoulDead = false;
    // Starts at -1 so that a displayed 0 can be told apart from nothing displayed yet.
    int _displayedBattleSkillRemainingSeconds = -1;
    engine::Color _linkedImageColorRgb = engine::Color::White();
    std::vector<engine::Color> _defaultAbilitySoulTypeTintColors;
};

}  // namespace Game::InGame::SoulBoard
