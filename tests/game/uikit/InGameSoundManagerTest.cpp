/*
 * Runs the in-game sound manager against small fixture tables and compares the clips that reach
 * the recording audio backend. A call takes a hero, monster or skill id, finds the effect id for
 * it and plays that through the general sound manager. The tests cover this lookup, the effect
 * cache, the duplicate window and the rule of one manager per scene. Clip order and counts come
 * from the backend's "Play" calls, so no real sound is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/uikit/InGameSoundManager.h"
#include "game/uikit/SoundManager.h"
#include "tests/game/uikit/AudioTestSupport.h"

using namespace engine;
using Game::InGame::InGameSoundManager;

namespace {

// Tables whose effect ids have a sound file ("ATK_File"), none ("ATK_NoFile"), an id that leaves
// the resource folder ("../ATK_Outside") and a blank one.
class InGameSoundManagerTest : public AudioWorldTest {
protected:
    void SetUp() override {
        AudioWorldTest::SetUp();
        previousRoot_ = Resources::Root();
        // Switched before any manager is created, so whatever they load from the resource folder
        // comes from the fixtures.
        Resources::SetRoot(std::filesystem::path(VARNHOLT_TEST_FIXTURES) / "uikit" / "sound");
        GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        manager = InGameSoundManager::BuildWired(nullptr)->GetComponent<InGameSoundManager>();
        // A sound manager made on first use builds its pool on its first frame; until then
        // nothing plays, so it is made before the cases run.
        ASSERT_NE(DRUV_System::SoundManager::Instance(), nullptr);
        World::Step(1.0 / 60.0);
    }
    void TearDown() override {
        AudioWorldTest::TearDown();
        // Restored last, when the world that used the fixture folder is gone.
        Resources::SetRoot(previousRoot_);
    }
    // The clips the call played, each call in a frame of its own (outside the duplicate window).
    std::string PlayedBy(const std::function<void()>& call) {
        // Drops earlier calls, so the result holds only what this call played.
        backend->ClearCalls();
        call();
        World::StepSeconds(0.2);
        std::string out;
        // Names are joined with commas: two clips give "A,B" and silence gives an empty string. A
        // single comparison therefore also catches an extra clip.
        for (const auto& c : backend->CallsOf("Play")) out += (out.empty() ? "" : ",") + c.clip;
        return out;
    }
    InGameSoundManager* manager = nullptr;
    std::filesystem::path previousRoot_;
};

// Blanks around an id are cut before the lookup, so "  Hero_01 " finds the row of Hero_01. Ids are
// looked up per side and kind: Mon_01 has a monster row, yet the hero call stays silent for it. An
// effect id without a sound file still plays, under its own name.
TEST_F(InGameSoundManagerTest, TableEffectsByTrimmedIdWithCompanionsFirst) {
    struct Case {
        const char* what;
        // Lets attack, skill and fixed-clip calls share one loop; the manager is passed in because
        // the table is built without capturing the fixture.
        std::function<void(InGameSoundManager*)> call;
        const char* played;
    };
    const Case cases[] = {
        {"hero row, blanks around", [](auto* m) { m->PlayHeroAttackSound("  Hero_01 "); }, "ATK_File"},
        {"hero row, no sound file", [](auto* m) { m->PlayHeroAttackSound("Hero_02"); }, "ATK_NoFile"},
        {"hero-side companion", [](auto* m) { m->PlayHeroAttackSound("Hero_08_Summon"); }, "ATK_Hero_Melee"},
        {"monster-side companion", [](auto* m) { m->PlayMonsterAttackSound(" Mon_17_Summon"); }, "ATK_Monster_Melee"},
        {"monster row, id trimmed", [](auto* m) { m->PlayMonsterAttackSound("Mon_01"); }, "ATK_Monster_Range"},
        {"hero skill", [](auto* m) { m->PlayHeroSkillSound(" Hero_01_01 "); }, "SKL_Attack"},
        {"monster skill", [](auto* m) { m->PlayMonsterSkillSound("Boss_01_01"); }, "SKL_Monster"},
        {"no row", [](auto* m) { m->PlayHeroAttackSound("Hero_99"); }, ""},
        {"monster id as hero", [](auto* m) { m->PlayHeroAttackSound("Mon_01"); }, ""},
        {"monster skill as hero skill", [](auto* m) { m->PlayHeroSkillSound("Boss_01_01"); }, ""},
        {"blank id", [](auto* m) { m->PlayMonsterAttackSound("   "); }, ""},
        {"blank effect id in the row", [](auto* m) { m->PlayHeroAttackSound("Hero_04"); }, ""},
        {"fixed clip", [](auto* m) { m->PlaySoulLinkSound(); }, "SoulLink"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayedBy([&] { c.call(manager); }), c.played) << c.what;
}

// The row of Hero_03 names the effect that leaves the resource folder. Its refusal is remembered
// as well, so the second call neither plays nor logs.
TEST_F(InGameSoundManagerTest, EffectIdsAreLoadedOnceAndRefusedOnesStaySilent) {
    LogCapture log;
    EXPECT_EQ(PlayedBy([&] { manager->PlayHeroAttackSound("Hero_03"); }), "");
    EXPECT_EQ(PlayedBy([&] { manager->PlayHeroAttackSound("Hero_03"); }), "");
    EXPECT_EQ(log.CountContaining("../ATK_Outside"), 1);  // the refused path is looked up once

    const size_t cached = manager->CachedSfxCount();
    PlayedBy([&] { manager->PlayHeroAttackSound("Hero_02"); });
    PlayedBy([&] { manager->PlayHeroAttackSound("Hero_02"); });
    // Two plays of one effect add a single entry, even though that effect has no sound file.
    EXPECT_EQ(manager->CachedSfxCount(), cached + 1);
}

// No frame is stepped between the calls, so each pair falls into one window. Both clips are still
// heard once, which shows that the window is kept per clip.
TEST_F(InGameSoundManagerTest, RepeatedEffectsInOneFrameShareTheDuplicateWindow) {
    manager->PlayMonsterDeathSound();
    manager->PlayMonsterDeathSound();
    manager->PlayHeroAttackSound("Hero_01");
    manager->PlayHeroAttackSound("Hero_01");
    EXPECT_EQ(OneShotsOf("MonsterDeath"), 1);
    EXPECT_EQ(OneShotsOf("ATK_File"), 1);
}

TEST_F(InGameSoundManagerTest, OneManagerPerRunScene) {
    EXPECT_EQ(InGameSoundManager::Instance(), manager);
    // Held by a Ref because the second object is destroyed during the next step; the Ref then
    // tests false, where a plain pointer would dangle.
    const Ref<GameObject> second = InGameSoundManager::BuildWired(nullptr);
    World::Step(1.0 / 60.0);
    EXPECT_FALSE(second);
    EXPECT_EQ(InGameSoundManager::Instance(), manager);
    Destroy(manager->gameObject());
    World::Step(1.0 / 60.0);
    // Once the manager is gone Instance() returns null and does not make a new one, so callers
    // must be ready for that.
    EXPECT_EQ(InGameSoundManager::Instance(), nullptr);
}

}  // namespace
