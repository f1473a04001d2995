#include <cmath>
#include <limits>
#include <string>

#include "game/battle/InGameRunCoinService.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "game/run/popups/Ingame_RestNodePopup.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/uikit/UIButton.h"
#include "tests/game/run/RunPopupsFixture.h"

namespace {

using Game::InGame::Ingame_RestNodePopup;
using Game::InGame::Services::InGameRunCoinService;

class RestPopupTest : public RunPopupsFixture {
protected:
    Ingame_RestNodePopup* OpenRest() {
        auto* popup = Ingame_RestNodePopup::OpenFromResources([this] { ++closed_; });
        driver().StepSeconds(0.3);
        return popup;
    }
    Game::InGame::Hero::RuntimeHero* Hero(int i) { return Runtime()->GetPartyRuntimeHero(i); }
    int closed_ = 0;
};

// The paid heal spends 50 coins and animates the living heroes from their HP to 30 % more over
// 2 s with the heal tint; a fallen hero stays at 0; the popup closes after the fade.
TEST_F(RestPopupTest, PaidHealAnimatesAndCloses) {
    Game::InGame::Services::RestNodeHealService::EnsurePartyCombatStats(Runtime());
    ASSERT_NE(Hero(0), nullptr);
    const float max0 = Hero(0)->FinalStats().MaxHp;
    ASSERT_GT(max0, 0.0f);
    Hero(0)->SetCurrentHp(max0 * 0.332f);
    Hero(1)->SetCurrentHp(0.0f);
    const float max2 = Hero(2)->FinalStats().MaxHp;
    Hero(2)->SetCurrentHp(max2 * 0.9f);
    InGameRunCoinService::TryAddToRun(RunState(), 60);
    Ingame_RestNodePopup* popup = OpenRest();
    EXPECT_EQ(driver().ReadText("HeroSlot_1"),
              std::to_string(static_cast<int>(std::ceil(max0 * 0.332f))) + "/" + std::to_string(static_cast<int>(std::ceil(max0))));
    ASSERT_TRUE(driver().Click("Button_PaidHeal"));
    driver().StepFrames(1);
    EXPECT_TRUE(popup->IsHealInProgress());
    EXPECT_EQ(RunState()->RunCoin, 10);
    EXPECT_FALSE(popup->_freeHealButton->interactable);
    driver().StepSeconds(1.0);
    EXPECT_NEAR(popup->HeroSlot(0)->HealBlend(), 1.0f, 1e-4f);
    EXPECT_EQ(popup->HeroSlot(1)->HealBlend(), 0.0f);
    EXPECT_LT(Hero(0)->CurrentHp(), max0 * 0.632f);  // applied only at the end
    driver().StepSeconds(1.2);
    EXPECT_NEAR(Hero(0)->CurrentHp(), max0 * 0.632f, 0.01f * max0);
    EXPECT_EQ(Hero(1)->CurrentHp(), 0.0f);
    EXPECT_NEAR(Hero(2)->CurrentHp(), max2, 1e-3f);
    driver().StepSeconds(1.0);
    EXPECT_FALSE(IsOpen(Ingame_RestNodePopup::PopupResourceKey));
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(popup->IsHealInProgress());
}

// A bar's colour says whether its hero is short of health: the default colour while hurt (or
// fallen), the healing colour at full health, before, during and after a heal alike; a bar that
// is healed fades back to the default colour unless the heal filled it.
TEST_F(RestPopupTest, FullHealthBarsShowTheHealingColourAndHurtOnesTheDefault) {
    using Slot = Game::InGame::Ingame_RestNodeHeroSlotView;
    Game::InGame::Services::RestNodeHealService::EnsurePartyCombatStats(Runtime());
    const float max1 = Hero(1)->FinalStats().MaxHp;
    const float max2 = Hero(2)->FinalStats().MaxHp;
    Hero(0)->SetCurrentHp(Hero(0)->FinalStats().MaxHp);
    Hero(1)->SetCurrentHp(max1 * 0.5f);
    Hero(2)->SetCurrentHp(max2 * 0.95f);
    Ingame_RestNodePopup* popup = OpenRest();
    const engine::Color healing = DRUV_Data::CommonPreset::HexToColor(Slot::HpFillColorHealing);
    const engine::Color hurt = DRUV_Data::CommonPreset::HexToColor(Slot::HpFillColorDefault);
    const auto fill = [popup](int i) { return popup->HeroSlot(i)->_hpSlider->fillRect->GetComponent<engine::Image>()->color; };
    const auto expectBlends = [popup](float a, float b, float c, const char* when) {
        EXPECT_NEAR(popup->HeroSlot(0)->HealBlend(), a, 1e-4f) << when;
        EXPECT_NEAR(popup->HeroSlot(1)->HealBlend(), b, 1e-4f) << when;
        EXPECT_NEAR(popup->HeroSlot(2)->HealBlend(), c, 1e-4f) << when;
    };
    expectBlends(1.0f, 0.0f, 0.0f, "opened");
    EXPECT_EQ(fill(0), healing);
    EXPECT_EQ(fill(1), hurt);

    ASSERT_TRUE(driver().Click("Button_FreeHeal"));  // +10 %: hero 1 to 60 %, hero 2 to full
    driver().StepSeconds(1.0);
    expectBlends(1.0f, 1.0f, 1.0f, "healing");
    driver().StepSeconds(1.2);  // applied, the tint held
    EXPECT_NEAR(Hero(1)->CurrentHp(), max1 * 0.6f, 0.01f * max1);
    EXPECT_NEAR(Hero(2)->CurrentHp(), max2, 1e-3f);
    expectBlends(1.0f, 1.0f, 1.0f, "held");
    bool closedWithBlends = false;
    for (int frame = 0; frame < 120 && IsOpen(Ingame_RestNodePopup::PopupResourceKey); ++frame) {
        // The last frame before the close shows where the fade ends.
        closedWithBlends = popup->HeroSlot(1)->HealBlend() < 1e-4f && popup->HeroSlot(2)->HealBlend() > 1.0f - 1e-4f &&
                           popup->HeroSlot(0)->HealBlend() > 1.0f - 1e-4f;
        driver().StepFrames(1);
    }
    EXPECT_FALSE(IsOpen(Ingame_RestNodePopup::PopupResourceKey));
    EXPECT_TRUE(closedWithBlends);
}

// At full health the paid heal gives its coins back and the popup closes at once; short of
// coins the paid button is gray but clickable and names the reason.
TEST_F(RestPopupTest, NothingToHealAndTooFewCoins) {
    Game::InGame::Services::RestNodeHealService::EnsurePartyCombatStats(Runtime());
    for (int i = 0; i < 3; ++i) Hero(i)->SetCurrentHp(Hero(i)->FinalStats().MaxHp);
    InGameRunCoinService::TryAddToRun(RunState(), 49);
    Ingame_RestNodePopup* popup = OpenRest();
    EXPECT_TRUE(popup->_paidHealButton->interactable);
    EXPECT_TRUE(popup->_paidHealButton->_muteClickSound);
    popup->HandlePaidHealClicked();
    driver().StepFrames(1);
    EXPECT_EQ(RunState()->RunCoin, 49);
    EXPECT_TRUE(IsOpen(Ingame_RestNodePopup::PopupResourceKey));
    EXPECT_EQ(driver().ReadText("Text_Message"), DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Ingame_Shop_Btn_NoSoul"));
    ExpectTextsFitInEveryLanguage(driver(), popup->gameObject());
    InGameRunCoinService::TryAddToRun(RunState(), 1);
    EXPECT_FALSE(popup->_paidHealButton->_muteClickSound);
    ASSERT_TRUE(driver().Click("Button_PaidHeal"));
    driver().StepSeconds(0.5);
    EXPECT_EQ(RunState()->RunCoin, 50);
    EXPECT_FALSE(IsOpen(Ingame_RestNodePopup::PopupResourceKey));
}

// The health text rounds each number up, shows a maximum of 0 or less as 1, and saturates at the
// int range where extreme table values would leave it.
TEST_F(RestPopupTest, HealthTextRoundsUpAndStaysInTheIntRange) {
    Ingame_RestNodePopup* popup = OpenRest();
    Game::InGame::Ingame_RestNodeHeroSlotView* slot = popup->HeroSlot(0);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->_hpText.get(), nullptr);
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float current, max;
        const char* text;
    } rows[] = {
        {33.2f, 100.0f, "34/100"},
        {5.0f, 0.0f, "1/1"},
        {-4.0f, 10.0f, "0/10"},
        {3.0e9f, 3.0e9f, "2147483647/2147483647"},
        {1.0e9f, inf, "1000000000/2147483647"},
        {std::nanf(""), 100.0f, "0/100"},
    };
    for (const auto& row : rows) {
        slot->ApplyHpDisplay(row.current, row.max);
        EXPECT_EQ(slot->_hpText->GetComponent<engine::Text>()->text(), row.text) << row.current << " of " << row.max;
    }
}

}  // namespace
