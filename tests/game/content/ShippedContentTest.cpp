/*
 * Loads the tables and localized texts that ship with the game and checks them against each other
 * and against the catalogs in code. The suite loads everything once into static members, and the
 * tests read them through Rows, Has and Text. Many checks loop over the rows, so added rows are
 * covered without a new test, while the id lists, language list and fixed counts have to be
 * changed by hand along with the data. The path runs from clean loading through ids, effects and
 * balance to references between tables and the texts in each language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/AdProbabilityInfo.h"
#include "game/data/DLocalization.h"
#include "game/data/HeroData.h"
#include "game/data/HeroGrowthData.h"
#include "game/data/ItemData.h"
#include "engine/render/Font.h"
#include "game/data/LocalizationData.h"
#include "game/data/MaterialPresetData.h"
#include "game/data/MonsterData.h"
#include "game/data/MonsterSkillData.h"
#include "game/data/PurchaseTable.h"
#include "game/data/QuestTable.h"
#include "game/data/RelicData.h"
#include "game/data/ResourcePathTable.h"
#include "game/battle/host/SpecialEffectBattleHooks.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectCatalog.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TableDataCenter.h"

using namespace DRUV_table::Data;
using DRUV_table::DataTable::TableDataCenter;
using DRUV_table::Locale::DLocalization;
using DRUV_table::Localization::LocalizationData;

namespace {

// The order counts: the list is compared element by element with the localization asset and the
// material presets, and index i also picks the font of language i. A language added here needs a
// text for each key checked below.
const std::vector<std::string> kLanguages{"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"};

// Pads the number to two digits: Id("Hero_", 3) gives "Hero_03" and Id("Hero_", 11) gives
// "Hero_11".
std::string Id(const char* prefix, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%02d", prefix, n);
    return buffer;
}

// A column can say "no reference" by being empty or by holding "none" in upper, lower or mixed
// case.
bool IsNone(const std::string& s) {
    std::string t;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can have.
    for (char c : s) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t.empty() || t == "none";
}

// Loads the shipped tables and texts once for the whole suite.
class ShippedContentTest : public ::testing::Test {
protected:
    // Order matters here: the asset root is set before anything loads, and the log capture is
    // opened before the tables load so that it sees their messages.
    static void SetUpTestSuite() {
        engine::Log::SetConsoleEnabled(false);
        // Kept so that TearDownTestSuite can put it back for other suites in the same process.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        engine::LogCapture log;
        center_ = new TableDataCenter();
        center_->LoadAllTables();
        // Drops the instance and cache another suite may have left, so that EnsureCache works from
        // the root set above.
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        cacheReady_ = DLocalization::EnsureCache();
        // Without an asset texts_ stays empty, and the text tests then fail on their own checks.
        if (LocalizationData* asset = LocalizationData::Instance()) {
            // Turns each entry's "Locales" list of Key and Value pairs into texts_[text
            // key][language], for example texts_["Hero_01_Name"]["KO"].
            const auto doc = nlohmann::json::parse(asset->DataListJson());
            for (auto it = doc.begin(); it != doc.end(); ++it)
                for (const auto& pair : it.value()["Locales"])
                    texts_[it.key()][pair["Key"].get<std::string>()] = pair["Value"].get<std::string>();
        }
        // Copied out because the capture ends with this function, while the first test reads the
        // entries later.
        loadLog_ = log.Entries();
    }
    static void TearDownTestSuite() {
        delete center_;
        center_ = nullptr;
        // Without this, a later suite could go on reading the shipped texts after the root has
        // changed back.
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        engine::Resources::SetRoot(previousRoot_);
        engine::Log::SetConsoleEnabled(true);
    }

    // Returns an empty list for a table that is not there, so a loop over it does nothing. That is
    // why tests assert that rows or counts exist: a missing table would otherwise pass unseen. The
    // empty list is static because a reference to a local would dangle.
    template <class T>
    static const std::vector<RowPtr<T>>& Rows() {
        static const std::vector<RowPtr<T>> empty;
        const auto* table = center_->GetTable<T>();
        return table ? table->Rows() : empty;
    }
    template <class T>
    static bool Has(const std::string& stringId) {
        return center_->GetByStringId<T>(stringId) != nullptr;
    }

    // The text of `key` in `language` as the asset stores it, or "" when it has none.
    static std::string Text(const std::string& key, const std::string& language) {
        // Uses find because operator[] would add an entry on a miss, and
        // NoLanguageIsACopyOfEnglish walks texts_ while it calls this.
        const auto entry = texts_.find(key);
        if (entry == texts_.end()) return {};
        const auto text = entry->second.find(language);
        return text == entry->second.end() ? std::string() : text->second;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite, so rows must
    // not be used beyond that.
    static TableDataCenter* center_;
    static bool cacheReady_;
    static std::vector<engine::LogEntry> loadLog_;
    static std::filesystem::path previousRoot_;
    // Outer key is the text key, inner key the language code as the asset spells it.
    static std::map<std::string, std::map<std::string, std::string>> texts_;
};

TableDataCenter* ShippedContentTest::center_ = nullptr;
bool ShippedContentTest::cacheReady_ = false;
std::vector<engine::LogEntry> ShippedContentTest::loadLog_;
std::filesystem::path ShippedContentTest::previousRoot_;
std::map<std::string, std::map<std::string, std::string>> ShippedContentTest::texts_;

TEST_F(ShippedContentTest, EveryTableAndTheTextsLoadWithoutComplaint) {
    // Anything logged above Info during loading fails the test, with the message shown.
    for (const auto& entry : loadLog_) EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
    EXPECT_EQ(center_->TableCount(), 13u);
    EXPECT_FALSE(Rows<HeroData>().empty());
    EXPECT_FALSE(Rows<AdProbabilityInfo>().empty());
    ASSERT_TRUE(cacheReady_);
    LocalizationData* asset = LocalizationData::Instance();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->LanguagesIsoCode, kLanguages);
    ASSERT_EQ(asset->FontAsset.size(), kLanguages.size());
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        // A fresh capture for each language ties a warning to the font that caused it.
        engine::LogCapture fontLog;
        const auto font = DLocalization::ResolveFont(DLocalization::GetFontAsset(kLanguages[i]));
        ASSERT_NE(font, nullptr) << kLanguages[i];
        EXPECT_EQ(font->name(), asset->FontAsset[i]) << kLanguages[i];
        EXPECT_TRUE(font->available()) << kLanguages[i];
        EXPECT_EQ(fontLog.Count(engine::LogLevel::Warning), 0) << kLanguages[i];
    }
    // Asks with "ko" in lower case and expects the text stored under "KO", so the language lookup
    // has to ignore case. The two sides also take different routes: the cache on the left, the
    // parsed asset on the right.
    EXPECT_EQ(DLocalization::GetLanguageString("Hero_01_Name", "ko"), Text("Hero_01_Name", "KO"));
    EXPECT_EQ(DLocalization::GetLanguageString("Hero_01_Name", "ZH-TW"), Text("Hero_01_Name", "ZH-TW"));
}

TEST_F(ShippedContentTest, CatalogIdsAreAllPresent) {
    for (int n = 1; n <= 11; ++n) {
        const auto hero = center_->GetByStringId<HeroData>(Id("Hero_", n));
        ASSERT_NE(hero, nullptr) << n;
        // Skill ids follow from the hero's id: Hero_03 must name Hero_03_01, Hero_03_02 and
        // Hero_03_03 in that order.
        const std::string prefix = Id("Hero_", n) + "_";
        EXPECT_EQ(hero->Skill_01, prefix + "01");
        EXPECT_EQ(hero->Skill_02, prefix + "02");
        EXPECT_EQ(hero->Skill_03, prefix + "03");
    }
    // These loops require the listed ids to exist; rows beyond them do not fail here.
    for (int n = 1; n <= 18; ++n) EXPECT_TRUE(Has<MonsterData>(Id("Mon_", n))) << n;
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(Has<MonsterData>(Id("Boss_", n))) << n;
    EXPECT_TRUE(Has<MonsterData>("Mon_Dummy"));
    for (int n = 1; n <= 21; ++n) EXPECT_TRUE(Has<AbilitySoulData>(Id("Soul_", n))) << n;
    for (int n = 1; n <= 18; ++n) EXPECT_TRUE(Has<ItemData>(Id("Item_", n))) << n;
    for (const char* id : {"Boss_01_01", "Boss_01_02", "Boss_02_01", "Boss_02_02", "Boss_03_01", "Boss_03_02",
                           "Mon_02_01", "Mon_06_01", "Mon_07_01", "Mon_08_01", "Mon_09_01", "Mon_10_01",
                           "Mon_11_01", "Mon_12_01", "Mon_14_01", "Mon_16_01", "Mon_18_01"})
        EXPECT_TRUE(Has<MonsterSkillData>(id)) << id;
    for (const char* id : {"Stamina", "Stamina_01", "Stamina_02", "Coin_01", "Coin_02", "Gem_01", "Gem_02",
                           "Hero_01", "Hero_02", "Hero_03", "Relic_01", "Relic_02", "Relic_03"})
        EXPECT_TRUE(Has<PurchaseTable>(id)) << id;
    for (const char* id : {"Coin", "Gem", "Ads", "Stamina", "Node_Normal_Battle", "Node_Rest", "Node_Shop",
                           "Node_Event", "Node_Boss_Battle", "D_Curse", "D_Poison", "B_Shield"})
        EXPECT_TRUE(Has<ResourcePathTable>(id)) << id;
    EXPECT_FALSE(Rows<QuestTable>().empty());

    std::set<std::string> rarities;
    for (const auto& soul : Rows<AbilitySoulData>()) rarities.insert(soul->Rarity);
    // Comparing whole sets catches both a rarity that no soul uses and a misspelled one, which
    // would add a sixth member.
    EXPECT_EQ(rarities, (std::set<std::string>{"Common", "Rare", "Epic", "Legendary", "Mythic"}));
}

// Nothing shipped is offered that then does nothing: every soul has an ability, every item a
// rule, and every hero skill deals damage, has an effect of its own, or leaves a status that acts.
TEST_F(ShippedContentTest, EveryShippedSoulItemAndSkillResolvesToAnEffect) {
    using Game::Catalogs::AbilitySoul::AbilitySoulAbilityCatalog;
    using Game::Catalogs::AbilitySoul::AbilitySoulAbilityDefinition;
    using Game::Catalogs::Hero::Skill::HeroSkillEffectCatalog;
    using Game::Catalogs::Hero::Skill::HeroSkillEffectDefinition;
    using K = Game::Catalogs::Hero::Skill::HeroSkillEffectKind;
    using Game::Catalogs::Item::InGameItemEffectKind;
    using Game::Catalogs::Item::ItemRuntimeCatalog;
    // With no rows the loop below would check nothing and still pass.
    ASSERT_FALSE(Rows<AbilitySoulData>().empty());
    for (const auto& soul : Rows<AbilitySoulData>()) {
        // Declared inside the loop so that a failed lookup cannot be hidden by values left from
        // the soul before.
        AbilitySoulAbilityDefinition ability;
        EXPECT_TRUE(AbilitySoulAbilityCatalog::TryGetDefinition(soul.get(), ability)) << soul->StringId;
        EXPECT_FALSE(ability.EffectId.empty()) << soul->StringId;
    }
    ASSERT_FALSE(Rows<ItemData>().empty());
    for (const auto& item : Rows<ItemData>()) EXPECT_NE(ItemRuntimeCatalog::ResolveEffectKind(item->StringId), InGameItemEffectKind::Unknown) << item->StringId;

    // Kinds that act at the cast without damage, and kinds that act only through their status.
    const std::set<K> castEffects{K::SacrificeCurrentHpForDamage, K::ResetAllySkillCooldown, K::SummonCompanion, K::SacrificeAllSummonsForDamage,
                                  K::AllyMaxHpAndHeal, K::ReviveDeadAlly};
    // AllyHealAndPartyDamageReduction is listed here for its damage reduction. Its heal happens at
    // the cast and counts in acts below, but only when Add_Value is above 0.
    const std::set<K> statusEffects{K::SelfAttackUpDefenseDown, K::NextAttackAndEvasionBuff, K::TauntAndDefenseUp, K::MixedPartyCooldownModify,
                                    K::AllySkillCooldownHaste, K::SummonOnBasicAttack, K::AllySingleDamageReduction,
                                    K::AllyHealAndPartyDamageReduction, K::InvincibleShield, K::CurseOnHit, K::CurseExecuteThreshold,
                                    K::CurseSpreadAll, K::PartyDamageReduction, K::PartyEvasion, K::PoisonOnHit, K::BleedOnHit,
                                    K::EnemySkillCooldownSlow, K::EnemyFocusDot};
    // A skill counts as damaging only when its target takes in an enemy; a Damage column on a
    // skill aimed at allies alone does not count.
    const std::set<std::string> enemyTargets{"SINGLE_ENEMY", "ALL_ENEMY", "RANDOM_ENEMY", "ALL_ALLY_AND_ENEMY", "SPECIAL"};
    ASSERT_FALSE(Rows<SkillData>().empty());
    for (const auto& skill : Rows<SkillData>()) {
        // Adds the skill's id to each failure in this round, so the checks below need no message
        // of their own.
        SCOPED_TRACE(skill->StringId);
        HeroSkillEffectDefinition effect;
        ASSERT_TRUE(HeroSkillEffectCatalog::TryGetDefinition(skill->StringId, effect));
        const bool damages = skill->Damage && enemyTargets.count(skill->Target) > 0;
        const bool acts = castEffects.count(effect.EffectKind) > 0 ||
                          (effect.EffectKind == K::AllyHealAndPartyDamageReduction && skill->Add_Value > 0.0f);
        // All three parts are needed. A SelfAttackUpDefenseDown skill without damage and with a
        // StateCount of 0 has damages, acts and leavesStatus all false, and so fails below.
        const bool leavesStatus = skill->State && skill->StateCount > 0 && statusEffects.count(effect.EffectKind) > 0;
        // A kind that acts only through its status needs the row to leave one.
        EXPECT_TRUE(damages || acts || leavesStatus);
    }
}

// Nothing shipped carries a special effect that no battle hook (or the board) reads: a new kind
// must be given to a hook before a class or soul may use it.
TEST_F(ShippedContentTest, EveryShippedSpecialEffectIsReadByAHook) {
    using Game::Catalogs::AbilitySoul::AbilitySoulAbilityCatalog;
    using Game::Catalogs::AbilitySoul::AbilitySoulAbilityDefinition;
    using Game::Catalogs::Hero::HeroClassAbilityCatalog;
    using Game::Catalogs::Hero::HeroClassAbilityDefinition;
    using Game::Catalogs::Special::SpecialEffectKind;
    using Game::Core::EffectChannel;
    using Game::InGame::Battle::SpecialEffectBattleHooks;
    // Counts the effects that pass the channel filters, so that the final check can tell whether
    // the loops tested anything.
    int specials = 0;
    for (const auto& soul : Rows<AbilitySoulData>()) {
        AbilitySoulAbilityDefinition ability;
        ASSERT_TRUE(AbilitySoulAbilityCatalog::TryGetDefinition(soul.get(), ability)) << soul->StringId;
        if (ability.Channel != EffectChannel::SpecialEffect) continue;
        ++specials;
        EXPECT_TRUE(SpecialEffectBattleHooks::IsSpecialEffectRead(ability.SpecialEffectType, soul->StringId))
            << soul->StringId << " kind " << static_cast<int>(ability.SpecialEffectType);
    }
    for (const auto& hero : Rows<HeroData>()) {
        HeroClassAbilityDefinition ability;
        // A hero without a class ability definition is skipped here, whereas a soul without one
        // stops the test above.
        if (!HeroClassAbilityCatalog::TryGetDefinition(hero.get(), ability) || ability.Channel != EffectChannel::SpecialEffect) continue;
        ++specials;
        EXPECT_TRUE(SpecialEffectBattleHooks::IsSpecialEffectRead(ability.SpecialEffectType, hero->StringId))
            << hero->StringId << " kind " << static_cast<int>(ability.SpecialEffectType);
    }
    // Guards against a filter that suddenly matches nothing: the loops would then pass without one
    // check.
    EXPECT_GT(specials, 20);
    // The check fails what nothing reads: no kind, and the transfer boost away from the one
    // socket the board reads it from.
    EXPECT_FALSE(SpecialEffectBattleHooks::IsSpecialEffectRead(SpecialEffectKind::None, "Soul_03"));
    // The kind alone does not decide: the same TransferRateBoost is refused for Soul_03 and
    // accepted for Soul_15.
    EXPECT_FALSE(SpecialEffectBattleHooks::IsSpecialEffectRead(SpecialEffectKind::TransferRateBoost, "Soul_03"));
    // The blanks around the id are on purpose; the lookup has to trim them.
    EXPECT_TRUE(SpecialEffectBattleHooks::IsSpecialEffectRead(SpecialEffectKind::TransferRateBoost, " Soul_15 "));
}

// A curse-execute skill's text (one enemy, or every enemy) names what the skill does as built:
// the curse stacks one cast adds and the stack count at which an enemy is executed, in every
// language.
TEST_F(ShippedContentTest, CurseExecuteSkillTextsNameTheirStacksAndThreshold) {
    using Game::Catalogs::Hero::Skill::HeroSkillEffectCatalog;
    using Game::Catalogs::Hero::Skill::HeroSkillEffectDefinition;
    using K = Game::Catalogs::Hero::Skill::HeroSkillEffectKind;
    int checked = 0;
    for (const auto& skill : Rows<SkillData>()) {
        HeroSkillEffectDefinition effect;
        if (!HeroSkillEffectCatalog::TryGetDefinition(skill->StringId, effect)) continue;
        // Both curse the target or every enemy, then execute at the threshold after the cast.
        if (effect.EffectKind != K::CurseExecuteThreshold && effect.EffectKind != K::CurseSpreadAll) continue;
        ++checked;
        // An IntValue of 0 or less is expected to read as 1 stack in the text.
        const std::string stacks = std::to_string(std::max(1, effect.IntValue));
        // Without a PrimaryValue above 0 the text has to name 5. The cast drops fractions, so 7.9
        // would be named as 7.
        const std::string threshold = std::to_string(effect.PrimaryValue > 0.0f ? static_cast<int>(effect.PrimaryValue) : 5);
        for (const std::string& language : kLanguages) {
            const std::string text = Text(skill->Skill_Desc, language);
            SCOPED_TRACE(skill->StringId + " " + language + ": " + text);
            // Holds whole runs of digits, so a threshold of 5 is not found inside a 15. A text
            // with "{0}", "3" and "10" gives the set 0, 3, 10.
            std::set<std::string> numbers;
            std::string run;
            // The added blank ends a number that stands at the very end of the text; without it
            // that last run would never be stored.
            for (char c : text + " ") {
                if (std::isdigit(static_cast<unsigned char>(c))) {
                    run += c;
                } else if (!run.empty()) {
                    numbers.insert(run);
                    run.clear();
                }
            }
            EXPECT_NE(text.find("{0}"), std::string::npos);
            EXPECT_TRUE(numbers.count(stacks)) << "stacks " << stacks;
            EXPECT_TRUE(numbers.count(threshold)) << "threshold " << threshold;
        }
    }
    // Fails if the kinds or the definitions change so that the loop no longer finds these skills.
    EXPECT_GE(checked, 2);
}

TEST_F(ShippedContentTest, RelicTiersMatchTheRelicCatalog) {
    // Tiers whose catalog value is not zero; "Relic_12" is complete at its first tier.
    const std::map<std::string, int> expected{{"Relic_01", 4}, {"Relic_02", 4}, {"Relic_03", 4}, {"Relic_04", 3},
                                              {"Relic_05", 3}, {"Relic_06", 2}, {"Relic_07", 3}, {"Relic_08", 3},
                                              {"Relic_09", 2}, {"Relic_10", 3}, {"Relic_11", 2}, {"Relic_12", 1},
                                              {"Relic_13", 3}};
    std::map<std::string, std::vector<int>> levels;
    for (const auto& row : Rows<RelicData>()) levels[row->StringId].push_back(row->Level);
    // Also catches a relic added to the table but not to the list above, which the loop below
    // would not visit.
    ASSERT_EQ(levels.size(), expected.size());
    for (const auto& [id, tiers] : expected) {
        // Builds the levels a relic should have: 4 tiers give 1, 2, 3, 4. The rows are compared in
        // table order, so a gap, a repeated level or a wrong order fails.
        std::vector<int> want(tiers);
        for (int i = 0; i < tiers; ++i) want[i] = i + 1;
        EXPECT_EQ(levels[id], want) << id;
    }
}

TEST_F(ShippedContentTest, GrowthCoversEveryLevelAndOpensSkillsAtFiveAndTen) {
    // Sorted by level, which the checks on the first and last key rely on. A repeated level would
    // overwrite the row before it.
    std::map<int, RowPtr<HeroGrowthData>> byLevel;
    for (const auto& row : Rows<HeroGrowthData>()) byLevel[row->Level] = row;
    // Ten different whole numbers with 1 as the smallest and 10 as the largest can only be 1 to
    // 10, so these three checks together rule out gaps.
    ASSERT_EQ(byLevel.size(), 10u);
    EXPECT_EQ(byLevel.begin()->first, 1);
    EXPECT_EQ(byLevel.rbegin()->first, 10);
    for (const auto& [level, row] : byLevel) {
        // Level 5 opens skill 2 and level 10 opens skill 3; on other levels the column must be 0.
        const int expectedUnlock = level == 5 ? 2 : level == 10 ? 3 : 0;
        EXPECT_EQ(row->UnlockSkill, expectedUnlock) << level;
        // Level 1 has nothing before it, and byLevel[0] would insert a null row into the map and
        // then read through it.
        if (level > 1) {
            EXPECT_GT(row->Coin_Cost, byLevel[level - 1]->Coin_Cost) << level;
            EXPECT_GT(row->Shard_Cost, byLevel[level - 1]->Shard_Cost) << level;
        }
    }
    // At least three heroes must be free, where a cost of 0 or less counts as free.
    EXPECT_GE(std::count_if(Rows<HeroData>().begin(), Rows<HeroData>().end(),
                            [](const auto& h) { return h->UnlockHeroCost <= 0; }),
              3);
}

TEST_F(ShippedContentTest, MainStagesHaveMonstersAndGrowHarder) {
    std::vector<RowPtr<StageData>> stages;
    for (const auto& s : Rows<StageData>())
        if (s->Type == "Main") stages.push_back(s);
    // The comparisons from stage to stage below need the stages in Id order, whatever their order
    // in the table.
    std::sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    ASSERT_GE(stages.size(), 5u);

    double previousHealth = 0.0;
    for (const auto& stage : stages) {
        int normals = 0, bosses = 0;
        double health = 0.0;
        for (const auto& m : Rows<MonsterData>()) {
            if (m->Stage != stage->StringId) continue;
            // Normal monsters with a Spawn_Rate of 0 are left out of both the count and the sum,
            // so they do not shift the average.
            if (m->Mon_Rarity == "Normal" && m->Spawn_Rate > 0) {
                ++normals;
                health += m->Health;
            }
            if (m->Mon_Rarity == "Boss") ++bosses;
        }
        EXPECT_GE(normals, 2) << stage->StringId;
        EXPECT_GE(bosses, 1) << stage->StringId;
        // Stops the test before the division below when a stage has no normal monster.
        ASSERT_GT(normals, 0);
        const double average = health / normals;
        // Each stage must beat the one before it, and equal is not enough: with healths of 100 and
        // 140 the average is 120, so the next stage needs more than 120. The first stage is
        // compared with 0.
        EXPECT_GT(average, previousHealth) << stage->StringId;
        previousHealth = average;
        EXPECT_GT(stage->Wave, 1);
        // The locked slots are part of the soul slots and cannot outnumber them.
        EXPECT_GE(stage->SoulSlots, stage->LockSlots);
        EXPECT_GT(stage->WinCoin, stage->LoseCoin);
    }
}

// One row per monster id, and each main stage's boss stronger than the one before it.
TEST_F(ShippedContentTest, MonsterIdsAreUniqueAndBossesGrowStageByStage) {
    std::map<std::string, int> rowsPerId;
    for (const auto& m : Rows<MonsterData>()) ++rowsPerId[m->StringId];
    // Listed separately because a lookup by id hands back a single row, so a repeated id would not
    // show up in the Has checks.
    for (const auto& [id, count] : rowsPerId) EXPECT_EQ(count, 1) << id;

    std::vector<RowPtr<StageData>> stages;
    for (const auto& s : Rows<StageData>())
        if (s->Type == "Main") stages.push_back(s);
    std::sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    ASSERT_GE(stages.size(), 5u);
    RowPtr<MonsterData> previous;
    for (const auto& stage : stages) {
        RowPtr<MonsterData> boss;
        for (const auto& m : Rows<MonsterData>())
            if (m->Stage == stage->StringId && m->Mon_Rarity == "Boss") {
                // boss is still null at the first match. A second one is reported here, and the
                // loop goes on with the later row as the boss.
                EXPECT_EQ(boss, nullptr) << stage->StringId << " has a second boss " << m->StringId;
                boss = m;
            }
        // An ASSERT because the boss is read through right after this.
        ASSERT_NE(boss, nullptr) << stage->StringId;
        // The first stage has no earlier boss and only sets the mark for the next.
        if (previous) {
            EXPECT_GT(boss->Health, previous->Health) << boss->StringId << " after " << previous->StringId;
            EXPECT_GT(boss->Attack, previous->Attack) << boss->StringId << " after " << previous->StringId;
        }
        previous = boss;
    }
}

// The mission screen has both kinds: main missions and, per main stage, active stage missions.
TEST_F(ShippedContentTest, MissionsOfBothKinds) {
    int main = 0;
    std::set<std::string> stagesWithMissions;
    for (const auto& q : Rows<QuestTable>()) {
        // An empty Category counts as a main mission.
        if (q->Category == "Main" || q->Category.empty()) ++main;
        if (q->Category == "Stage" && q->IsActive) {
            // For a stage mission QuestType holds the id of its stage, which is also how the loop
            // below matches missions to stages.
            EXPECT_TRUE(Has<StageData>(q->QuestType)) << q->StringId;
            EXPECT_GT(q->TargetValue, 0) << q->StringId;
            stagesWithMissions.insert(q->QuestType);
        }
    }
    EXPECT_GT(main, 0);
    for (const auto& s : Rows<StageData>()) {
        if (s->Type == "Main") {
            // A set holds a value at most once, so 1 means at least one active mission for this
            // stage, not exactly one.
            EXPECT_EQ(stagesWithMissions.count(s->StringId), 1u) << s->StringId;
        }
    }
}

TEST_F(ShippedContentTest, EveryIdNamedByAnotherTableResolves) {
    // All three skill columns of a hero must be filled; "none" is accepted for monsters below but
    // not here.
    for (const auto& h : Rows<HeroData>())
        for (const std::string* skill : {&h->Skill_01, &h->Skill_02, &h->Skill_03})
            EXPECT_TRUE(Has<SkillData>(*skill)) << h->StringId << " " << *skill;
    for (const auto& m : Rows<MonsterData>()) {
        for (const std::string* skill : {&m->Skill_01, &m->Skill_02})
            if (!IsNone(*skill)) {
                EXPECT_TRUE(Has<MonsterSkillData>(*skill)) << m->StringId << " " << *skill;
            }
        if (!m->Stage.empty()) {
            EXPECT_TRUE(Has<StageData>(m->Stage)) << m->StringId;
        }
        // Compares two yes-or-no values, which tests both directions: a "Skill" pattern needs a
        // first skill, and a first skill needs the "Skill" pattern.
        EXPECT_EQ(m->PatternType == "Skill", !IsNone(m->Skill_01)) << m->StringId;
    }
    for (const auto& s : Rows<SkillData>()) {
        if (!IsNone(s->ResourcePath)) {
            EXPECT_TRUE(Has<ResourcePathTable>(s->ResourcePath)) << s->StringId;
        }
    }
    for (const auto& s : Rows<MonsterSkillData>()) {
        if (!IsNone(s->ResourcePath)) {
            EXPECT_TRUE(Has<ResourcePathTable>(s->ResourcePath)) << s->StringId;
        }
    }
    for (const auto& p : Rows<PurchaseTable>())
        EXPECT_TRUE(Has<ResourcePathTable>(p->RewardItemId)) << p->StringId;
    for (const auto& q : Rows<QuestTable>()) {
        // Works on a copy because the rows are shared with other tests.
        std::string reward = q->RewardType;
        // Raises the first letter so that a reward written as "gem" matches the id "Gem"; the rest
        // is left alone, so "gEM" would still fail.
        if (!reward.empty()) reward[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reward[0])));
        EXPECT_TRUE(Has<ResourcePathTable>(reward)) << q->StringId;
    }
}

// Every localization key a table column holds, with whether its text takes one value.
std::vector<std::pair<std::string, bool>> TableKeys(const std::function<void(std::function<void(const std::string&, bool)>)>& walk) {
    std::vector<std::pair<std::string, bool>> keys;
    // Hands the walk a function to call for each column. Empty cells are dropped, so a blank
    // column is not an error, and a key used by several rows is kept and checked once for each.
    walk([&](const std::string& key, bool takesValue) {
        if (!key.empty()) keys.emplace_back(key, takesValue);
    });
    return keys;
}

TEST_F(ShippedContentTest, TableTextsExistInEveryLanguageWithTheirPlaceholder) {
    const auto keys = TableKeys([](auto add) {
        for (const auto& h : Rows<HeroData>()) {
            add(h->Hero_Name, false);
            add(h->Buff_Name, false);
            add(h->Buff_Desc, true);
        }
        for (const auto& s : Rows<SkillData>()) {
            add(s->Skill_Name, false);
            // The description needs its "{0}" exactly when the row leaves a status, tested with
            // the same State and StateCount as in EveryShippedSoulItemAndSkillResolvesToAnEffect.
            add(s->Skill_Desc, s->State && s->StateCount > 0);
        }
        // Growth text takes a value when the level raises at least one of the four stats; a level
        // that raises none has to have a text without a placeholder.
        for (const auto& g : Rows<HeroGrowthData>())
            add(g->Growth_Desc, g->Atk > 0 || g->HP > 0 || g->Crit > 0 || g->CritDmg > 0);
        for (const auto& m : Rows<MonsterData>()) {
            add(m->Mon_Name, false);
            add(m->Mon_Desc, false);
        }
        for (const auto& s : Rows<MonsterSkillData>()) {
            add(s->Pattern_Name, false);
            add(s->Pattern_Desc, false);
        }
        for (const auto& s : Rows<AbilitySoulData>()) {
            add(s->Soul_Name, false);
            add(s->Soul_Desc, true);
            // The type's name is itself used as a text key, like ItemType below, so a new type
            // needs a text in each language.
            add(s->SoulType, false);
        }
        for (const auto& i : Rows<ItemData>()) {
            add(i->Item_Name, false);
            add(i->Item_Desc, false);
            add(i->ItemType, false);
        }
        for (const auto& r : Rows<RelicData>()) {
            add(r->Relic_Name, false);
            add(r->Relic_Desc, true);
        }
        for (const auto& s : Rows<StageData>()) add(s->Stage_Name, false);
        for (const auto& q : Rows<QuestTable>()) add(q->LocalizationKey, false);
        for (const auto& p : Rows<PurchaseTable>()) add(p->LocalizationKey, false);
        for (const auto& r : Rows<ResourcePathTable>()) {
            add(r->Name, false);
            add(r->Desc, false);
        }
    });
    // Makes sure the walk really gathered keys; with missing tables the loops below would have
    // little or nothing to check.
    ASSERT_GT(keys.size(), 300u);
    for (const auto& [key, takesValue] : keys) {
        for (const std::string& language : kLanguages) {
            const std::string text = Text(key, language);
            // An ASSERT, so the first missing text ends the test and hides any others until it is
            // filled in.
            ASSERT_FALSE(text.empty()) << key << " " << language;
            // Checks both directions: a text that should take a value must have "{0}", and one
            // that takes none must not, or the braces would be shown as they are.
            EXPECT_EQ(text.find("{0}") != std::string::npos, takesValue) << key << " " << language << ": " << text;
        }
    }
}

TEST_F(ShippedContentTest, TextsTheCodeShowsExistInEveryLanguage) {
    struct CodeKey {
        const char* key;
        bool takesValue;
    };
    // These keys have to match the asset letter for letter, odd spellings included. Changing one
    // only here makes Text return an empty string and fails the test. The flag says whether the
    // text takes a value, as for the table keys above.
    const std::vector<CodeKey> keys{
        {"Toast_Warning_Default", false}, {"Toast_Warning_Error", false}, {"Toast_Warning_DailyChance", false},
        {"Toast_NotItemt_Gem", false}, {"Toast_NotItemt_Coin", false}, {"Toast_NotItemt_Fragment", false},
        {"Toast_Profile_NoneHero", false}, {"Toast_Profile_Success", false}, {"Toast_Profile_Limits", false},
        {"Toast_Review_Desc", false}, {"Toast_ADs_NotReady", false}, {"Toast_Account_LonginFailed", false},
        {"Toast_Account_LogoutFailed", false}, {"Toast_Account_Failed", false}, {"Toast_Account_FailedRate", false},
        {"Toast_Account_Generation", false}, {"Toast_AlreadyClaimed", false}, {"Toast_Common_StageUnlook", false},
        {"Toast_Setting_UID_Copy", false}, {"Outgame_Toast_MinHeroRequired", false}, {"Common_OwnNot", false},
        {"Common_MaxLevel", false}, {"Common_Claimed", false}, {"Common_Get", false}, {"Common_Play", false},
        {"Common_Reward", false}, {"Common_Upgrade", false}, {"Shop_Free", false}, {"Shop_Purchase_shot", false},
        {"Shop_Purchased", false}, {"Shop_Successful", false}, {"Shop_Hero_Desc", false}, {"Shop_Relic_Desc", false},
        {"ItemName_Energy_rate", true}, {"Title_Loading_01", false}, {"Title_Loading_02", false},
        {"Title_Loading_03", false}, {"Title_Loading_04", false}, {"Title_Loading_05", false},
        {"Account_Login_Desc_01", false}, {"Account_Login_Desc_02", false}, {"Account_Login_Desc_03", false},
        {"Account_Login_Desc_04", false}, {"Account_Login_warnningDesc_02", false},
        {"Account_AlreadyLogin_Desc_01", false}, {"Account_LonginNotice", false}, {"Account_LinkedAccount", true},
        {"Account_google", false}, {"Account_email", false}, {"Account_apple", false},
        {"ChangeName_Change_Dec", false}, {"ChangeName_Reject_ToShort", false}, {"ChangeName_Reject_ToLong", false},
        {"ChangeName_Desc", false}, {"ChangeName_Correct", false}, {"Tutorial_Contents_Skip", false},
        {"Ingame_CombaExploration_Button_01", false}, {"Ingame_CombaExploration_Button_02", false},
        {"Ingame_Event_Found", true}, {"Ingame_Event_SlotFull_Fallback", false},
        {"Ingame_Rest_Option_01_Desc", true}, {"Ingame_Rest_Option_02_Desc", true}, {"Ingame_Runshop_Item", false},
        {"Ingame_Runshop_ItemDesc", false}, {"Ingame_Runshop_Soul", false}, {"Ingame_Runshop_SoulDesc", false},
        {"Ingame_Runshop_OwnedSoul", false}, {"Ingame_Runshop_OwnedSoulDesc", false},
        {"Ingame_BoardLock_Off", false}, {"Ingame_BoardLock_On", false}, {"Ingame_BoardLock_Title", false},
        {"Ingame_BoardLock_Desc_Off", false}, {"Ingame_BoardLock_Desc_On", false}, {"Ingame_Board_Redrawn", false},
        {"Ingame_Shop_Btn_Buy", false}, {"Ingame_Shop_Btn_Default", false}, {"Ingame_Shop_Btn_NoSoul", false},
        {"Ingame_Shop_Btn_Sell", false}, {"Ingame_Shop_Btn_SellSoul", false}, {"Ingame_Shop_Warn_SlotFull", false},
        {"GameClear_Title", false}, {"GameOver_Title", false}, {"Offensive", false}, {"Defensive", false},
        {"Utility", false}, {"Special", false}, {"Health", false}, {"Tempo", false}};
    for (const CodeKey& k : keys) {
        for (const std::string& language : kLanguages) {
            const std::string text = Text(k.key, language);
            ASSERT_FALSE(text.empty()) << k.key << " " << language;
            EXPECT_EQ(text.find("{0}") != std::string::npos, k.takesValue) << k.key << " " << language;
        }
    }
}

TEST_F(ShippedContentTest, NoLanguageIsACopyOfEnglish) {
    std::map<std::string, int> sameAsEnglish;
    int total = 0;
    for (const auto& [key, byLanguage] : texts_) {
        ++total;
        const std::string english = Text(key, "EN");
        // Counts, for each language, the keys whose text is exactly the English one.
        for (const std::string& language : kLanguages)
            if (language != "EN" && Text(key, language) == english) ++sameAsEnglish[language];
    }
    // With no texts at all there would be nothing to compare.
    ASSERT_GT(total, 0);
    for (const std::string& language : kLanguages) {
        if (language == "EN") continue;
        // Brand names ("Google") and a few shared words may match; a copied language would not.
        EXPECT_LT(sameAsEnglish[language] * 20, total) << language << ": " << sameAsEnglish[language];
    }
}

TEST_F(ShippedContentTest, MaterialPresetsCoverEveryLanguage) {
    const auto text = engine::Resources::LoadText("MaterialPresetData");
    // Ends the test here when the resource is missing, because the text is read through on the
    // next line.
    ASSERT_TRUE(text.has_value());
    const auto data = DRUV_table::Localization::MaterialPresetData::FromText(*text);
    ASSERT_FALSE(data->presets.empty());
    for (const auto& preset : data->presets) {
        std::vector<std::string> codes;
        for (const auto& entry : preset.languageMaterials) {
            codes.push_back(entry.languageCode);
            EXPECT_NE(entry.material, nullptr) << preset.presetName << " " << entry.languageCode;
        }
        // Comparing the full lists catches a missing, extra or repeated language and also one out
        // of order.
        EXPECT_EQ(codes, kLanguages) << preset.presetName;
    }
}

}  // namespace
