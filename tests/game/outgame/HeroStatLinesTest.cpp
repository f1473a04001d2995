/*
 * Checks how hero stats become text, from single number formats through six stat lines to the list
 * of growth milestones. The format tests call static functions and need no scene. The two fixtures
 * build small object trees by hand, wire them into the component under test and run on the
 * "growth_sparse" tables, whose rows have gaps between levels. Because the growth catalog caches
 * its rows statically, both fixtures reset it before the tables are set up and again on the way
 * out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/outgame/OutGameHeroEnhanceSlotContainer.h"
#include "game/outgame/OutGameHeroEnhanceSlotView.h"
#include "game/outgame/OutGameHeroStatLineView.h"
#include "game/outgame/OutGameHeroStatsDisplay.h"
#include "tests/game/data/catalogs/CatalogTestSupport.h"

using namespace engine;
using DRUV_table::Localization::BaseTextFont;
using Game::Catalogs::Hero::HeroLevelGrowthCatalog;
using Game::OutGame::HeroStatLineCriticalPercentStyle;
using Game::OutGame::OutGameHeroEnhanceSlotContainer;
using Game::OutGame::OutGameHeroEnhanceSlotView;
using Game::OutGame::OutGameHeroStatLineView;
using Game::OutGame::OutGameHeroStatsDisplay;

namespace {

// Non-finite inputs for the format tests: a broken number has to turn into a plain "0%" or into no
// text.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Both 1.25 and 2.25 are exact in binary, so they are true ties. 2.25 is the telling one: rounding
// half to even would give 2.2, while away from zero gives 2.3. A whole number loses its decimal,
// so 100 is not "100.0".
TEST(HeroStatFormatTest, NumbersRoundHalfAwayFromZeroToOneDecimal) {
    const struct {
        float value;
        const char* text;
    } plain[] = {{1.25f, "1.3"}, {2.25f, "2.3"}, {100.0f, "100"}, {-1.25f, "-1.3"}, {0.04f, "0"}, {12.349f, "12.3"}};
    for (const auto& c : plain) EXPECT_EQ(OutGameHeroStatsDisplay::FormatStatDisplayOneDecimal(c.value), c.text) << c.value;

    // A delta has text only if it is finite and still above zero after rounding: 0.04 rounds to
    // 0.0 and gives nothing, 0.05 rounds to 0.1 and is shown.
    const struct {
        float value;
        std::optional<std::string> text;
    } deltas[] = {{0.04f, std::nullopt}, {0.05f, "0.1"}, {15.0f, "15"}, {0.0f, std::nullopt}, {-3.0f, std::nullopt},
                  {kNaN, std::nullopt}, {kInf, std::nullopt}};
    for (const auto& c : deltas) EXPECT_EQ(OutGameHeroStatsDisplay::FormatPositiveFloatDelta(c.value), c.text) << c.value;
    // The second argument is in percent points of the first: 15 % of 100 is 15. An increase of
    // zero gives no text instead of "0".
    EXPECT_EQ(OutGameHeroStatsDisplay::FormatStatIncreaseFromBasePercent(100.0f, 15.0f), "15");
    EXPECT_EQ(OutGameHeroStatsDisplay::FormatStatIncreaseFromBasePercent(100.0f, 0.0f), std::nullopt);

    // The input is a ratio and the output a whole percentage: 0.125 is 12.5 and becomes 13.
    // Negative and non-finite values become 0%, but there is no upper limit, so 1.2 stays 120%.
    const struct {
        float ratio;
        const char* text;
    } reductions[] = {{0.1f, "10%"}, {0.125f, "13%"}, {-0.2f, "0%"}, {1.2f, "120%"}, {kNaN, "0%"}, {kInf, "0%"}};
    for (const auto& c : reductions)
        EXPECT_EQ(OutGameHeroStatsDisplay::FormatDamageReductionPercentDisplay(c.ratio), c.text) << c.ratio;
}

TEST(HeroStatFormatTest, CriticalValuesBecomePercentNumbers) {
    using S = HeroStatLineCriticalPercentStyle;
    // A chance from the table may be a ratio or percent points. Up to and including 1 it counts as
    // a ratio, so 1.0 is 100; 5.0 is kept as 5, and a negative value passes through unchanged. The
    // multiplier style scales regardless of size, so 3.0 becomes 300.
    const struct {
        S style;
        float raw;
        float percent;
    } cases[] = {{S::CritChanceFromTable, 0.05f, 5.0f}, {S::CritChanceFromTable, 5.0f, 5.0f},   {S::CritChanceFromTable, 1.0f, 100.0f},
                 {S::CritChanceFromTable, -2.0f, -2.0f}, {S::CritMultiplierHundredScale, 1.5f, 150.0f},
                 {S::CritMultiplierHundredScale, 3.0f, 300.0f}, {S::CritChanceFromTable, kNaN, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(OutGameHeroStatLineView::ToDisplayPercentNumber(c.style, c.raw), c.percent) << c.raw;
    EXPECT_EQ(OutGameHeroStatLineView::FormatPercentNumberForUi(5.0f), "5%");
    // The tie at 12.25 goes up to 12.3, as in the plain number format.
    EXPECT_EQ(OutGameHeroStatLineView::FormatPercentNumberForUi(12.25f), "12.3%");
}

// One stat line with its base text, bonus root and bonus text.
struct LineParts {
    // These are plain pointers that do not keep the objects alive, so they are good only as long
    // as the scene objects exist.
    OutGameHeroStatLineView* view = nullptr;
    GameObject* bonusRoot = nullptr;
    BaseTextFont* base = nullptr;
    BaseTextFont* bonus = nullptr;
};

// Builds the object tree that a stat line expects and wires its three references. The bonus text
// hangs below bonusRoot, so switching that root off hides the text with it while the base text
// stays visible.
LineParts MakeLine(const std::string& name) {
    LineParts parts;
    GameObject* line = GameObject::Create(name);
    parts.view = line->AddComponent<OutGameHeroStatLineView>();
    parts.base = GameObject::Create("BaseText", line->transform())->AddComponent<BaseTextFont>();
    parts.bonusRoot = GameObject::Create("LevelBonus", line->transform());
    parts.bonus = GameObject::Create("AdditionalText", parts.bonusRoot->transform())->AddComponent<BaseTextFont>();
    parts.view->_baseStatText = parts.base;
    parts.view->_levelBonusActiveRoot = parts.bonusRoot;
    parts.view->_additionalStatText = parts.bonus;
    return parts;
}

// A missing text component yields "<no text>", so it cannot pass for a line that was cleared to an
// empty string.
std::string Shown(BaseTextFont* text) { return text->GetText() ? text->GetText()->text() : std::string("<no text>"); }

// Growth rows at levels 1, 2, 5 and 10: attack +5 % and health +10 % at 1, attack +10 % at 2,
// crit +2.5 % and crit damage +30 % at 5, crit damage +13.5 % at 10.
class HeroStatsDisplayTest : public TableFixtureTest {
protected:
    HeroStatsDisplayTest() : TableFixtureTest("growth_sparse") {}
    void SetUp() override {
        // Dropping the cache before the base SetUp makes the first lookup read this fixture's
        // tables.
        HeroLevelGrowthCatalog::ResetCacheForTests();
        TableFixtureTest::SetUp();
        display = GameObject::Create("Stats")->AddComponent<OutGameHeroStatsDisplay>();
        // The index is the contract of this fixture: attack, health, cooldown, defense, crit
        // chance, crit damage. The expected arrays in the tests follow the same order.
        for (int i = 0; i < 6; ++i) lines[i] = MakeLine("Line" + std::to_string(i));
        display->_attackStatLine = lines[0].view;
        display->_healthStatLine = lines[1].view;
        display->_attackCooldownStatLine = lines[2].view;
        display->_defenseStatLine = lines[3].view;
        display->_critChanceStatLine = lines[4].view;
        display->_critDamageStatLine = lines[5].view;
        // With an attack of 100, a percentage reads directly as the bonus. Health is 200 so that a
        // bonus computed from the wrong stat would show.
        hero.Attack = 100.0f;
        hero.Health = 200.0f;
        hero.AttackCooldown = 1.25f;
        hero.Defense = 0.1f;
        hero.CriChance = 0.05f;
        hero.CriMulti = 1.5f;
    }
    void TearDown() override {
        HeroLevelGrowthCatalog::ResetCacheForTests();
        TableFixtureTest::TearDown();
    }
    OutGameHeroStatsDisplay* display = nullptr;
    LineParts lines[6];
    DRUV_table::Data::HeroData hero;
};

// Bonuses add up over the rows reached: level 1 gives 5 % of 100 and 10 % of 200, and level 2 adds
// 10 % to the attack, which makes +15. Levels of 0 and below reach no row and hide the bonuses.
TEST_F(HeroStatsDisplayTest, BaseAndBonusTextsPerSoulLevel) {
    const struct {
        int level;
        const char* bonus[6];  // null: bonus hidden
    } cases[] = {
        {0, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {-3, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {1, {"+5", "+20", nullptr, nullptr, nullptr, nullptr}},
        {2, {"+15", "+20", nullptr, nullptr, nullptr, nullptr}},
        // crit 2.5 points round half to even to 2; crit damage 1.5 x 30 / 100 = 0.45 -> 45 %
        {5, {"+15", "+20", nullptr, nullptr, "+2%", "+45%"}},
    };
    // The base texts are the same at each level, because growth is shown beside the base and not
    // merged into it. They are the formatted table values, such as 1.25 as "1.3" and a crit
    // multiplier of 1.5 as "150%".
    const char* base[6] = {"100", "200", "1.3", "10%", "5%", "150%"};
    for (const auto& c : cases) {
        display->Bind(&hero, c.level);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Shown(lines[i].base), base[i]) << "level " << c.level << " line " << i;
            EXPECT_EQ(lines[i].bonusRoot->activeSelf(), c.bonus[i] != nullptr) << "level " << c.level << " line " << i;
            // A hidden bonus must also be emptied, so that an old number cannot reappear when its
            // root is switched on again.
            EXPECT_EQ(Shown(lines[i].bonus), c.bonus[i] ? c.bonus[i] : "") << "level " << c.level << " line " << i;
        }
    }
}

TEST_F(HeroStatsDisplayTest, OddTableValuesAndClearing) {
    hero.CriChance = 5.0f;   // already percent points
    hero.CriMulti = 0.0f;    // missing multiplier counts as 1
    hero.Defense = -0.2f;
    hero.Attack = 0.2f;      // +5 % of 0.2 rounds to 0.0: no bonus
    // Level 1 is enough here, since its row gives attack the 5 % that must vanish by rounding: 0.2
    // x 5 / 100 is 0.01.
    display->Bind(&hero, 1);
    EXPECT_EQ(Shown(lines[4].base), "5%");
    EXPECT_EQ(Shown(lines[5].base), "100%");
    EXPECT_EQ(Shown(lines[3].base), "0%");
    EXPECT_FALSE(lines[0].bonusRoot->activeSelf());
    EXPECT_EQ(Shown(lines[0].bonus), "");

    display->_healthStatLine = nullptr;  // an unwired line is skipped
    display->Bind(nullptr, 5);
    for (int i : {0, 2, 3, 4, 5}) {
        EXPECT_EQ(Shown(lines[i].base), "") << i;
        EXPECT_FALSE(lines[i].bonusRoot->activeSelf()) << i;
    }
    EXPECT_EQ(Shown(lines[1].base), "200");
}

// Gives the milestone list a code-built slot template and counts how often it is used, which is
// how the tests tell a reused slot from a new one.
class EnhanceSlotsTest : public TableFixtureTest {
protected:
    EnhanceSlotsTest() : TableFixtureTest("growth_sparse") {}
    void SetUp() override {
        HeroLevelGrowthCatalog::ResetCacheForTests();
        TableFixtureTest::SetUp();
        driver = std::make_unique<TestDriver>();
        GameObject* root = GameObject::Create("EnhanceSlots");
        container = root->AddComponent<OutGameHeroEnhanceSlotContainer>();
        container->_contentRoot = GameObject::Create("Content", root->transform())->transform();
        // The template captures the fixture, so it must not be called after the fixture is gone.
        // It builds what the slot view needs: two texts, the mark for a reached level, and an
        // animation player on the same object as the view.
        container->_slotTemplate = [this](Transform* parent) {
            ++built;
            GameObject* slot = GameObject::Create("EnhanceSlot", parent);
            auto controller = std::make_shared<AnimationController>();
            controller->AddState("Idle", 0.1f);
            // The state name must match the one that PlayShowForMilestoneLevel starts, because the
            // last test asks the player for "Show".
            controller->AddState("Show", 0.3f);
            slot->AddComponent<AnimationPlayer>()->SetController(controller);
            auto* view = slot->AddComponent<OutGameHeroEnhanceSlotView>();
            view->_milestoneLevelText = GameObject::Create("Level", slot->transform())->AddComponent<BaseTextFont>();
            view->_growthIncreaseText = GameObject::Create("Growth", slot->transform())->AddComponent<BaseTextFont>();
            view->_levelUpStateRoot = GameObject::Create("Reached", slot->transform());
            return slot;
        };
    }
    void TearDown() override {
        driver.reset();
        HeroLevelGrowthCatalog::ResetCacheForTests();
        TableFixtureTest::TearDown();
    }
    // at() throws for an index that does not exist, so a missing slot fails the test instead of
    // reading past the end.
    OutGameHeroEnhanceSlotView* Slot(size_t i) const { return container->Spawned().at(i).get(); }
    // Counts slots whose own active flag is set. A slot that has been destroyed leaves an empty
    // reference and is not counted.
    int VisibleSlots() const {
        int n = 0;
        for (const auto& s : container->Spawned()) n += s && s->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    std::unique_ptr<TestDriver> driver;
    OutGameHeroEnhanceSlotContainer* container = nullptr;
    int built = 0;
};

TEST_F(EnhanceSlotsTest, OneSlotPerMilestoneWithItsTextAndMark) {
    // Called without the second argument, the rebuild shows the slots at once, and the initial
    // reveal counts as done.
    container->RebuildGrowthSlots(2);
    ASSERT_EQ(container->Spawned().size(), 4u);
    const struct {
        int level;
        const char* key;
        const char* value;  // the number put into the key's text; empty for a plain key
        // A milestone is marked as reached when its level is not above the hero's, here 2. Level 1
        // raises both attack and health, yet its slot shows the attack text with 5.
        bool reached;
    } expected[] = {{1, "Growth_Desc_01", "5", true}, {2, "Growth_Desc_02", "10", true}, {5, "", "", false}, {10, "", "", false}};
    for (size_t i = 0; i < 4; ++i) {
        OutGameHeroEnhanceSlotView* slot = Slot(i);
        EXPECT_EQ(slot->MilestoneLevel(), expected[i].level);
        EXPECT_EQ(Shown(slot->_milestoneLevelText.get()), "Lv." + std::to_string(expected[i].level));
        EXPECT_EQ(slot->_growthIncreaseText->GetTranslationKey(), expected[i].key) << i;
        EXPECT_EQ(slot->_growthIncreaseText->GetDynamicValue(), expected[i].value) << i;
        EXPECT_EQ(slot->_levelUpStateRoot->activeSelf(), expected[i].reached) << i;
        EXPECT_TRUE(slot->gameObject()->activeSelf());
    }
    EXPECT_TRUE(container->InitialRevealDone());

    // Slots are reused: a second rebuild builds nothing new, a lost slot is replaced.
    engine::Destroy(Slot(1)->gameObject());
    driver->StepFrames(1);
    container->RebuildGrowthSlots(10);
    EXPECT_EQ(built, 5);
    EXPECT_TRUE(Slot(3)->_levelUpStateRoot->activeSelf());
    // Asking for fewer slots than exist drops the surplus.
    container->EnsureSpawnedSlotCount(1);
    EXPECT_EQ(container->Spawned().size(), 1u);
}

TEST_F(EnhanceSlotsTest, FirstRefreshAfterEnablingRevealsSlotBySlotOnRealTime) {
    driver->StepFrames(1);
    // The second argument asks for the staggered reveal. Passing the negated flag makes it run
    // once per opening.
    container->RebuildGrowthSlots(1, !container->InitialRevealDone());
    EXPECT_EQ(VisibleSlots(), 1);  // the first slot at once, then one per interval
    EXPECT_TRUE(container->IsRevealing());
    Time::SetTimeScale(0.0f);  // real time: a paused game does not stop the reveal
    // One interval fits into 0.16 s but two do not, so a single slot is added. After 0.56 s in
    // total, the three intervals for the remaining slots are over.
    driver->StepSeconds(0.16);
    EXPECT_EQ(VisibleSlots(), 2);
    driver->StepSeconds(0.4);
    EXPECT_EQ(VisibleSlots(), 4);
    EXPECT_TRUE(container->InitialRevealDone());
    // The time scale is global and this fixture's TearDown does not touch it, so it is put back
    // here.
    Time::SetTimeScale(1.0f);

    container->RebuildGrowthSlots(2, !container->InitialRevealDone());  // same opening: at once
    EXPECT_EQ(VisibleSlots(), 4);
    EXPECT_FALSE(container->IsRevealing());

    // Switching the object off and on again clears the done flag, so the next opening reveals its
    // slots one by one again.
    container->gameObject()->SetActive(false);  // closing the popup
    container->gameObject()->SetActive(true);
    EXPECT_FALSE(container->InitialRevealDone());
    container->RebuildGrowthSlots(2, !container->InitialRevealDone());
    EXPECT_EQ(VisibleSlots(), 1);
    // If the old reveal went on running, it would keep working on slots that this rebuild has
    // already shown.
    container->RebuildGrowthSlots(2, false);  // a rebuild stops a running reveal and draws at once
    EXPECT_FALSE(container->IsRevealing());
    EXPECT_EQ(VisibleSlots(), 4);
}

TEST_F(EnhanceSlotsTest, ShowPlaysOnlyForAMilestoneThatHasASlot) {
    container->RebuildGrowthSlots(5);
    driver->StepFrames(1);
    // Slot 2 belongs to level 5. It is hidden first to prove that playing its animation also
    // switches it on.
    Slot(2)->gameObject()->SetActive(false);
    // The growth rows jump from 2 to 5, so a hero can reach level 3 without a milestone slot. The
    // call must then leave the slots as they are, and so must level 0.
    container->PlayShowForMilestoneLevel(3);  // no row at level 3
    container->PlayShowForMilestoneLevel(0);
    driver->StepFrames(1);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Slot(i)->GetComponent<AnimationPlayer>()->IsPlaying("Show")) << i;
    container->PlayShowForMilestoneLevel(5);
    EXPECT_TRUE(Slot(2)->gameObject()->activeSelf());
    // The animation state is read after a frame, so that the player has had an update since the
    // request.
    driver->StepFrames(1);
    EXPECT_TRUE(Slot(2)->GetComponent<AnimationPlayer>()->IsPlaying("Show"));
    container->RefreshSlotsForHero("   ");  // nothing for a blank id
    EXPECT_EQ(container->Spawned().size(), 4u);
}

}  // namespace
