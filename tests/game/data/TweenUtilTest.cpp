/*
 * Exercises TweenUtil's guarded callbacks and its killing of tweens by object tree, by scene and
 * for a scene change. Track starts tweens whose callbacks append a label to two lists, so the
 * tests read kill order and completion from those lists and ask Tweens what is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestWorld.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/TweenUtil.h"

using DRUV_Data::TweenUtil;
using engine::GameObject;
using engine::Tweens;

namespace {

class TweenUtilTest : public WorldTest {
protected:
    // A scale tween on the object's transform that records its completion and kill.
    engine::Tween Track(GameObject* go, const std::string& label) {
        // The label is captured by copy because the callbacks run after Track has returned; the
        // lists are reached through the fixture, which must still exist then.
        return Tweens::Scale(go->transform(), 2.0f, 1.0f)
            .OnComplete([this, label] { completed.push_back(label); })
            .OnKill([this, label] { killed.push_back(label); });
    }
    std::vector<std::string> completed;
    std::vector<std::string> killed;
};

}  // namespace

TEST_F(TweenUtilTest, SafeCallbacksNeedALiveContext) {
    GameObject* go = GameObject::Create("Context");
    int calls = 0;
    TweenUtil::SafeCallback(go, [&] { ++calls; });
    // Neither an empty callback nor a null context may run anything, so only the first call
    // counts.
    TweenUtil::SafeCallback(go, nullptr);
    TweenUtil::SafeCallback(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1);

    const auto onDone = TweenUtil::SafeTweenCallback(go, [&] { ++calls; });
    EXPECT_EQ(calls, 1);  // only when it fires
    onDone();
    EXPECT_EQ(calls, 2);
    engine::Destroy(go);
    engine::World::Step(1.0 / 60.0);
    onDone();  // the context is gone
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenUtilTest, KillsChildrenFirstWithoutCompleting) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* a1 = GameObject::Create("A1", a->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* other = GameObject::Create("Other");
    Track(root, "root");
    Track(a, "a");
    Track(a1, "a1");
    Track(b, "b");
    Track(other, "other");

    TweenUtil::KillTweens(root);
    // Depth first, siblings in creation order: a1 goes before its parent a, then b, and root last.
    EXPECT_EQ(killed, (std::vector<std::string>{"a1", "a", "b", "root"}));
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(Tweens::IsTweening(other->transform()));
    EXPECT_FALSE(Tweens::IsTweening(root->transform()));

    TweenUtil::KillTweens(nullptr);
    TweenUtil::KillTweensRecursive(nullptr);
    EXPECT_EQ(killed.size(), 4u);
}

TEST_F(TweenUtilTest, SceneTransitionKillsSceneThenEverything) {
    engine::SceneManager::RegisterScene("TweenScene", [] {});
    engine::SceneManager::LoadSceneImmediate("TweenScene");
    GameObject* inScene = GameObject::Create("InScene");
    GameObject* kept = GameObject::Create("Kept");
    // Takes the object out of the scene, so the scene-only kill below has to pass over it.
    engine::DontDestroyOnLoad(kept);
    Track(inScene, "scene");
    Track(kept, "kept");

    TweenUtil::KillAllTweensInScene();
    EXPECT_EQ(killed, (std::vector<std::string>{"scene"}));
    EXPECT_TRUE(Tweens::IsTweening(kept->transform()));

    // The first tween on this object is already dead, so a new one is needed to see the transition
    // kill scene tweens. The lists are not cleared, which is why "scene" stays in front below.
    Track(inScene, "scene2");
    TweenUtil::KillAllForSceneTransition(true);
    // The scene's tweens go first and uncompleted; the rest are completed, then killed.
    EXPECT_EQ(killed, (std::vector<std::string>{"scene", "scene2", "kept"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
