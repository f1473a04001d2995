#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/online/LoginManager.h"

using DRUV_Login::Runtime::Core::LoginManager;

namespace {

class LoginManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::World::Reset();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
};

TEST_F(LoginManagerTest, TheFirstManagerIsTheInstanceAndASecondRemovesItself) {
    EXPECT_EQ(LoginManager::Instance(), nullptr);
    auto* first = engine::GameObject::Create("LoginManager")->AddComponent<LoginManager>();
    EXPECT_EQ(LoginManager::Instance(), first);
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<LoginManager>();
    engine::World::Step(0.0);
    EXPECT_EQ(LoginManager::Instance(), first);
    EXPECT_EQ(engine::World::Find("Other"), nullptr);

    // A destroyed manager reads as missing.
    engine::Destroy(first->gameObject());
    engine::World::Step(0.0);
    EXPECT_EQ(LoginManager::Instance(), nullptr);
}

TEST_F(LoginManagerTest, SignedInExactlyWhileAnAccountIdIsSet) {
    auto* m = engine::GameObject::Create("LoginManager")->AddComponent<LoginManager>();
    EXPECT_FALSE(m->IsLoggedIn());
    EXPECT_EQ(m->CurrentUid(), "");
    m->SetCurrentUid("abc");
    EXPECT_TRUE(m->IsLoggedIn());
    EXPECT_EQ(m->CurrentUid(), "abc");
    m->SetCurrentUid("");
    EXPECT_FALSE(m->IsLoggedIn());
}

}  // namespace
