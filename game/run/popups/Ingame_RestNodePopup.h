#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/run/RestNodeHealService.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
class Image;
class Slider;
}  // namespace engine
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
class SoulBoardRuntime;
}

namespace Game::InGame {

// One party hero on the rest popup: portrait and HP bar with its text and heal tint.
class Ingame_RestNodeHeroSlotView : public engine::Component {
public:
    static const char* const HpFillColorDefault;
    static const char* const HpFillColorHealing;

    engine::Ref<engine::GameObject> _contentRoot;
    engine::Ref<engine::Image> _heroIconImage;
    engine::Ref<engine::Slider> _hpSlider;
    engine::Ref<engine::Image> _hpFillImage;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _hpText;

    Hero::RuntimeHero* RuntimeHero() const { return _runtimeHero; }
    void Bind(Hero::RuntimeHero* hero);
    void Refresh();
    void Clear();
    void ClearHeroIcon();
    void ApplyHpDisplay(float currentHp, float maxHp);
    void SetDisplayedHp(float currentHp, float maxHp) { ApplyHpDisplay(currentHp, maxHp); }
    void SetHpFillHealBlend(float healBlend01);
    void SetHpFillHealing(bool on) { SetHpFillHealBlend(on ? 1.0f : 0.0f); }
    // The tint a bar rests at: the healing colour for a hero at full health, so that only a hero
    // short of health shows the default colour.
    static float RestingHealBlend(float currentHp, float maxHp);
    float HealBlend() const { return _healBlend; }

    void Awake() override;

private:
    Hero::RuntimeHero* _runtimeHero = nullptr;  // the board's party hero; rebound on every open
    DRUV_Animation::SpriteSequenceDrawer* _heroSequenceDrawer = nullptr;
    int _lastDisplayedCurrent = -2147483647 - 1;
    int _lastDisplayedMax = -2147483647 - 1;
    float _healBlend = 0.0f;
};

// The rest node: a free heal of 10 % or a paid heal of 30 % for 50 run coins, animated on the
// three hero slots, after which the popup closes itself.
class Ingame_RestNodePopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "Ingame_RestNodePopup";
    static constexpr const char* PopupPathPattern = "Prefabs/01_UI/Popup/00_InGame/{0}";
    static constexpr const char* FreeHealDescLocaleKey = "Ingame_Rest_Option_01_Desc";
    static constexpr const char* PaidHealDescLocaleKey = "Ingame_Rest_Option_02_Desc";
    static constexpr const char* LocaleKeyInsufficientRunCoinToast = "Ingame_Shop_Btn_NoSoul";

    engine::Ref<DRUV_table::Localization::BaseTextFont> _runCoinText;
    engine::Ref<DRUV_UI::UIButton> _freeHealButton;
    engine::Ref<DRUV_UI::UIButton> _paidHealButton;
    engine::Ref<Ingame_RestNodeHeroSlotView> _heroSlot1;
    engine::Ref<Ingame_RestNodeHeroSlotView> _heroSlot2;
    engine::Ref<Ingame_RestNodeHeroSlotView> _heroSlot3;
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;

    static Ingame_RestNodePopup* OpenFromResources(std::function<void()> onClosed = nullptr);

    void Open(std::function<void()> onClosed) override;
    void Teardown() override;
    void Start() override;
    void OnDisable() override;

    void HandleFreeHealClicked();
    void HandlePaidHealClicked();
    bool IsHealInProgress() const { return _isHealInProgress; }
    Ingame_RestNodeHeroSlotView* HeroSlot(int index);

private:
    SoulBoard::SoulBoardRuntime* ResolveRuntime();
    void RefreshAll();
    void RefreshCoinText(int total);
    void RefreshHeroSlots();
    void RefreshHealButtons();
    void BeginHealFlow(float ratio, bool paid);
    engine::Routine PlayHealAnimationAndCloseRoutine();
    void UnsubscribeRunCoin();

    std::array<Services::RestNodeHealService::HealTarget, 3> _healTargets{};
    engine::Coroutine _healAnimationRoutine;
    bool _isHealInProgress = false;
    engine::Event<int>::Token _coinToken = 0;
    std::array<engine::Event<>::Token, 2> _tokens{};
    bool _listenersAdded = false;
};

}  // namespace Game::InGame
