/*
 * Changes the transform hierarchy from inside destroy callbacks and checks that nothing outlives
 * the parent by doing so. Each test hangs a lambda on a Hook, marks the parent with Destroy and
 * then steps the world, which is when the callbacks fire. The shelf's child count, the references
 * and the world's object count show what is left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using engine::GameObject;

namespace {

class Hook : public engine::Component {
public:
    std::function<void()> onDisable;
    std::function<void()> onDestroy;
    void OnDisable() override {
        // Calling an empty std::function throws, so a callback left unset is skipped.
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

class HierarchyDuringDestroyTest : public WorldTest {};

}  // namespace

TEST_F(HierarchyDuringDestroyTest, ChildMovedAwayInOnDestroy) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    GameObject* shelf = GameObject::Create("Shelf");
    engine::Ref<GameObject> childRef(child);
    // The parent's own destruction is under way when the child moves, yet the child must still die
    // with it.
    parent->AddComponent<Hook>()->onDestroy = [&] { child->transform()->SetParent(shelf->transform(), false); };
    engine::Destroy(parent);
    engine::World::Step(1.0 / 60.0);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(shelf->transform()->childCount(), 0);
    engine::World::Step(1.0 / 60.0);
}

TEST_F(HierarchyDuringDestroyTest, ChildMovedAwayInOnDisable) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    GameObject* shelf = GameObject::Create("Shelf");
    // Here the child moves itself while it is being disabled.
    child->AddComponent<Hook>()->onDisable = [&] { child->transform()->SetParent(shelf->transform(), false); };
    engine::Destroy(parent);
    engine::World::Step(1.0 / 60.0);
    EXPECT_EQ(shelf->transform()->childCount(), 0);
    // The one object left is the shelf.
    EXPECT_EQ(engine::World::ObjectCount(), 1u);
}

TEST_F(HierarchyDuringDestroyTest, ChildCreatedInOnDestroy) {
    GameObject* parent = GameObject::Create("Parent");
    engine::Ref<GameObject> late;
    // The new object joins a parent that is already being destroyed.
    parent->AddComponent<Hook>()->onDestroy = [&] { late = GameObject::Create("Late", parent->transform()); };
    engine::Destroy(parent);
    engine::World::Step(1.0 / 60.0);
    engine::World::Step(1.0 / 60.0);
    EXPECT_FALSE(late);
    EXPECT_EQ(engine::World::ObjectCount(), 0u);
}
