/*
 * Declares the component behind the relic popup's detail area, which keeps one relic id and one
 * change callback between calls. The widget references are public because BuildRelicMainPopup
 * creates the widgets and assigns them from outside. OutGameRelicMainPopup then drives the panel
 * through Bind, passing an id and a callback on a row click, and an empty id with a null callback
 * when the selection is reset.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Slider;
}  // namespace engine
namespace DRUV_UI {
class UIButton;
class UIParticlePlayer;
}  // namespace DRUV_UI
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::OutGame::Popups {

// The relic collection's detail panel: one relic's name, tier, icon, current and next effect, the
// next step's shards and coins, and the button that buys, upgrades or shows the maximum.
class OutGameRelicDetailPanelView : public engine::Component {
public:
    static constexpr const char* LocaleKeyNotOwned = "Common_OwnNot";
    static constexpr const char* LocaleKeyMaxLevel = "Common_MaxLevel";

    engine::Ref<DRUV_table::Localization::BaseTextFont> _relicNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _relicLevelText;
    engine::Ref<engine::Image> _relicIconImage;
    engine::Ref<engine::Slider> _nextMilestoneShardSlider;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _shardOwnedNeedText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nextMilestoneCoinText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _currentEffectText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nextUpgradeEffectText;
    engine::Ref<DRUV_UI::UIButton> _upgradeButton;
    // The relic template puts one group here that holds the shard slider, shard count and coin
    // price, so a single switch hides them together. The upgrade button is not in that group.
    std::vector<engine::Ref<engine::GameObject>> _activeWhenRelicBelowMaxTierObjects;
    std::vector<engine::Ref<engine::GameObject>> _activeOnlyWhenRelicOwnedObjects;
    std::vector<engine::Ref<engine::GameObject>> _activeOnlyWhenOwnedAndBelowMaxObjects;
    std::shared_ptr<engine::AudioClip> _successSound;
    engine::Ref<DRUV_UI::UIParticlePlayer> _successParticlePlayer;

    // Returns a reference to the stored id, so copy it if the value must outlast the next Bind.
    const std::string& RelicStringId() const { return _relicStringId; }

    // A blank id forgets the relic and clears the panel.
    void Bind(const std::string& relicStringId, std::function<void()> onRelicDataChanged);
    void RefreshAll();
    void ClearVisuals();
    void WireButtons();
    void UnwireButtons();
    void OnUpgradeButtonClicked();
    bool CanAffordRelicNextMilestone() const;
    void PlaySuccessFeedback();
    void PlaySuccessSound();
    void SetActiveWhenBelowMaxObjects(bool active);
    void SetActiveOnlyWhenRelicOwnedObjects(bool active);
    void SetActiveOnlyWhenOwnedAndBelowMaxObjects(bool active);

    // Unwiring here keeps a button handler from reaching a panel that has been destroyed.
    void OnDestroy() override { UnwireButtons(); }

private:
    void SetupUpgradeButton(bool owned, int tier, int maxTier, bool atMax);
    void ShowToast(const char* key);

    std::string _relicStringId;
    // The popup passes a callback that refreshes its table rows, so a change made in the panel
    // also shows in the list. It is null while no relic is bound.
    std::function<void()> _onRelicDataChanged;
};

}  // namespace Game::OutGame::Popups
