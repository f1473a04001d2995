/*
 * Covers the widgets shown on and around battle units: damage numbers, status icons, the health
 * bar, the animated unit view and the sorting order by height. Rules that are plain calculations
 * are tested directly with tables of values. Widgets that live in a scene are built by hand under
 * a canvas or as plain objects, woken by stepping a frame, and then fed new state. Many of those
 * tests repeat a call on purpose, since they check that slots, texts and death reports are not
 * produced twice.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/presentation/field/InGameBattleUnitDepthSort.h"
#include "game/presentation/units/BattleUnitTemplates.h"
#include "game/presentation/widgets/DamagePanel.h"
#include "game/presentation/widgets/InGameBattleUnitView.h"
#include "game/presentation/widgets/UnitStatusEffectViews.h"
#include "game/presentation/widgets/UnitWorldBarViews.h"
#include "tests/engine/core/TestWorld.h"

using namespace Game::InGame::Battle;
using Game::InGame::Hero::Skill::HeroSkillStatusInstance;
using Kind = Game::Catalogs::Hero::Skill::HeroSkillEffectKind;

namespace {

class WidgetTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        driver_ = std::make_unique<engine::TestDriver>(1080, 1920);
        canvas_ = engine::UiFactory::CreateCanvas("Canvas", 0);
    }
    // The driver is released before the world it steps is torn down. The canvas is a plain pointer
    // into that world and is not deleted here.
    void TearDown() override {
        driver_.reset();
        WorldTest::TearDown();
    }
    std::unique_ptr<engine::TestDriver> driver_;
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace

TEST(DamageTextTest, DisplayTextRoundsHalfToEvenAndShortensLargeNumbers) {
    struct Case {
        float damage;
        DamageTextDisplayKind kind;
        const char* text;
    };
    // The suffix is chosen from the rounded number before it is shortened: 999999.4 becomes
    // 999999, which is below a million and so reads 1000.0K, not 1.0M. 3.0e12 does not fit an int
    // and is capped at 2147483647, giving 2147.5M. Miss and Defence ignore the number.
    const Case cases[] = {
        {999999.4f, DamageTextDisplayKind::Damage, "1000.0K"}, {1000000.0f, DamageTextDisplayKind::Damage, "1.0M"},
        {999.0f, DamageTextDisplayKind::Damage, "999"},         {2.5f, DamageTextDisplayKind::Damage, "2"},
        {3.5f, DamageTextDisplayKind::Damage, "4"},             {1500.0f, DamageTextDisplayKind::Damage, "1.5K"},
        {12.0f, DamageTextDisplayKind::Miss, "Miss"},           {12.0f, DamageTextDisplayKind::Defence, "Defence"},
        {3.0e12f, DamageTextDisplayKind::Damage, "2147.5M"},
    };
    for (const Case& c : cases) EXPECT_EQ(DamageTextUI::ResolveDisplayText(c.damage, c.kind), c.text) << c.damage;
}

TEST(DamageTextTest, OnlyACriticalDamageUsesTheCriticalColour) {
    const engine::Color critical = DRUV_Data::CommonPreset::HexToColor("#9E5C60");
    const engine::Color normal = DRUV_Data::CommonPreset::HexToColor("#EFEEE5");
    EXPECT_EQ(DamageTextUI::ResolveTextColor(true, DamageTextDisplayKind::Damage), critical);
    // The critical flag alone is not enough: a miss or a defence keeps the normal colour even when
    // it is set.
    EXPECT_EQ(DamageTextUI::ResolveTextColor(true, DamageTextDisplayKind::Miss), normal);
    EXPECT_EQ(DamageTextUI::ResolveTextColor(false, DamageTextDisplayKind::Damage), normal);
    EXPECT_EQ(DamageTextUI::ResolveTextColor(true, DamageTextDisplayKind::Defence), normal);
}

TEST_F(WidgetTest, DamagePanelGrowsByOneWhenElevenHitsComeWithinHalfASecondAndTakesThemBack) {
    DamagePanel* panel = nullptr;
    {
        engine::World::BuildScope scope;  // the template is set before the panel wakes
        engine::GameObject* go = engine::RectTransform::CreateObject("DamagePanel", canvas_->transform());
        panel = go->AddComponent<DamagePanel>();
        // Builds the smallest usable damage text: a root with the widget and a child with the
        // text, wired by hand.
        panel->damageTextTemplate = [](engine::Transform* parent) {
        engine::GameObject* root = engine::RectTransform::CreateObject("DamageText", parent);
        engine::GameObject* t = engine::RectTransform::CreateObject("Text", root->transform());
        auto* ui = root->AddComponent<DamageTextUI>();
        ui->text = t->AddComponent<engine::Text>();
        return root;
    };
    }
    // This frame lets the panel prepare its ten texts before the first hit arrives.
    driver_->StepFrames(1);
    ASSERT_EQ(panel->CreatedCount(), 10);
    // No frame passes between the hits, so no text can come back in time. The first ten empty the
    // queue and the eleventh forces one more to be created.
    for (int i = 0; i < 11; ++i) panel->ShowDamage(engine::Vector3{0, 0, 0}, 10.0f + i, false, DamageTextDisplayKind::Damage);
    EXPECT_EQ(panel->CreatedCount(), 11);
    EXPECT_EQ(panel->QueuedCount(), 0u);
    // After 0.7 seconds the texts have finished and returned. The extra one is kept as well, so
    // the queue holds 11 while the created count does not move.
    driver_->StepSeconds(0.7);
    EXPECT_EQ(panel->QueuedCount(), 11u);
    EXPECT_EQ(panel->CreatedCount(), 11);
}

TEST(UnitStatusDisplayTest, CursesMergeIntoOneIconWithTheLongestTimesAndSummedStacks) {
    std::vector<HeroSkillStatusInstance> statuses = {
        {"Curse_A", "D_Curse", 2.0f, 5.0f, Kind::CurseOnHit, 1},
        {"Poison", "D_Poison", 3.0f, 6.0f, Kind::PoisonOnHit, 2},
        {"Curse_B", "", 4.0f, 4.0f, Kind::CurseSpreadAll, 2},
    };
    std::array<UnitStatusEffectDisplayData, 8> display{};
    // Poison comes out first although a curse leads the input, because the merged curse is
    // appended after the ordinary statuses.
    const int n = UnitStatusEffectBridgeSync::BuildDisplayEntries(statuses, 3, display);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(display[0].StatusKey, "Poison");
    EXPECT_EQ(display[1].StatusKey, "Curse.Debuff");
    // The two times are maximised separately: remaining is max(2, 4) = 4 and total is max(5, 4) =
    // 5, so the fill is 4 / 5 = 0.8. They come from different curses.
    EXPECT_FLOAT_EQ(UnitStatusEffectSlotView::ResolveDurationFill01(display[1].RemainingSeconds, display[1].TotalSeconds), 0.8f);
    // The stacks of both curses add up: 1 + 2.
    EXPECT_EQ(display[1].StackCount, 3);
}

TEST(UnitStatusDisplayTest, AFullBufferDropsTheCurseAndExpiredStatusesAreSkipped) {
    // The second entry has 0.0005 seconds left, which already counts as expired though it is above
    // zero.
    std::vector<HeroSkillStatusInstance> statuses = {
        {"A", "B_AttackUp", 3.0f, 6.0f, Kind::NextAttackAndEvasionBuff, 1},
        {"Gone", "B_DefUp", 0.0005f, 6.0f, Kind::TauntAndDefenseUp, 1},
        {"B", "B_Shield", 3.0f, 6.0f, Kind::InvincibleShield, 1},
        {"Curse", "D_Curse", 3.0f, 6.0f, Kind::CurseOnHit, 1},
        {"C", "B_Haste", 3.0f, 6.0f, Kind::AllySkillCooldownHaste, 1},
    };
    std::array<UnitStatusEffectDisplayData, 3> three{};
    // A, B and C take all three places, so the curse is lost even though it stands before C in the
    // input.
    ASSERT_EQ(UnitStatusEffectBridgeSync::BuildDisplayEntries(statuses, 5, three), 3);
    EXPECT_EQ(three[0].StatusKey, "A");
    EXPECT_EQ(three[1].StatusKey, "B");
    EXPECT_EQ(three[2].StatusKey, "C");
    // Two ordinary statuses and a curse: the merged curse comes last.
    ASSERT_EQ(UnitStatusEffectBridgeSync::BuildDisplayEntries(std::span(statuses).first(4), 4, three), 3);
    EXPECT_EQ(three[2].StatusKey, "Curse.Debuff");
    // A count beyond the buffer is clamped.
    EXPECT_EQ(UnitStatusEffectBridgeSync::BuildDisplayEntries(std::span(statuses).first(1), 9, three), 1);
}

TEST_F(WidgetTest, StatusPanelReusesASlotPerKeyAndReleasesVanishedKeys) {
    engine::GameObject* go = engine::RectTransform::CreateObject("StatusEffectPanel", canvas_->transform());
    engine::RectTransform::CreateObject("Layout", go->transform());
    auto* panel = go->AddComponent<UnitStatusEffectPanelView>();
    int built = 0;
    // Counts how many slots are really built, which is how the test tells reuse from creation. The
    // children are in place before the slot view is added to the object.
    panel->_slotTemplate = [&built](engine::Transform* parent) {
        ++built;
        engine::GameObject* slot = engine::RectTransform::CreateObject("Slot", parent);
        for (const char* name : {"Icon", "TurnFill"}) engine::UiFactory::CreateImage(name, slot->transform(), engine::Color::White());
        engine::GameObject* stack = engine::RectTransform::CreateObject("StackCount", slot->transform());
        stack->AddComponent<engine::Text>();
        stack->AddComponent<DRUV_table::Localization::BaseTextFont>();
        slot->AddComponent<UnitStatusEffectSlotView>();
        return slot;
    };
    driver_->StepFrames(1);
    std::vector<UnitStatusEffectDisplayData> entries = {{"A", nullptr, 2, 4, 1}, {"B", nullptr, 1, 4, 3}};
    panel->Sync(entries, 2);
    ASSERT_EQ(panel->ActiveSlotCount(), 2);
    UnitStatusEffectSlotView* a = panel->ActiveSlot("A");
    EXPECT_TRUE(go->activeSelf());
    // B is missing and C is as good as expired, so one slot remains. A must keep the very same
    // slot object, not just an equal one.
    entries = {{"A", nullptr, 1, 4, 1}, {"C", nullptr, 0.0005f, 4, 1}};
    panel->Sync(entries, 2);
    EXPECT_EQ(panel->ActiveSlotCount(), 1);
    EXPECT_EQ(panel->ActiveSlot("A"), a);
    EXPECT_EQ(panel->ActiveSlot("B"), nullptr);
    entries = {{"D", nullptr, 1, 4, 1}};
    panel->Sync(entries, 1);
    EXPECT_EQ(built, 2);  // D took B's pooled slot
    // Clearing gives back the slots and also hides the panel object itself.
    panel->Clear();
    EXPECT_EQ(panel->ActiveSlotCount(), 0);
    EXPECT_FALSE(go->activeSelf());
    // Switched on by hand so that the next check proves that Show hides the panel again.
    go->SetActive(true);
    panel->Show({});  // no status: hidden again, nothing built
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(built, 2);
    panel->Sync(entries, 1);
    panel->Show({});  // the last status gone: its slot goes too
    EXPECT_EQ(panel->ActiveSlotCount(), 0);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(WidgetTest, HpBarShowsCeilingsFillsTheShareAndRewritesOnlyOnChange) {
    engine::GameObject* go = engine::RectTransform::CreateObject("HpBar", canvas_->transform());
    auto* slider = go->AddComponent<engine::Slider>();
    engine::GameObject* textObject = engine::RectTransform::CreateObject("HpText", go->transform());
    textObject->AddComponent<engine::Text>();
    auto* font = textObject->AddComponent<DRUV_table::Localization::BaseTextFont>();
    auto* bar = go->AddComponent<UnitWorldHpBarView>();
    driver_->StepFrames(1);
    auto text = [&] { return textObject->GetComponent<engine::Text>()->text(); };
    // Text and fill treat the value differently: 37.2 is rounded up to 38 for the text, but the
    // fill is the exact share 37.2 / 100 = 0.372.
    bar->UpdateHp(37.2f, 100.0f);
    EXPECT_EQ(text(), "38/100");
    EXPECT_FLOAT_EQ(slider->value(), 0.372f);
    // A maximum of zero must not lead to a division by zero. The bar shows 1/1 and is full,
    // whatever the current value.
    bar->UpdateHp(5.0f, 0.0f);
    EXPECT_EQ(text(), "1/1");
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // A marker text: if the bar wrote its text again, the marker would vanish. 0.5 and 0.9 both
    // round up to 1, the same numbers as the update before.
    font->SetDisplayText("changed elsewhere");
    bar->UpdateHp(0.5f, 0.9f);  // the same integers: the text is not rewritten
    EXPECT_EQ(text(), "changed elsewhere");
    // Resetting hides the bar and forgets the numbers last written, so the same update that was
    // skipped above now writes 1/1.
    bar->ResetBar();
    EXPECT_FALSE(go->activeSelf());
    bar->UpdateHp(0.5f, 0.9f);
    EXPECT_EQ(text(), "1/1");
    // The same health again still puts back a fill moved from outside.
    slider->SetValueWithoutNotify(0.2f);
    bar->UpdateHp(0.5f, 0.9f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f / 0.9f);
    EXPECT_EQ(text(), "1/1");
}

TEST_F(WidgetTest, UnitViewRestartsOnlyTheStatesThatAskForItAndReportsADeathOnce) {
    engine::Log::SetConsoleEnabled(false);
    engine::GameObject* go = engine::GameObject::Create("Unit");
    auto* player = go->AddComponent<engine::AnimationPlayer>();
    player->SetController(BattleUnitTemplates::UnitController());
    auto* view = go->AddComponent<InGameBattleUnitView>();
    int deaths = 0;
    view->OnDieAnimationEventTriggered.Add([&deaths](InGameBattleUnitView*) { ++deaths; });
    driver_->StepFrames(1);
    EXPECT_TRUE(view->PlayAnimation("Idle", false));
    // False means that the state was already playing and was left alone. With true as the second
    // argument, as for Attack below, it starts over.
    EXPECT_FALSE(view->PlayAnimation("Idle", false));
    view->PlayAttack();
    EXPECT_EQ(view->CurrentAnimationName(), "Attack");
    EXPECT_TRUE(view->PlayAnimation("Attack", true));
    // Skills are numbered from 1 to 5. Both 0 and 6 are ignored and leave the attack running,
    // while 5 selects Skill05.
    view->PlaySkill(0);
    view->PlaySkill(6);
    EXPECT_EQ(view->CurrentAnimationName(), "Attack");
    view->PlaySkill(5);
    EXPECT_EQ(view->CurrentAnimationName(), "Skill05");
    // Without a spawn state the unit goes to Idle instead of staying in its last state.
    view->_spawnStateName = "";
    view->PlaySpawn();
    EXPECT_EQ(view->CurrentAnimationName(), "Idle");

    view->PlayDie();
    EXPECT_TRUE(view->IsDead());
    // A dead unit ignores damage, so the die state and its event are not cut off.
    view->PlayDamage();
    EXPECT_EQ(view->CurrentAnimationName(), "Die");
    driver_->StepSeconds(1.0);  // the die state's event
    EXPECT_EQ(deaths, 1);
    view->HandleDieAnimationEvent();  // a late event after the report
    EXPECT_EQ(deaths, 1);
    // Ends the dead state and clears the current name, so the view can be used for a new life.
    view->ResetPresentation();
    EXPECT_FALSE(view->IsDead());
    EXPECT_EQ(view->CurrentAnimationName(), "");
}

TEST_F(WidgetTest, DieFallbackReportsAfterAboutThreeSecondsWithoutTheEvent) {
    engine::GameObject* go = engine::GameObject::Create("Unit");
    auto* player = go->AddComponent<engine::AnimationPlayer>();
    auto controller = std::make_shared<engine::AnimationController>();
    controller->AddState("Idle", 1.0f, true);
    // With 100 seconds the state is still running when the test ends, so a report can come from
    // the fallback alone.
    controller->AddState("Die", 100.0f);  // never completes, no event
    player->SetController(controller);
    auto* view = go->AddComponent<InGameBattleUnitView>();
    int deaths = 0;
    view->OnDieAnimationEventTriggered.Add([&deaths](InGameBattleUnitView*) { ++deaths; });
    driver_->StepFrames(1);
    view->PlayDie();
    // The two steps bracket the limit: nothing at 2.9 seconds, one report by 3.2 seconds. The last
    // step shows that the fallback does not fire again.
    driver_->StepSeconds(2.9);
    EXPECT_EQ(deaths, 0);
    driver_->StepSeconds(0.3);
    EXPECT_EQ(deaths, 1);
    driver_->StepSeconds(3.0);
    EXPECT_EQ(deaths, 1);
}

TEST(DepthSortTest, LowerUnitsDrawInFront) {
    // The order is the height times -100, rounded: 1.25 gives -125 and -0.5 gives 50, so a lower
    // unit gets the higher order.
    EXPECT_EQ(InGameBattleUnitDepthSort::ComputeSortingOrder(1.25f), -125);
    EXPECT_EQ(InGameBattleUnitDepthSort::ComputeSortingOrder(-0.5f), 50);
    EXPECT_EQ(InGameBattleUnitDepthSort::ComputeSortingOrder(0.005f), 0);  // 0.5 ties to even
    EXPECT_GT(InGameBattleUnitDepthSort::ComputeSortingOrder(-1.0f), InGameBattleUnitDepthSort::ComputeSortingOrder(1.0f));
    // Huge heights are limited to the int range instead of overflowing. The limit is the negated
    // largest int, one above the smallest.
    EXPECT_EQ(InGameBattleUnitDepthSort::ComputeSortingOrder(1e30f), -2147483647);
}
