/*
 * Declares a popup that holds scene references to its widgets and, as its own state, the string id
 * of the hero on show. An opener fills the static pending id and calls Open, which consumes it and
 * runs RefreshAll; the Apply methods then each draw one part from the hero row, ownership and soul
 * level passed to them. The widget references are checked before use, so a layout may leave some
 * unset.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
// Forward declarations are enough here, because the members hold these types only through Ref,
// pointers or shared pointers; the source file includes the full definitions it needs.
class AudioClip;
class GameObject;
class Image;
class Slider;
}  // namespace engine
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}
namespace DRUV_table::Data {
struct HeroData;
struct SkillData;
}  // namespace DRUV_table::Data
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace Game::OutGame {
class OutGameHeroEnhanceSlotContainer;
class OutGameHeroStatsDisplay;
}  // namespace Game::OutGame

namespace Game::OutGame::Popups {

class OutGameHeroBuffSlotView;
class OutGameHeroSkillBuffTooltipView;
class OutGameHeroSkillSlotView;

// One hero in full: name, soul level, portrait, stats, growth milestones, class buff and skills
// with press tooltips, shards and the coin cost, and the one button that unlocks or raises it.
class OutGameHeroDetailPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "OutGame_HeroDetail_Popup";
    static constexpr const char* PopupPathPattern = "Prefabs/01_UI/Popup/00_OutGame/{0}";
    // These are localization keys, not display text, and go through the calls that look up a
    // translation.
    static constexpr const char* LocaleKeyMaxLevel = "Common_MaxLevel";
    static constexpr const char* LocaleKeyUpgrade = "Common_Upgrade";
    static constexpr const char* LocaleKeyPurchase = "Shop_Purchase_shot";
    static constexpr const char* LocaleKeyNotOwned = "Common_OwnNot";

    // Set by the opener right before opening; consumed by Open.
    static inline std::optional<std::string> PendingHeroStringId;

    engine::Ref<DRUV_table::Localization::BaseTextFont> _heroNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _heroLevelText;
    engine::Ref<engine::Image> _heroIconImage;
    // Can be replaced at runtime: Awake and ApplyHeroPortrait store back whichever drawer the
    // portrait binder leaves them.
    engine::Ref<DRUV_Animation::SpriteSequenceDrawer> _heroSequenceDrawer;
    engine::Ref<Game::OutGame::OutGameHeroStatsDisplay> _heroStatsDisplay;
    engine::Ref<Game::OutGame::OutGameHeroEnhanceSlotContainer> _enhanceSlotContainer;
    engine::Ref<OutGameHeroBuffSlotView> _buffSlot;
    engine::Ref<OutGameHeroSkillSlotView> _skillSlot01;
    engine::Ref<OutGameHeroSkillSlotView> _skillSlot02;
    engine::Ref<OutGameHeroSkillSlotView> _skillSlot03;
    // One tooltip serves the buff and all three skills. If it is unset, no press handlers are
    // bound.
    engine::Ref<OutGameHeroSkillBuffTooltipView> _skillBuffTooltip;
    engine::Ref<engine::Slider> _nextLevelShardSlider;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nextLevelShardOwnedNeedText;
    engine::Ref<DRUV_UI::UIButton> _upgradeButton;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nextLevelCostText;
    // Hidden only for an owned hero at max soul level, and shown again for other heroes and in the
    // cleared state.
    std::vector<engine::Ref<engine::GameObject>> _activeWhenHeroSoulBelowMaxObjects;
    // Played after a successful upgrade or unlock; null means silence.
    std::shared_ptr<engine::AudioClip> _successSound;

    const std::string& HeroStringId() const { return _heroStringId; }

    void Open(std::function<void()> onClosed) override;
    // Needs the id that Open stores; with a blank or unknown one it logs a warning and clears the
    // display.
    void RefreshAll();
    void ClearStatTexts();
    void ApplySkillAndBuffSlots(const DRUV_table::Data::HeroData* hero, bool owned, int soulLevel);
    // The cover flag marks the skill as locked; it doesn't disable the slot.
    void ApplyOneSkillSlot(OutGameHeroSkillSlotView* slot, const std::string& skillId, bool cover);
    static std::shared_ptr<const DRUV_table::Data::SkillData> TryGetSkillData(const std::string& skillId);
    void BindSkillBuffTooltipTriggers(const DRUV_table::Data::HeroData* hero);
    void UnbindSkillBuffTooltipTriggers();
    // Trims its texts and treats blank ones as absent. Existing triggers on the button are removed
    // even when nothing new is bound.
    void TryBindPressTooltip(DRUV_UI::UIButton* button, const std::string& nameKey, const std::string& descriptionKey,
                             const std::optional<std::string>& formatArgument);
    void TryBindSkillPressTooltip(DRUV_UI::UIButton* button, const DRUV_table::Data::SkillData* skill);
    static void TryClearEventTriggers(engine::GameObject* object);
    void ApplyShardSlider(bool owned, int soulLevel);
    void ApplyShardOwnedNeedText(bool owned, int soulLevel);
    void ApplyCostText(bool owned, int soulLevel);
    void SetupUpgradeButton(const DRUV_table::Data::HeroData* hero, bool owned, int soulLevel);
    void SetActiveWhenBelowMaxObjects(bool active);
    // The red dot of an unowned hero: the coin way needs the coins, the shard way a positive
    // shard requirement that the owned shards meet.
    bool CanAffordHeroPurchase(bool coinUnlock, bool shardUnlock, int coinCost) const;
    // False also when neither coins nor shards are asked for, so a level without a next step shows
    // no red dot.
    static bool CanAffordHeroUpgrade(const std::string& heroStringId, int soulLevel);
    void OnUpgradeClicked();
    static void TryRefreshHeroMainListVisuals();
    void PlaySuccessSound();
    // Meant for after an unlock, once the database holds the new soul level.
    void PlayEnhanceSlotShowForCurrentSoulLevel();
    void ApplyHeroPortrait(const DRUV_table::Data::HeroData* hero);
    void ClearHeroPortrait();

    void Awake() override;
    void OnDisable() override;

private:
    std::shared_ptr<const DRUV_table::Data::HeroData> CurrentHeroRow() const;
    void ShowToast(const char* key);

    // Written only by Open, so every refresh and tap in between works on the same hero.
    std::string _heroStringId;
};

}  // namespace Game::OutGame::Popups
