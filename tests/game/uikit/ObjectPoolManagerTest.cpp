/*
 * Checks the keyed queues of ObjectPoolManager: cloning when a queue is empty, first-in-first-out
 * reuse, and what clearing, preloading and destruction leave behind. The fixture registers an
 * active and an inactive template and creates one manager, which the tests reach directly or
 * through Instance(). Get takes an object out of the queue of its key and Return puts it back, so
 * the same key must be used for both. Destruction takes effect on a later World step, which is why
 * tests step before they look for destroyed objects.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/uikit/ObjectPoolManager.h"

using namespace engine;
using DRUV_Field::ObjectPoolManager;

namespace {

class ObjectPoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        World::Reset();
        Resources::RegisterTemplate("Tests/Pool/Coin", [](Transform* parent) {
            GameObject* go = GameObject::Create("Coin", parent);
            // An offset away from the origin makes it visible whether a clone keeps the local
            // position of its template.
            go->transform()->SetLocalPosition({5, 6, 0});
            return go;
        });
        // An inactive template shows that a fresh clone is not switched on by Get, unlike an
        // object taken from a queue.
        Resources::RegisterTemplate("Tests/Pool/Hidden", [](Transform* parent) {
            GameObject* go = GameObject::Create("Hidden", parent);
            go->SetActive(false);
            return go;
        });
        pool = GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
        coin = Resources::LoadTemplate("Tests/Pool/Coin");
        hidden = Resources::LoadTemplate("Tests/Pool/Hidden");
    }
    void TearDown() override {
        World::Reset();
        Log::SetConsoleEnabled(true);
    }
    ObjectPoolManager* pool = nullptr;
    const Template* coin = nullptr;
    const Template* hidden = nullptr;
};

TEST_F(ObjectPoolManagerTest, CreatesRootsAndClonesUnderPoolRoot) {
    ASSERT_EQ(ObjectPoolManager::Instance(), pool);
    for (const char* name : {"PoolRoot", "MonsterPoolRoot", "UnitPoolRoot", "StagePoolRoot", "ProjectilePoolRoot", "SkillPoolRoot"})
        EXPECT_NE(pool->transform()->Find(name), nullptr) << name;
    GameObject* a = pool->Get("coin", coin);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(pool->HasQueue("coin"));
    EXPECT_EQ(a->transform()->parent(), pool->_poolRoot.get());
    EXPECT_EQ(a->name, "Coin(Clone)");
    EXPECT_EQ(a->transform()->localPosition(), Vector3(5, 6, 0));
    EXPECT_FALSE(pool->Get("hidden", hidden)->activeSelf());  // the clone keeps the template's state
}

TEST_F(ObjectPoolManagerTest, ReusesFirstInFirstOutAndActivatesBeforeReparenting) {
    GameObject* a = pool->Get("coin", coin);
    GameObject* b = pool->Get("coin", coin);
    pool->Return("coin", a);
    pool->Return("coin", b);
    EXPECT_FALSE(a->activeSelf());
    GameObject* target = GameObject::Create("Target");
    // activeSelf reads the object's own flag, so the reused object must report true even though
    // its new parent is inactive.
    target->SetActive(false);
    GameObject* first = pool->Get("coin", coin, target->transform());
    EXPECT_EQ(first, a);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), target->transform());
    EXPECT_EQ(pool->Get("coin", coin), b);
    EXPECT_NE(pool->Get("coin", coin), a);  // queue empty again: a new clone
}

// Both returned coins are parked under a layer that is then destroyed, so the queue is left
// holding two dead entries. Get has to discard both and make a new clone, which leaves the count
// at 0 rather than 1.
TEST_F(ObjectPoolManagerTest, DestroyedEntriesAreSkippedAndDropped) {
    GameObject* layer = GameObject::Create("FlyLayer");
    GameObject* a = pool->Get("coin", coin);
    GameObject* b = pool->Get("coin", coin);
    pool->Return("coin", a, layer->transform());
    pool->Return("coin", b, layer->transform());
    Destroy(layer);
    World::Step(1.0 / 60);
    GameObject* fresh = pool->Get("coin", coin);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(pool->QueuedCount("coin"), 0u);
}

TEST_F(ObjectPoolManagerTest, PreloadAndClearPool) {
    pool->Preload("coin", coin, 3);
    EXPECT_EQ(pool->QueuedCount("coin"), 3u);
    // Preloading zero objects still creates the queue, so HasQueue tells whether a key is known,
    // not whether it has stock.
    pool->Preload("none", coin, 0);
    EXPECT_TRUE(pool->HasQueue("none"));
    // Clearing an unknown key must not create a queue for it, while clearing a known key empties
    // the queue and keeps it.
    pool->ClearPool("unknown");
    EXPECT_FALSE(pool->HasQueue("unknown"));
    pool->ClearPool("coin");
    EXPECT_TRUE(pool->HasQueue("coin"));
    EXPECT_EQ(pool->QueuedCount("coin"), 0u);
    // The cleared clones are destroyed at the end of a step, so the root is counted after it.
    World::Step(1.0 / 60);
    EXPECT_EQ(pool->_poolRoot->childCount(), 0);
    pool->Return("coin", nullptr);  // ignored
    EXPECT_EQ(pool->QueuedCount("coin"), 0u);
}

TEST_F(ObjectPoolManagerTest, SecondManagerRemovesItself) {
    GameObject* second = GameObject::Create("Pool2");
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle after
    // the step. The duplicate takes its whole GameObject with it, not just the component.
    Ref<GameObject> ref(second);
    second->AddComponent<ObjectPoolManager>();
    World::Step(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectPoolManager::Instance(), pool);
    Destroy(pool->gameObject());
    World::Step(1.0 / 60);
    EXPECT_EQ(ObjectPoolManager::Instance(), nullptr);  // destroyed registration reads as absent
}

}  // namespace
