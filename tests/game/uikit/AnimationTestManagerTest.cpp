/*
 * Checks which clips an animation test manager lets through once the die clip has played, and what
 * it logs when a state name or the facing module is missing. The manager sits on a parent object
 * and the player on its child. A clip request is followed by one world step before the current
 * state is read.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/uikit/AnimationTestManager.h"

using namespace engine;
using namespace DRUV_Animation;

namespace {

class AnimationTestManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        World::Reset();
        auto controller = std::make_shared<AnimationController>();
        for (const char* s : {"Idle", "Attack", "Die", "Skill01"}) controller->AddState(s, 0.5f, std::string(s) == "Idle");
        controller->SetDefaultState("Idle");
        // The manager is never handed the player; it has to reach the one on the child object by
        // itself.
        GameObject* bench = GameObject::Create("Bench");
        GameObject* unit = GameObject::Create("Unit", bench->transform());
        World::BuildScope scope;
        player = unit->AddComponent<AnimationPlayer>();
        player->SetController(controller);
        manager = bench->AddComponent<AnimationTestManager>();
    }
    // World and console switch are global, so both are put back for the tests that follow.
    void TearDown() override {
        World::Reset();
        Log::SetConsoleEnabled(true);
    }
    std::string Current() const { return player->GetCurrentStateInfo().name; }
    AnimationPlayer* player = nullptr;
    AnimationTestManager* manager = nullptr;
};

TEST_F(AnimationTestManagerTest, DieLocksOtherClipsUntilFacingOrReset) {
    World::Step(1.0 / 60);
    manager->PlayClip(AnimationTestClipKind::Attack, true);
    World::Step(1.0 / 60);
    EXPECT_EQ(Current(), "Attack");
    manager->PlayClip(AnimationTestClipKind::Die, true);
    // Requested in the same frame as Die and dropped, so the lock holds from the call itself and
    // not from the next step.
    manager->PlayClip(AnimationTestClipKind::Skill01, true);
    World::Step(1.0 / 60);
    EXPECT_EQ(Current(), "Die");
    EXPECT_TRUE(manager->IsDieLocked());
    manager->ResetUnit();
    World::Step(1.0 / 60);
    EXPECT_FALSE(manager->IsDieLocked());
    EXPECT_EQ(Current(), "Idle");
    // Plays with false as the second argument too, now that the reset has lifted the lock.
    manager->PlayClip(AnimationTestClipKind::Skill01, false);
    World::Step(1.0 / 60);
    EXPECT_EQ(Current(), "Skill01");
}

TEST_F(AnimationTestManagerTest, MissingNamesAndModulesOnlyWarn) {
    LogCapture log;
    // An empty state name stands for a missing one; the request ends in a warning.
    manager->_moveState.clear();
    manager->PlayClip(AnimationTestClipKind::Move, true);
    EXPECT_TRUE(log.Contains("[AnimationTestManager] State name missing for Move."));
    manager->ApplyFacing(SpriteFacing::Left);
    EXPECT_TRUE(log.Contains("[AnimationTestManager] FacingModule is not assigned. Add SpriteSequenceFacingModule to the unit."));
    EXPECT_EQ(manager->StateNameOf(AnimationTestClipKind::Skill03), "Skill03");
}

}  // namespace
