#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/Event.h"
#include "game/player/ResourceType.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class Image;
class Slider;
}  // namespace engine

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace DRUV_UI {

class UIButton;

// One balance shown by the top bar (scene wiring).
struct ResourceSlot {
    Tavek_Data::ResourceType type = Tavek_Data::ResourceType::Coin;
    engine::Ref<DRUV_table::Localization::BaseTextFont> valueText;
    engine::Ref<UIButton> plusButton;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::AnimationPlayer> effectAnimator;
    engine::Ref<engine::GameObject> infinityObject;
    engine::Ref<engine::GameObject> timerObject;
    engine::Ref<DRUV_table::Localization::BaseTextFont> timerText;
};

// The strip of balances at the top of the lobby and of the run. Follows the balance and
// run-coin events while enabled, counts changes over 0.4 s and refreshes the stamina
// countdown once a second, both on the game clock.
class TopResourceUI : public engine::Component {
public:
    static constexpr float CountDuration = 0.4f;
    static constexpr float SliderDuration = 0.2f;
    static constexpr const char* StaminaPopupName = "UI_Purchase_Stamina";

    std::vector<ResourceSlot> resourceSlots;

    void InitializeResources();
    void SetResource(Tavek_Data::ResourceType type, int32_t value, bool playEffect);
    void SetResourceWithMax(Tavek_Data::ResourceType type, int32_t current, int32_t max, bool playEffect);
    void SetStamina(Tavek_Data::ResourceType type, int32_t value, int32_t max, double remainInfinityTime,
                    double remainChargeTime);
    void AddResource(Tavek_Data::ResourceType type, int32_t delta, bool playEffect);
    void SetSlider(Tavek_Data::ResourceType type, float value01);
    void RefreshInGameRunCoin();
    void OnPlusButtonClick(Tavek_Data::ResourceType type);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ResourceSlot* FindSlot(Tavek_Data::ResourceType type);
    void OnCurrencyChanged(Tavek_Data::ResourceType type, int32_t newValue);
    void OnRunCoinChanged(int total);
    void UpdateStaminaTimer();
    static void PlayGain(const ResourceSlot& slot);
    static int32_t CurrentRunCoin();

    std::map<Tavek_Data::ResourceType, int32_t> _resourceValues;
    engine::Event<Tavek_Data::ResourceType, int32_t>::Token _currencyToken = 0;
    engine::Event<int>::Token _runCoinToken = 0;
    engine::CallHandle _staminaTimer;
};

}  // namespace DRUV_UI
