/*
 * Declares a popup that grants stamina through a counted offer or for gems. Start and Update drive
 * the display, the click handlers drive the purchases, and both sides meet in UpdateUI. The widget
 * references may be empty, in which case that part is skipped.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "game/data/ITableData.h"
#include "game/data/PurchaseTable.h"
#include "game/uikit/IStaminaOffersPopup.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class Image;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::OutGame {

// The stamina offers popup, opened under "UI_Purchase_Stamina": a daily-limited ad offer and an
// offer priced in gems. It destroys itself when its hide animation ends, so every opening builds
// a new one.
class StaminaPurchasePopup : public DRUV_UI::UIPopupBase, public DRUV_UI::IStaminaOffersPopup {
public:
    using Row = DRUV_table::Data::RowPtr<DRUV_table::Data::PurchaseTable>;
    static constexpr const char* PopupKey = "UI_Purchase_Stamina";
    // StringIds of the two PurchaseTable rows. If one is missing from the table, a press on that
    // offer's button does nothing.
    static constexpr const char* AdRowId = "Stamina_01";
    static constexpr const char* GemRowId = "Stamina_02";

    engine::Ref<DRUV_UI::UIButton> _adPurchaseButton;
    engine::Ref<engine::Image> _adRewardIcon;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _adRewardText;
    engine::Ref<DRUV_UI::UIButton> _gemPurchaseButton;
    engine::Ref<engine::Image> _gemRewardIcon;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _gemRewardText;
    // Least time in seconds between two redraws made by Update; the redraw after a purchase does
    // not wait for it.
    float _timerUpdateInterval = 1.0f;

    void InitializeButtons();
    void UpdateUI();
    void UpdateRewardIcon(engine::Image* iconImage, const Row& row);
    void OnAdPurchaseClick();
    void OnGemPurchaseClick();
    void GiveStaminaReward(const Row& row, bool isAdReward);
    bool TryConsumeGem(int32_t cost);
    void ShowRewardPopup(int32_t staminaAmount);
    void OnHideAnimationEnd();

    void Open(std::function<void()> onClosed) override;
    void Start() override;
    void Update() override;

    bool NeedsTimerUpdate() const { return _needsTimerUpdate; }

private:
    static Row FindRow(const char* stringId);
    void ShowToast(const char* key) const;

    bool _needsTimerUpdate = false;
    // Engine time of Update's last redraw. Starting from 0 lets the first timed redraw run as soon
    // as the clock has reached the interval.
    double _timerLastUpdate = 0.0;
};

}  // namespace Game::OutGame
