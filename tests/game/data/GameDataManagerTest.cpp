/*
 * Exercises the life of the single GameDataManager: how it becomes the instance, loads its tables,
 * outlives a scene change, yields to an earlier instance and is forgotten once destroyed. The
 * number of "load complete" log lines serves as evidence of how often the tables were read.
 * World::Step advances the world wherever a scene load or a removal has to take effect before the
 * checks.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/SkillData.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;
using DRUV_table::Data::HeroData;
using DRUV_table::Data::SkillData;
using Game::GameDataManager;

namespace {

constexpr const char* kLoaded = "[GameDataManager] 테이블 데이터 로드 완료";

class GameDataManagerTest : public WorldTest {
protected:
    // As a member it is set before SetUp and restored after TearDown, so managers created in a
    // test body read the fixture tables.
    ScopedResourceRoot root_{FixtureDir("tables")};
};

TEST_F(GameDataManagerTest, FirstInstanceLoadsDetachesAndSurvivesSceneLoads) {
    SceneManager::RegisterScene("A", [] {
        GameObject* parent = GameObject::Create("Systems");
        // The manager starts as a child on purpose: the null parent checked below shows that
        // start-up moved it to the top level, away from an object that belongs to scene A.
        GameObject* go = GameObject::Create("GameDataManager", parent->transform());
        go->AddComponent<GameDataManager>();
    });
    SceneManager::RegisterScene("B", [] {});
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("A"));

    GameDataManager* manager = GameDataManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->transform()->parent(), nullptr);
    EXPECT_EQ(log.CountContaining(kLoaded), 1);

    // Scene B is empty, so a manager found afterwards can only be the one carried over from A.
    ASSERT_TRUE(SceneManager::LoadScene("B"));
    World::Step(1.0 / 60.0);
    EXPECT_EQ(GameDataManager::Instance(), manager);
    EXPECT_NE(manager->GetDataByStringId<HeroData>("Hero_01"), nullptr);
    EXPECT_EQ(log.CountContaining(kLoaded), 1);  // loaded once
}

TEST_F(GameDataManagerTest, SecondInstanceRemovesItsObject) {
    GameObject* first = GameObject::Create("first");
    first->AddComponent<GameDataManager>();
    GameObject* second = GameObject::Create("second");
    auto* duplicate = second->AddComponent<GameDataManager>();
    // These handles turn false once their target is gone, whereas the raw pointers would dangle
    // after the step.
    Ref<GameObject> secondRef(second);
    Ref<GameDataManager> duplicateRef(duplicate);
    World::Step(1.0 / 60.0);

    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(GameDataManager::Instance(), first->GetComponent<GameDataManager>());
}

TEST_F(GameDataManagerTest, LookupBeforeStartUpFindsInactiveAndLoadsOnQuery) {
    LogCapture log;
    GameObject* parent = GameObject::Create("Holder");
    {
        // Inside this scope the component exists but has not started up, as the false
        // IsInitialized below shows. Instance must find it all the same, even on an inactive
        // object.
        World::BuildScope scope;
        GameObject* go = GameObject::Create("GameDataManager", parent->transform());
        go->AddComponent<GameDataManager>();
        go->SetActive(false);
        GameDataManager* found = GameDataManager::Instance();
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->IsInitialized());
        // The first query loads the tables on demand, so the row is there and IsInitialized turns
        // true without any start-up.
        const auto hero = found->GetDataByStringId<HeroData>("Hero_01");
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->Class, "Warrior");
        EXPECT_TRUE(found->IsInitialized());
        // Activated before the scope closes, so that start-up then runs with the instance already
        // set and the tables loaded.
        go->SetActive(true);
    }
    // Its start-up found it already the instance: it stays where it is and does not reload.
    GameDataManager* manager = GameDataManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->transform()->parent(), parent->transform());
    // Unlike the manager in the scene test, one that was looked up before its start-up is not
    // moved to the persistent scene.
    EXPECT_NE(manager->gameObject()->sceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(log.CountContaining(kLoaded), 1);
}

TEST_F(GameDataManagerTest, QueriesCopyListsAndReportMissingTablesQuietly) {
    GameObject* go = GameObject::Create("GameDataManager");
    auto* manager = go->AddComponent<GameDataManager>();
    // The capture begins after the component is added, so the load message stays out and the final
    // check for no entries covers the queries alone.
    LogCapture log;

    auto heroes = manager->GetAllData<HeroData>();
    ASSERT_EQ(heroes.size(), 3u);
    // Clearing the returned list must not touch the manager's rows; the next call still returns 3.
    heroes.clear();
    EXPECT_EQ(manager->GetAllData<HeroData>().size(), 3u);

    EXPECT_EQ(manager->GetDataById<HeroData>(3)->Class, "Archer");
    EXPECT_EQ(manager->GetDataById<HeroData>(99), nullptr);
    // A type without a loaded table gives an empty list or null, just as the unknown id 99 does,
    // and logs nothing.
    EXPECT_TRUE(manager->GetAllData<SkillData>().empty());
    EXPECT_EQ(manager->GetDataByStringId<SkillData>("Hero_01_01"), nullptr);
    EXPECT_EQ(manager->GetDataById<SkillData>(1), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameDataManagerTest, NoInstanceWithoutComponentAndClearedOnDestroy) {
    // Looking up the instance does not create one.
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
    GameObject* go = GameObject::Create("GameDataManager");
    go->AddComponent<GameDataManager>();
    ASSERT_NE(GameDataManager::Instance(), nullptr);
    Destroy(go);
    World::Step(1.0 / 60.0);
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
}

}  // namespace
