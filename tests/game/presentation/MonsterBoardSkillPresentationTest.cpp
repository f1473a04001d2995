/*
 * Drives the board skill routines of the presentation service against a small real grid and checks
 * what becomes visible, where and for how long. The fixture supplies the grid, a skill whose
 * effect template is built in code, and a component that runs the coroutines. The tests start a
 * routine, look at the live effect or projectile views, and step frames until the routine ends.
 * Several checks read the state before any frame is stepped, because a routine runs up to its
 * first wait as soon as it is started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/monsterskill/MonsterSkillRuntimeDefinition.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkill.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/presentation/attack/BattleEffectTemplates.h"
#include "game/presentation/attack/InGameProjectileView.h"
#include "game/presentation/attack/InGameSkillVfxView.h"
#include "game/presentation/attack/MonsterSoulBoardSkillPresentationService.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/uikit/ObjectPoolManager.h"
#include "tests/engine/core/TestWorld.h"

using namespace Game::InGame;
using AttackPresentation::InGameProjectileView;
using AttackPresentation::InGameSkillVfxView;
using DRUV_Data::CommonPreset;
using MonsterSkill::MonsterSoulBoardSkillPresentationService;
using Service = MonsterSoulBoardSkillPresentationService;

namespace {

// Has no behaviour of its own; the tests need some component to start coroutines on.
struct Host final : engine::Component {};

// Shipped tables (ability souls, monster skills) and a board of six sockets: two ability souls
// (one linked to a hero), one lone hero, the rest empty.
class MonsterBoardSkillPresentationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Saved before the root is replaced, so that TearDown can put it back for later tests.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        driver_ = std::make_unique<engine::TestDriver>(1080, 1920);
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        engine::GameObject::Create("ObjectPool")->AddComponent<DRUV_Field::ObjectPoolManager>();
        host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
        AttackPresentation::BattleEffectTemplates::RegisterAll();
        path_ = CommonPreset::Format(CommonPreset::PATH_Monster_Skill, "Test_Board");
        // Registered under the full formatted path, while the skill below carries just the short
        // name. The lifetime of 5 seconds outlasts the hold time, so effects of a finished routine
        // can still be counted as playing.
        engine::Resources::RegisterTemplate(path_, [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("Test_Board", parent);
            go->AddComponent<InGameSkillVfxView>()->_lifetimeSeconds = 5.0f;
            return go;
        });
        grid_ = std::make_unique<SoulBoard::SoulBoardGrid>(6, 4, nullptr);
        ASSERT_TRUE(grid_->TryPlaceSoul(0, "Soul_01"));
        ASSERT_TRUE(grid_->TryPlaceSoul(1, "Hero_01"));
        ASSERT_TRUE(grid_->TryPlaceSoul(3, "Soul_02"));
        ASSERT_TRUE(grid_->TryPlaceSoul(4, "Hero_02"));
        // Links socket 0 to socket 1, which makes both of them endpoints. The hero on socket 4
        // stays unlinked, and sockets 2 and 5 stay empty.
        ASSERT_TRUE(grid_->TrySetOutgoingLink(0, 1));
        grid_->FlushTopologyIfDirty();
        skill_.SkillStringId = "Mon_Test";
        skill_.Target = Game::Catalogs::Monster::Skill::MonsterSkillTarget::Ui;
        skill_.TemplatePath = "Test_Board";
    }
    void TearDown() override {
        // The template goes first and the asset root is restored last, after the world that was
        // set up under it has been torn down.
        engine::Resources::UnregisterTemplate(path_);
        grid_.reset();
        driver_.reset();
        WorldTest::TearDown();
        engine::Resources::SetRoot(previousRoot_);
    }

    // Every socket sits at x = its index, except socket 3, which has no position.
    static bool Resolve(int socket, engine::Vector3& position) {
        // The position is written for socket 3 as well, so callers must go by the return value.
        // One that ignored it would put an effect at x = 3, which the position lists in the tests
        // would reveal.
        position = {static_cast<float>(socket), -4.0f, 0.0f};
        return socket != 3;
    }
    static std::vector<float> PlayingEffectXs(std::string_view name) {
        std::vector<float> xs;
        for (InGameSkillVfxView* view : engine::World::FindObjectsByType<InGameSkillVfxView>())
            if (view->IsPlaying() && view->gameObject()->name.starts_with(name)) xs.push_back(view->transform()->position().x);
        // Sorted because the order in which views are found is not part of the test. Equal
        // positions are kept, so two effects on one socket count twice.
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // Frames until the routine ends (0: it ended in the frame it started).
    static int FramesUntilDone(const engine::Coroutine& routine, int limit = 1000) {
        int frames = 0;
        // The limit turns a routine that never ends into a failed check instead of an endless
        // loop.
        while (routine.IsRunning() && frames < limit) {
            engine::World::StepFrames(1);
            ++frames;
        }
        return frames;
    }

    std::filesystem::path previousRoot_;
    std::unique_ptr<engine::TestDriver> driver_;
    Host* host_ = nullptr;
    std::string path_;
    std::unique_ptr<SoulBoard::SoulBoardGrid> grid_;
    Monster::Skill::MonsterSkillRuntimeDefinition skill_;
};

}  // namespace

TEST_F(MonsterBoardSkillPresentationTest, SocketPredicatesPickAbilitySoulsAndActiveLinkEndpoints) {
    // Indexed by socket. Socket 0 satisfies both predicates, socket 1 is a hero that counts just
    // as a link endpoint, and socket 3 is an ability soul without a link.
    const bool abilitySoul[] = {true, false, false, true, false, false};
    const bool linkEndpoint[] = {true, true, false, false, false, false};
    for (int socket = 0; socket < 6; ++socket) {
        EXPECT_EQ(Service::ShouldPlayVfxOnOccupiedAbilitySoulSocket(grid_.get(), socket), abilitySoul[socket]) << socket;
        EXPECT_EQ(Service::ShouldPlayVfxOnActiveLinkEndpointSocket(grid_.get(), socket), linkEndpoint[socket]) << socket;
    }
    EXPECT_FALSE(Service::ShouldPlayVfxOnOccupiedAbilitySoulSocket(nullptr, 0));
    EXPECT_FALSE(Service::ShouldPlayVfxOnActiveLinkEndpointSocket(nullptr, 0));
}

TEST_F(MonsterBoardSkillPresentationTest, EffectsOnMatchingSocketsPlayAtOnceThenHoldForTheSettingsTime) {
    // Socket 3 is an ability soul without a position: skipped.
    engine::Coroutine routine =
        host_->StartCoroutine(Service::PlaySkillVfxOnOccupiedAbilitySoulSocketsRoutine(skill_, grid_.get(), &Resolve));
    // Read without stepping a frame: the effect has to appear while the routine is being started.
    EXPECT_EQ(PlayingEffectXs("Test_Board"), std::vector<float>{0.0f});
    ASSERT_TRUE(routine.IsRunning());
    const double start = engine::Time::time();
    FramesUntilDone(routine);
    // To the frame: the hold counts frame steps, the routine ends on the frame after the last.
    const double hold = MonsterSkill::MonsterSoulBoardSkillPresentationSettings::AllOccupiedSocketVfxHoldSeconds;
    EXPECT_GE(engine::Time::time() - start, hold);
    // The upper bound leaves two and a half frames, about 0.042 seconds, for rounding up to whole
    // frames and for the closing frame.
    EXPECT_LE(engine::Time::time() - start, hold + 2.5 / 60.0);

    engine::Coroutine links =
        host_->StartCoroutine(Service::PlaySkillVfxOnActiveLinkEndpointSocketsRoutine(skill_, grid_.get(), &Resolve));
    // The first 0 is the effect left from the routine above, which is still playing. The second 0
    // and the 1 are the two endpoints of the link.
    EXPECT_EQ(PlayingEffectXs("Test_Board"), (std::vector<float>{0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(links.IsRunning());
}

TEST_F(MonsterBoardSkillPresentationTest, BoardRoutinesThatShowNothingEndInTheirFirstFrame) {
    // A copy that differs in the template name alone, so the matching sockets are still there and
    // it is the effects that fail.
    Monster::Skill::MonsterSkillRuntimeDefinition missingTemplate = skill_;
    missingTemplate.TemplatePath = "Test_NoSuchEffect";
    Monster::Skill::MonsterSkillRuntimeDefinition undefined;
    SoulBoard::SoulBoardGrid empty(6, 4, nullptr);
    struct Case {
        const char* name;
        const Monster::Skill::MonsterSkillRuntimeDefinition* skill;
        const SoulBoard::SoulBoardGrid* grid;
    };
    const Case cases[] = {
        {"no matching socket", &skill_, &empty},
        {"every effect fails", &missingTemplate, grid_.get()},
        {"undefined skill", &undefined, grid_.get()},
        {"no grid", &skill_, nullptr},
    };
    for (const Case& c : cases) {
        engine::Coroutine routine = host_->StartCoroutine(Service::PlaySkillVfxOnOccupiedAbilitySoulSocketsRoutine(*c.skill, c.grid, &Resolve));
        // Checked without stepping a frame: a routine that shows nothing must not sit through the
        // hold time.
        EXPECT_FALSE(routine.IsRunning()) << c.name;
    }
    EXPECT_TRUE(PlayingEffectXs("Test_Board").empty());

    // A plan without a projectile template (the skill row has no projectile) shows nothing.
    Monster::Skill::MonsterSoulBoardSkillPlan plan;
    plan.Succeeded = true;
    // Socket 1 has a position, so the missing projectile is the one thing left that can end the
    // routine.
    plan.TryAddImpactSocket(1);
    engine::Coroutine noProjectile = host_->StartCoroutine(Service::PlayPlanToSocketRoutine({}, plan, &Resolve, 3.0f, "Mon_08_01"));
    EXPECT_FALSE(noProjectile.IsRunning());
    // Boss_02_01 does fire a projectile in the next test, so here it is this flag that suppresses
    // it.
    plan.UseProjectilePresentation = false;
    engine::Coroutine notProjectile = host_->StartCoroutine(Service::PlayPlanToSocketRoutine({}, plan, &Resolve, 3.0f, "Boss_02_01"));
    EXPECT_FALSE(notProjectile.IsRunning());
}

TEST_F(MonsterBoardSkillPresentationTest, PlanProjectilesFlyToEachPositionedSocketInTurn) {
    Monster::Skill::MonsterSoulBoardSkillPlan plan;
    plan.Succeeded = true;
    plan.TryAddImpactSocket(2);
    plan.TryAddImpactSocket(3);  // no position: skipped
    plan.TryAddImpactSocket(5);
    const engine::Vector3 monster{2.0f, 3.0f, 0.0f};
    engine::Coroutine routine = host_->StartCoroutine(Service::PlayPlanToSocketRoutine(monster, plan, &Resolve, 3.0f, "Boss_02_01"));
    auto flying = [] {
        std::vector<InGameProjectileView*> out;
        // Views that exist but are not in flight are left out, so the count means projectiles in
        // the air.
        for (InGameProjectileView* view : engine::World::FindObjectsByType<InGameProjectileView>())
            if (view->IsFlying()) out.push_back(view);
        return out;
    };
    ASSERT_EQ(flying().size(), 1u);
    // A result of 0 from rfind with start 0 means the name begins with this text; whatever follows
    // it is ignored.
    EXPECT_EQ(flying()[0]->gameObject()->name.rfind("Proj_Monster_Dark", 0), 0u);
    std::vector<float> landings;
    int frames = 0;
    while (routine.IsRunning() && frames < 2000) {
        const std::vector<InGameProjectileView*> now = flying();
        EXPECT_LE(now.size(), 1u);  // one after another
        engine::World::StepFrames(1);
        ++frames;
        // A hit effect stays visible over many frames, so each x is recorded when first seen. The
        // list therefore keeps the order of landing: 2, then 5, with nothing at 3.
        for (const float x : PlayingEffectXs("FX_Hit_Proj_Monster_Dark"))
            if (std::find(landings.begin(), landings.end(), x) == landings.end()) landings.push_back(x);
    }
    EXPECT_FALSE(routine.IsRunning());
    // The projectile's own hit effect shows at each socket.
    EXPECT_EQ(landings, (std::vector<float>{2.0f, 5.0f}));
}

TEST_F(MonsterBoardSkillPresentationTest, WaitUntilArrivedEndsOnTheConditionOrTheFallback) {
    bool done = false;
    engine::Coroutine waiting = host_->StartCoroutine(Service::WaitUntilArrived([&done] { return done; }, 1.0f));
    // Ten frames are far less than the fallback of 1 second, so just the condition can end the
    // wait in this part.
    engine::World::StepFrames(10);
    EXPECT_TRUE(waiting.IsRunning());
    done = true;
    engine::World::StepFrames(1);
    EXPECT_FALSE(waiting.IsRunning());

    struct Case {
        float fallback;
        double expectedSeconds;
    };
    // Zero and negative fallbacks are replaced by 3 seconds, while a positive one is used as
    // given. For 0.5 the accepted span runs from about 0.492 to 0.542 seconds.
    for (const Case c : {Case{0.0f, 3.0}, Case{-1.0f, 3.0}, Case{0.5f, 0.5}}) {
        engine::Coroutine routine = host_->StartCoroutine(Service::WaitUntilArrived([] { return false; }, c.fallback));
        const double start = engine::Time::time();
        FramesUntilDone(routine);
        EXPECT_GE(engine::Time::time() - start, c.expectedSeconds - 0.5 / 60.0) << c.fallback;
        EXPECT_LE(engine::Time::time() - start, c.expectedSeconds + 2.5 / 60.0) << c.fallback;
    }
    // A missing condition ends the wait at once instead of running into the fallback.
    EXPECT_FALSE(host_->StartCoroutine(Service::WaitUntilArrived(nullptr, 1.0f)).IsRunning());
}
