/*
 * Launches projectiles and plays skill effects from small test templates, then steps a test driver
 * to see when they end and where their objects go. A launch takes an instance from the pool under
 * a key such as Projectile:Test_Proj; arrival plays the optional hit effect, runs the callback and
 * then parks the instance. The templates are registered globally, so the fixture has to remove its
 * own ones again in TearDown. Two plain tests at the end cover the monster override list and the
 * training dummy's stats.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/CommonPreset.h"
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"
#include "game/data/catalogs/monster/MonsterDevCombatCatalog.h"
#include "game/presentation/attack/BattleEffectTemplates.h"
#include "game/presentation/attack/InGameAttackPresentationService.h"
#include "game/presentation/attack/InGameProjectileView.h"
#include "game/presentation/attack/InGameSkillPresentationService.h"
#include "game/presentation/attack/InGameSkillVfxView.h"
#include "game/presentation/widgets/InGameBattleUnitView.h"
#include "game/uikit/ObjectPoolManager.h"
#include "tests/engine/core/TestWorld.h"

using namespace Game::InGame::AttackPresentation;
using Game::InGame::Battle::InGameBattleUnitView;
using Game::InGame::Hero::Skill::InGameSkillPresentationService;
using DRUV_Field::ObjectPoolManager;
using DRUV_Data::CommonPreset;

namespace {

// Test templates under their own names, so the shipped ones are never replaced.
class AttackPresentationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        driver_ = std::make_unique<engine::TestDriver>(1080, 1920);
        pool_ = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPoolManager>();
        // The hit effect lives 0.5 s and has a particle child. Tests that step past its end rely
        // on this short lifetime.
        Register(CommonPreset::Format(CommonPreset::PATH_Monster_Skill, "Test_Hit"), [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("Test_Hit", parent);
            go->AddComponent<InGameSkillVfxView>()->_lifetimeSeconds = 0.5f;
            engine::GameObject::Create("Particles", go->transform())->AddComponent<engine::ParticleSystem>();
            return go;
        });
        Register(CommonPreset::Format(CommonPreset::PATH_Player_Projectile, "Test_Proj"), [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("Test_Proj", parent);
            go->AddComponent<InGameProjectileView>();
            return go;
        });
    }
    // Registered templates are static state and would outlive the world, so they are removed by
    // path. The driver goes before the world it steps.
    void TearDown() override {
        for (const std::string& path : registered_) engine::Resources::UnregisterTemplate(path);
        driver_.reset();
        WorldTest::TearDown();
    }
    // Register through this helper and not through Resources directly: TearDown removes just the
    // paths noted here.
    void Register(const std::string& path, engine::TemplateFactory factory) {
        engine::Resources::RegisterTemplate(path, std::move(factory));
        registered_.push_back(path);
    }
    const engine::Template* HitTemplate() { return engine::Resources::LoadTemplate(CommonPreset::Format(CommonPreset::PATH_Monster_Skill, "Test_Hit")); }
    const engine::Template* ProjectileTemplate() {
        return engine::Resources::LoadTemplate(CommonPreset::Format(CommonPreset::PATH_Player_Projectile, "Test_Proj"));
    }
    // Pooled effects remain in the world after they end, so the IsPlaying check keeps a finished
    // one from being counted.
    static std::vector<InGameSkillVfxView*> PlayingEffects() {
        std::vector<InGameSkillVfxView*> out;
        for (InGameSkillVfxView* view : engine::World::FindObjectsByType<InGameSkillVfxView>())
            if (view->IsPlaying()) out.push_back(view);
        return out;
    }

    std::unique_ptr<engine::TestDriver> driver_;
    ObjectPoolManager* pool_ = nullptr;
    std::vector<std::string> registered_;
};

}  // namespace

TEST_F(AttackPresentationTest, AProjectileOnItsStartPointCompletesInItsFirstFrameAndGoesBackToItsPool) {
    InGameProjectileView* view = nullptr;
    int arrivals = 0;
    // Start and target are the same point, so the distance is zero. The launch still leaves the
    // projectile flying; the arrival comes with the first stepped frame, not inside the launch
    // call, so a caller can use the returned view first.
    ASSERT_TRUE(InGameAttackPresentationService::TryLaunchProjectile(ProjectileTemplate(), {1, 1, 0}, {1, 1, 0}, &view, [&] { ++arrivals; }));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsFlying());
    EXPECT_EQ(view->PoolKey(), std::optional<std::string>("Projectile:Test_Proj"));
    driver_->StepFrames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(view->IsFlying());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Arrival deactivates the object and puts it in the queue of its key, where the next launch
    // can find it.
    EXPECT_EQ(pool_->QueuedCount("Projectile:Test_Proj"), 1u);
    // A second completion of the same flight does nothing.
    view->CompleteFlight();
    EXPECT_EQ(arrivals, 1);
}

TEST_F(AttackPresentationTest, AFarTargetCompletesByLifetimeWithTheHitAtTheTargetBeforeTheCallback) {
    InGameProjectileView* view = nullptr;
    int arrivals = 0;
    size_t effectsAtCallback = 0;
    // 36 units is farther than the projectile gets in its lifetime. At 2.9 s it is still short of
    // x = 36, and by 3.1 s the flight has ended, so the end comes from the time limit and not from
    // reaching the target.
    const engine::Vector3 target{36.0f, 0.0f, 0.0f};
    ASSERT_TRUE(InGameAttackPresentationService::TryLaunchProjectile(
        ProjectileTemplate(), {0, 0, 0}, target, &view,
        [&] {
            ++arrivals;
            // Counting inside the callback proves the order: the hit effect is already playing
            // when the caller hears of the arrival.
            effectsAtCallback = PlayingEffects().size();
            EXPECT_TRUE(view->gameObject()->activeSelf());  // still out of the pool during the callback
        },
        ProjectileLaunchOptions::WithArrivalHitVfx(true, "  Test_Hit ")));
    EXPECT_TRUE(view->PlaysArrivalHitVfx());
    // The name was passed with blanks around it and is stored trimmed, so it can match a template
    // name.
    EXPECT_EQ(view->ArrivalHitVfxTemplateNameOverride(), std::optional<std::string>("Test_Hit"));
    driver_->StepSeconds(2.9);
    EXPECT_EQ(arrivals, 0);
    EXPECT_LT(view->transform()->position().x, 36.0f);
    driver_->StepSeconds(0.2);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(effectsAtCallback, 1u);
    const std::vector<InGameSkillVfxView*> effects = PlayingEffects();
    ASSERT_EQ(effects.size(), 1u);
    // The hit shows at the target, though the projectile was short of it a moment before.
    EXPECT_EQ(effects[0]->transform()->position().x, 36.0f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(AttackPresentationTest, LaunchOptionsDecideTheArrivalHit) {
    // Default options leave the decision to the view's own flag. Options made with
    // WithArrivalHitVfx override that flag in both directions: false beats a set flag and true
    // beats a cleared one.
    struct Case {
        bool templateFlag;
        ProjectileLaunchOptions options;
        bool plays;
    };
    const Case cases[] = {
        {false, ProjectileLaunchOptions::Default(), false},
        {true, ProjectileLaunchOptions::Default(), true},
        {true, ProjectileLaunchOptions::WithArrivalHitVfx(false, ""), false},
        {false, ProjectileLaunchOptions::WithArrivalHitVfx(true, ""), true},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("P");
        auto* view = go->AddComponent<InGameProjectileView>();
        view->_useArrivalHitVfxOnArrive = c.templateFlag;
        // An empty pool key means the view belongs to no pool. PoolKey then has no value, and
        // aborting just stops the flight and deactivates the object.
        view->Launch("", {}, {5, 0, 0}, nullptr, c.options);
        EXPECT_EQ(view->PlaysArrivalHitVfx(), c.plays);
        EXPECT_FALSE(view->PoolKey().has_value());
        view->AbortAndReturnToPool();
        EXPECT_FALSE(view->IsFlying());
        EXPECT_FALSE(go->activeSelf());
    }
}

TEST_F(AttackPresentationTest, OneCacheEntryServesEqualProjectileTextsWhateverFolderFirstFoundIt) {
    const engine::Template* first = nullptr;
    const engine::Template* second = nullptr;
    // Test_Proj is registered under the player folder alone. The second lookup names the monster
    // folder and still gets the same template, because the trimmed text decides and not the
    // folder. The blanks in the first text show that trimming comes before the lookup.
    ASSERT_TRUE(InGameAttackPresentationService::TryLoadProjectileTemplate(" Test_Proj ", CommonPreset::PATH_Player_Projectile, &first));
    ASSERT_TRUE(InGameAttackPresentationService::TryLoadProjectileTemplate("Test_Proj", CommonPreset::PATH_Monster_Projectile, &second));
    EXPECT_EQ(first, second);
    // A miss is not cached: once the template exists the next lookup finds it.
    const engine::Template* late = nullptr;
    EXPECT_FALSE(InGameAttackPresentationService::TryLoadProjectileTemplate("Test_Late", CommonPreset::PATH_Monster_Projectile, &late));
    Register(CommonPreset::Format(CommonPreset::PATH_Monster_Projectile, "Test_Late"),
             [](engine::Transform* parent) { return engine::GameObject::Create("Test_Late", parent); });
    EXPECT_TRUE(InGameAttackPresentationService::TryLoadProjectileTemplate("Test_Late", CommonPreset::PATH_Monster_Projectile, &late));
    EXPECT_NE(late, nullptr);
}

TEST_F(AttackPresentationTest, ShippedUnitsFindTheirProjectilesAndEffects) {
    // The fixture knows only its test templates, so the shipped ones have to be registered before
    // they can be looked up.
    BattleEffectTemplates::RegisterAll();
    const engine::Template* tmpl = nullptr;
    EXPECT_FALSE(InGameAttackPresentationService::TryGetHeroProjectileTemplate("Hero_01", &tmpl));  // no game data: no row
    for (const char* name : {"Proj_Fireball", "Proj_Flask"}) {
        EXPECT_TRUE(InGameAttackPresentationService::TryLoadProjectileTemplate(name, CommonPreset::PATH_Player_Projectile, &tmpl)) << name;
    }
    EXPECT_TRUE(InGameAttackPresentationService::TryLoadMonsterSkillProjectileTemplate("Proj_Monster_Crystal", &tmpl));
    InGameSkillVfxView* view = nullptr;
    EXPECT_TRUE(InGameSkillPresentationService::TryPlaySkillVfx("FX_Hero_02_03", {1, 2, 0}, 0.0f, &view));
    ASSERT_NE(view, nullptr);
    // Effects use the prefix Skill: before the template name, projectiles use Projectile:. The two
    // kinds thus get separate queues even if they share a name.
    EXPECT_EQ(view->PoolKey(), std::optional<std::string>("Skill:FX_Hero_02_03"));
    EXPECT_GT(view->CachedParticleSystemCount(), 0u);
}

TEST_F(AttackPresentationTest, AnEffectPlaysForItsLifetimeAndLooksForParticlesAgainWhenItHadNone) {
    // This effect has no particle child at first and lives 1 s: it still plays at 0.9 s and is
    // parked by 1.1 s.
    Register(CommonPreset::Format(CommonPreset::PATH_Player_Skill, "Test_Bare"), [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Test_Bare", parent);
        go->AddComponent<InGameSkillVfxView>()->_lifetimeSeconds = 1.0f;
        return go;
    });
    InGameSkillVfxView* view = nullptr;
    ASSERT_TRUE(InGameSkillPresentationService::TryPlaySkillVfx("Test_Bare", {0, 0, 0}, 0.0f, &view));
    EXPECT_EQ(view->CachedParticleSystemCount(), 0u);
    driver_->StepSeconds(0.9);
    EXPECT_TRUE(view->IsPlaying());
    driver_->StepSeconds(0.2);
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(pool_->QueuedCount("Skill:Test_Bare"), 1u);

    // The child is added while the instance sits in the pool. The next play hands out the same
    // instance and counts one particle system, so an empty result from the first search wasn't
    // taken as final.
    engine::GameObject::Create("Particles", view->transform())->AddComponent<engine::ParticleSystem>();
    InGameSkillVfxView* again = nullptr;
    ASSERT_TRUE(InGameSkillPresentationService::TryPlaySkillVfx("Test_Bare", {0, 0, 0}, 0.0f, &again));
    EXPECT_EQ(again, view);
    EXPECT_EQ(again->CachedParticleSystemCount(), 1u);
}

TEST_F(AttackPresentationTest, TheImpactReferenceWinsOverTheNameAndNothingShowsWithNeither) {
    Register(CommonPreset::Format(CommonPreset::PATH_Monster_Skill, "Test_Named"), [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Test_Named", parent);
        go->AddComponent<InGameSkillVfxView>();
        return go;
    });
    // Both a template and a name are given. A queue appears for the template and none for the
    // name, so the name was not even tried.
    ASSERT_TRUE(InGameSkillPresentationService::TryPlayMonsterImpactVfx({}, HitTemplate(), "Test_Named"));
    EXPECT_EQ(pool_->HasQueue("Skill:Test_Hit"), true);
    EXPECT_FALSE(pool_->HasQueue("Skill:Test_Named"));
    EXPECT_TRUE(InGameSkillPresentationService::TryPlayMonsterImpactVfx({}, nullptr, " Test_Named "));
    EXPECT_TRUE(pool_->HasQueue("Skill:Test_Named"));
    // A name of blanks trims to nothing and counts as no name, so the call reports that it showed
    // nothing.
    EXPECT_FALSE(InGameSkillPresentationService::TryPlayMonsterImpactVfx({}, nullptr, "  "));
}

TEST_F(AttackPresentationTest, AnImpactOnAUnitThatIsPooledNeverReachesTheUnitsNextLife) {
    Register("Test/Unit", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Test_Unit", parent);
        go->AddComponent<InGameBattleUnitView>();
        return go;
    });
    const engine::Template* unitTemplate = engine::Resources::LoadTemplate("Test/Unit");
    // The unit comes from the pool under its own key; the same key has to be used when it goes
    // back, or the second GetMonster could not return this instance.
    engine::GameObject* unit = pool_->GetMonster("Monster:Test_Unit", unitTemplate);
    auto* view = unit->GetComponent<InGameBattleUnitView>();
    EXPECT_FALSE(view->TryPlayMeleeImpactVfx());  // off by default
    view->_useMeleeImpactVfxOnHit = true;
    view->_meleeImpactVfxTemplate = HitTemplate();
    // The unit is moved before the impact plays. Its later position, (-4, 0, 0), is far enough
    // away to show if anything still followed or moved it.
    unit->transform()->SetPosition({2, 3, 0});
    ASSERT_TRUE(view->TryPlayMeleeImpactVfx());
    // A projectile on its way to the unit, too.
    InGameProjectileView* shot = nullptr;
    ASSERT_TRUE(InGameAttackPresentationService::TryLaunchProjectile(ProjectileTemplate(), {0, 0, 0}, {2, 3, 0}, &shot, nullptr,
                                                                     ProjectileLaunchOptions::WithArrivalHitVfx(true, "Test_Hit")));

    // The unit dies, goes back to its pool and comes out again for another monster elsewhere.
    pool_->ReturnMonster("Monster:Test_Unit", unit);
    engine::GameObject* successor = pool_->GetMonster("Monster:Test_Unit", unitTemplate);
    // The pool has to hand out the same object, or the checks below would say nothing about
    // leftovers from its first life.
    ASSERT_EQ(successor, unit);
    successor->transform()->SetPosition({-4, 0, 0});
    // One second is longer than the 0.5 s effect lifetime, so what was started in the first life
    // has time to end and act on the successor, if it could.
    driver_->StepSeconds(1.0);

    EXPECT_TRUE(successor->activeSelf());
    EXPECT_EQ(successor->transform()->position().x, -4.0f);
    // The argument true includes inactive children. An effect that had been attached to the unit
    // and merely switched off would be found here too.
    EXPECT_EQ(successor->GetComponentInChildren<InGameSkillVfxView>(true), nullptr);
    EXPECT_EQ(successor->GetComponentInChildren<InGameProjectileView>(true), nullptr);
    EXPECT_TRUE(PlayingEffects().empty());
}

TEST(MonsterSpawnRelayTest, KeepsTheFirstFiveNonBlankIdsTrimmed) {
    using Relay = Game::Core::InGameDevBattleMonsterSpawnRelay;
    // Nine entries go in. The two blank ones drop out, seven are left, and the first five of those
    // stay, so Mon_06 and Mon_07 are cut. Blanks don't use up one of the five places.
    Relay::SetOverride(std::vector<std::string>{"Mon_01", " ", " Mon_02 ", "Mon_03", "", "Mon_04", "Mon_05", "Mon_06", "Mon_07"});
    EXPECT_TRUE(Relay::HasOverride());
    std::vector<std::string> sink{"old"};
    ASSERT_TRUE(Relay::TryCopyTo(&sink));
    // The old entry is gone: a successful copy replaces the content of the list and doesn't append
    // to it.
    EXPECT_EQ(sink, (std::vector<std::string>{"Mon_01", "Mon_02", "Mon_03", "Mon_04", "Mon_05"}));
    EXPECT_FALSE(Relay::TryCopyTo(nullptr));

    // A list with nothing but blanks counts as no override. The copy then fails and leaves the
    // caller's list as it was.
    Relay::SetOverride(std::vector<std::string>{" ", ""});
    EXPECT_FALSE(Relay::HasOverride());
    sink = {"kept"};
    EXPECT_FALSE(Relay::TryCopyTo(&sink));
    EXPECT_EQ(sink, std::vector<std::string>{"kept"});

    Relay::SetOverride(std::vector<std::string>{"Mon_Dummy"});
    // A null list removes the override just as Clear does. It is set once more below so that Clear
    // has something to remove.
    Relay::SetOverride(nullptr);
    EXPECT_FALSE(Relay::HasOverride());
    Relay::SetOverride(std::vector<std::string>{"Mon_Dummy"});
    Relay::Clear();
    EXPECT_FALSE(Relay::TryCopyTo(&sink));
}

TEST(TrainingDummyStatsTest, OnlyTheExactTrimmedIdGetsTheDummyStats) {
    using Catalog = Game::Catalogs::Monster::MonsterDevCombatCatalog;
    struct Case {
        const char* id;
        bool found;
    };
    // Spaces and tabs around the id are trimmed, but upper and lower case must match: mon_dummy is
    // not found.
    const Case cases[] = {{"Mon_Dummy", true}, {"  Mon_Dummy\t", true}, {"mon_dummy", false}, {"", false}, {"Mon_01", false}};
    for (const Case& c : cases) {
        Game::InGame::Monster::MonsterCombatStats stats;
        // A value is put in first to show that a miss doesn't keep it: MaxHp goes from 5 to 0, so
        // the caller must not rely on stats it filled in before the call.
        stats.MaxHp = 5.0f;
        EXPECT_EQ(Catalog::TryGetBaseStats(c.id, stats), c.found) << c.id;
        EXPECT_EQ(stats.MaxHp, c.found ? 9999.0f : 0.0f) << c.id;
        EXPECT_EQ(stats.Attack, 0.0f);
        EXPECT_EQ(stats.AttackCooldown, c.found ? 999.0f : 0.0f) << c.id;
    }
}
