/*
 * Loads the shipped data tables through a real GameDataManager and asks the built-in catalogs
 * about each row. The fixture points resource loading at the test assets, clears the catalog
 * caches and creates the manager, and each test then walks one or more tables. A row that a
 * catalog does not recognise fails with its StringId in the message, so a new table entry without
 * matching code shows up here.
 */
#include <gtest/gtest.h>

#include "../DataTestSupport.h"
#include "engine/core/GameObject.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterSkillData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectCatalog.h"
#include "game/data/catalogs/hero/skill/HeroSkillTargetParser.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"
#include "game/data/catalogs/monster/skill/MonsterSkillEffectCatalog.h"
#include "game/data/catalogs/monster/skill/MonsterSkillTargetParser.h"
#include "tests/engine/core/TestWorld.h"

using namespace Game::Catalogs;

namespace {

// The shipped tables and the built-in catalogs must name the same heroes, souls, skills, items
// and stage monsters.
class ShippedContentCatalogTest : public WorldTest {
protected:
    // The base world must exist before a GameObject is created in it. The spawn pools and growth
    // rows are cached outside the fixture, so they are reset before the manager is there;
    // otherwise data cached by an earlier test could be used.
    void SetUp() override {
        WorldTest::SetUp();
        Monster::MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        Hero::HeroLevelGrowthCatalog::ResetCacheForTests();
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        tables_ = Game::GameDataManager::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // tables_ without checking it again.
        ASSERT_NE(tables_, nullptr);
    }
    // The caches are cleared again so that later tests in the same process do not see the shipped
    // rows.
    void TearDown() override {
        Monster::MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        Hero::HeroLevelGrowthCatalog::ResetCacheForTests();
        WorldTest::TearDown();
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so the asset
    // root is in place for the whole life of the manager.
    ScopedResourceRoot root_{VARNHOLT_TEST_ASSETS};
    // A borrowed pointer to the component created in SetUp; the fixture does not delete it.
    Game::GameDataManager* tables_ = nullptr;
};

TEST_F(ShippedContentCatalogTest, EveryHeroHasAClassAbilityAndKnownSkills) {
    const auto heroes = tables_->GetAllData<DRUV_table::Data::HeroData>();
    // Without this check an empty table would let the loop below pass without testing anything.
    ASSERT_FALSE(heroes.empty());
    for (const auto& hero : heroes) {
        Hero::HeroClassAbilityDefinition ability;
        EXPECT_TRUE(Hero::HeroClassAbilityCatalog::TryGetDefinition(hero.get(), ability)) << hero->StringId;
    }
    // A skill needs two things to be usable: an effect under its StringId and a Target word that
    // the parser knows. They are checked separately so that the message tells which one is
    // missing.
    for (const auto& skill : tables_->GetAllData<DRUV_table::Data::SkillData>()) {
        Hero::Skill::HeroSkillEffectDefinition effect;
        EXPECT_TRUE(Hero::Skill::HeroSkillEffectCatalog::TryGetDefinition(skill->StringId, effect)) << skill->StringId;
        Hero::Skill::HeroSkillTarget target;
        EXPECT_TRUE(Hero::Skill::HeroSkillTargetParser::TryParse(skill->Target, target))
            << skill->StringId << " target " << skill->Target;
    }
    // Monster skills have their own effect catalog and their own target words, so a hero target
    // word would not do here.
    for (const auto& skill : tables_->GetAllData<DRUV_table::Data::MonsterSkillData>()) {
        Monster::Skill::MonsterSkillEffectDefinition effect;
        EXPECT_TRUE(Monster::Skill::MonsterSkillEffectCatalog::TryGetDefinition(skill->StringId, effect))
            << skill->StringId;
        Monster::Skill::MonsterSkillTarget target;
        EXPECT_TRUE(Monster::Skill::MonsterSkillTargetParser::TryParse(skill->Target, target))
            << skill->StringId << " target " << skill->Target;
    }
    // The growth table must list levels 1 to 10 in ascending order without gaps, as the vectors
    // are compared element by element.
    EXPECT_EQ(Hero::HeroLevelGrowthCatalog::MilestoneLevels(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_NE(Hero::HeroLevelGrowthCatalog::GetRow(10), nullptr);
}

// A soul is looked up by its whole row, while an item needs only its StringId.
TEST_F(ShippedContentCatalogTest, EverySoulAndItemIsKnown) {
    const auto souls = tables_->GetAllData<DRUV_table::Data::AbilitySoulData>();
    ASSERT_FALSE(souls.empty());
    for (const auto& soul : souls) {
        AbilitySoul::AbilitySoulAbilityDefinition ability;
        EXPECT_TRUE(AbilitySoul::AbilitySoulAbilityCatalog::TryGetDefinition(soul.get(), ability)) << soul->StringId;
        // The type lookup signals failure by returning Unknown instead of a bool, so the test
        // compares against that value.
        EXPECT_NE(AbilitySoul::AbilitySoulTypeCatalog::GetSoulType(soul.get()), AbilitySoul::AbilitySoulType::Unknown)
            << soul->StringId << " type " << soul->SoulType;
    }
    for (const auto& item : tables_->GetAllData<DRUV_table::Data::ItemData>()) {
        EXPECT_NE(Item::ItemRuntimeCatalog::ResolveEffectKind(item->StringId), Item::InGameItemEffectKind::Unknown)
            << item->StringId;
    }
}

TEST_F(ShippedContentCatalogTest, EveryStageHasNormalMonstersAndABoss) {
    const auto stages = tables_->GetAllData<DRUV_table::Data::StageData>();
    ASSERT_FALSE(stages.empty());
    for (const auto& stage : stages) {
        // Monsters are grouped by a stage key, which is resolved from the stage's StringId rather
        // than assumed to be the same.
        const std::string key = InGame::InGameStageBackgroundCatalog::ResolveMonsterStageKeyFromStringId(stage->StringId);
        // The pool getters take no stage, so they answer for the pools prepared last. This call
        // has to come before them for each key.
        Monster::MonsterWaveSpawnCatalog::EnsurePoolsForStage(key);
        // Two is the smallest accepted number of normal monsters per stage; for bosses one is
        // enough.
        EXPECT_GE(Monster::MonsterWaveSpawnCatalog::NormalPoolIds().size(), 2u) << key;
        EXPECT_FALSE(Monster::MonsterWaveSpawnCatalog::BossPoolIds().empty()) << key;
    }
}

}  // namespace
