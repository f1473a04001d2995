#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/bridges/UnitWidgetViews.h"
#include "game/battle/status/HeroSkillStatusInstance.h"
#include "game/battle/status/HeroSkillStatusUnitKey.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace Game::InGame::Hero::Skill {
class HeroSkillStatusEffectTracker;
}

namespace Game::InGame::Battle {

// One status icon as the panel shows it.
struct UnitStatusEffectDisplayData {
    static constexpr float MinActiveSeconds = 0.001f;

    std::string StatusKey;
    std::shared_ptr<engine::Sprite> Icon;
    float RemainingSeconds = 0.0f;
    float TotalSeconds = 0.0f;
    int StackCount = 1;

    UnitStatusEffectDisplayData() = default;
    // Blank keys become empty, others are trimmed; times at least 0, stacks at least 1.
    UnitStatusEffectDisplayData(std::string_view statusKey, std::shared_ptr<engine::Sprite> icon, float remainingSeconds,
                                float totalSeconds, int stackCount);

    bool ShowStackCount() const { return StackCount > 1; }
    bool IsValid() const { return !StatusKey.empty() && RemainingSeconds > MinActiveSeconds; }
};

// The sprite of a resource-path key: the ResourcePathTable row's atlas and icon.
std::shared_ptr<engine::Sprite> TryGetResourcePathIcon(std::string_view resourcePathKey);

class UnitStatusEffectPanelView;

// Turns a unit's timed statuses into icons: the curses merge into one.
class UnitStatusEffectBridgeSync {
public:
    static void Refresh(UnitStatusEffectPanelView* panel, const Hero::Skill::HeroSkillStatusEffectTracker* tracker,
                        Hero::Skill::HeroSkillStatusUnitKey unitKey, std::span<Hero::Skill::HeroSkillStatusInstance> statusBuffer,
                        std::span<UnitStatusEffectDisplayData> displayBuffer);
    static int BuildDisplayEntries(std::span<const Hero::Skill::HeroSkillStatusInstance> statusBuffer, int statusCount,
                                   std::span<UnitStatusEffectDisplayData> displayBuffer);
};

// One icon: the status sprite, its remaining-time fill and its stack count.
class UnitStatusEffectSlotView : public engine::Component {
public:
    engine::Ref<engine::Image> _iconImage;      // child "Icon" when unset
    engine::Ref<engine::Image> _turnFillImage;  // child "TurnFill"
    engine::Ref<DRUV_table::Localization::BaseTextFont> _stackCountText;  // child "StackCount"

    const std::string& StatusKey() const { return _statusKey; }
    void Awake() override;
    void Apply(const UnitStatusEffectDisplayData& data);
    void ResetSlot();
    static float ResolveDurationFill01(float remainingSeconds, float totalSeconds);

private:
    void ResolveReferences();
    std::string _statusKey;
};

// The row of status icons above a unit; slots are pooled and kept per status key.
class UnitStatusEffectPanelView : public engine::Component, public IUnitStatusEffectPanelView {
public:
    static constexpr int InitialSlotCapacity = 8;

    engine::Ref<engine::GameObject> _root;                 // own object when unset
    engine::Ref<engine::Transform> _slotContainer;         // child "Layout", else own transform
    // Builds one slot (a UnitStatusEffectSlotView with "Icon", "TurnFill" and "StackCount").
    engine::TemplateFactory _slotTemplate;

    UnitStatusEffectPanelView();
    void Awake() override;
    void Sync(std::span<const UnitStatusEffectDisplayData> entries, int count);
    void Clear() override;
    void SetVisible(bool active);
    // The bridge's statuses, merged into icons and synced.
    void Show(std::span<const Hero::Skill::HeroSkillStatusInstance> statuses) override;
    int ActiveSlotCount() const { return static_cast<int>(_activeSlots.size()); }
    UnitStatusEffectSlotView* ActiveSlot(const std::string& key) const;

private:
    void ResolveReferences();
    void ReleaseKey(const std::string& key);
    UnitStatusEffectSlotView* AcquireSlot();

    std::unordered_map<std::string, engine::Ref<UnitStatusEffectSlotView>> _activeSlots;
    std::vector<std::string> _removeKeyBuffer;
    std::vector<engine::Ref<UnitStatusEffectSlotView>> _slotPool;
    std::array<UnitStatusEffectDisplayData, InitialSlotCapacity> _displayBuffer;
};

}  // namespace Game::InGame::Battle
