/*
 * Checks how a drawer turns a clip id and a frame number into a sprite name, gets that sprite from
 * an atlas and puts it on a renderer. The fixture builds a unit with a small clip catalog; the
 * tests then bind an atlas and a first name and ask for frames. Naming and warnings are checked
 * with a fake resolver that records requests, while the test of kept frames uses the real resolver
 * on a temporary folder. The last test lets animation events do the drawing instead of direct
 * calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/uikit/SpriteSequenceDrawer.h"

using namespace engine;
using namespace DRUV_Animation;

namespace {

// Answers every name except the ones listed as missing, and records the requests.
class FakeResolver : public ISpriteAtlasResolver {
public:
    std::vector<std::string> requests;
    std::vector<std::string> missing;
    std::shared_ptr<Sprite> TryGetSprite(std::string_view atlas, std::string_view sprite) override {
        // Recorded before the missing list is checked, so failed requests show up as well.
        requests.push_back(std::string(atlas) + "/" + std::string(sprite));
        for (const auto& m : missing)
            if (m == sprite) return nullptr;
        return Sprite::Placeholder(sprite);
    }
};

class SpriteSequenceDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        World::Reset();
        auto catalog = std::make_shared<SpriteSequenceClipCatalog>();
        catalog->name = "Units";
        // Each entry is an id, a name pattern and whether the clip uses facing. {0} is the bound
        // first name; with facing {1} is the direction and {2} the frame, without it {1} is the
        // frame. "Idle" at frame 3 facing left becomes Hero_01_idle_left_03. "Broken" asks for {2}
        // without facing, and the second "Skill01" is there to be passed over.
        catalog->_entries = {{"Idle", "{0}_idle_{1}_{2:D2}", true},
                             {"Skill01", SpriteSequenceSkillSlots::GetDefaultNamePattern(1), false},
                             {"Skill01", "ignored_{0}", false},
                             {"Broken", "{0}_x_{2}", false}};
        GameObject* unit = GameObject::Create("Unit");
        // Holds back the start of the new components until the catalog and the renderer are
        // assigned.
        World::BuildScope scope;
        renderer = unit->AddComponent<SpriteRenderer>();
        drawer = unit->AddComponent<SpriteSequenceDrawer>();
        drawer->_clipCatalog = catalog;
        drawer->_targets._spriteRenderer = renderer;
    }
    void TearDown() override {
        World::Reset();
        Log::SetConsoleEnabled(true);
    }
    SpriteRenderer* renderer = nullptr;
    SpriteSequenceDrawer* drawer = nullptr;
    FakeResolver resolver;
};

TEST_F(SpriteSequenceDrawerTest, NamesFromPatternsFacingAndSkillSlots) {
    drawer->SetResolver(&resolver);
    // The spaces around both names are trimmed, as the requests checked below show.
    ASSERT_TRUE(drawer->BindFromTable("  Heroes ", " Hero_01 "));
    LogCapture log;
    EXPECT_TRUE(drawer->TryDrawFrame("Idle", 3));   // no facing module: "front", one warning
    EXPECT_TRUE(drawer->TryDrawFrame("Idle", 4));
    EXPECT_EQ(log.CountContaining("uses facing but no SpriteSequenceFacingModule"), 1);
    auto* facing = drawer->gameObject()->AddComponent<SpriteSequenceFacingModule>();
    drawer->SetFacingModule(facing);
    int changes = 0;
    facing->FacingChanged.Add([&] { ++changes; });
    facing->SetFacing(SpriteFacing::Left);
    // Setting the same direction again raises no event, so the count stays at 1.
    facing->SetFacing(SpriteFacing::Left);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(drawer->TryDrawFrame("Idle", 3));
    EXPECT_TRUE(drawer->TryDrawFrame("Skill01", 12));  // the first entry of an id wins
    // Compares the whole list in order, so an extra lookup or the pattern of the second "Skill01"
    // would fail here.
    EXPECT_EQ(resolver.requests, (std::vector<std::string>{"Heroes/Hero_01_idle_front_03", "Heroes/Hero_01_idle_front_04",
                                                           "Heroes/Hero_01_idle_left_03", "Heroes/Hero_01_skill01_12"}));
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->name, "Hero_01_skill01_12");
    EXPECT_FALSE(drawer->TryDrawFrame("Broken", 1));  // refers to a placeholder it does not supply
}

TEST_F(SpriteSequenceDrawerTest, FailuresWarnOncePerKeyAndUnbindStopsDrawing) {
    drawer->SetResolver(&resolver);
    LogCapture log;
    drawer->SetDrawingEnabled(true);  // no binding: stays off
    EXPECT_FALSE(drawer->IsDrawingEnabled());
    ASSERT_TRUE(drawer->BindFromTable("Heroes", "Hero_02"));
    resolver.missing = {"Hero_02_skill01_01"};
    EXPECT_FALSE(drawer->TryDrawFrame("Skill01", 1));
    EXPECT_FALSE(drawer->TryDrawFrame("Skill01", 1));
    // An unknown clip is remembered by its id alone: frames 1 and 2 give one warning together. A
    // missing sprite is remembered by its full name.
    EXPECT_FALSE(drawer->TryDrawFrame("Nope", 1));
    EXPECT_FALSE(drawer->TryDrawFrame("Nope", 2));
    EXPECT_EQ(log.CountContaining("Sprite 'Hero_02_skill01_01' not found in atlas 'Heroes'"), 1);
    EXPECT_EQ(log.CountContaining("Clip 'Nope' not found on catalog 'Units'"), 1);
    // Forgets which warnings were given as well as the state of the last user. The capture keeps
    // running, so the count further down is 1 + 1 = 2.
    drawer->ResetForPool();
    ASSERT_TRUE(drawer->BindFromTable("Heroes", "Hero_02"));
    EXPECT_FALSE(drawer->TryDrawFrame("Skill01", 1));
    EXPECT_EQ(log.CountContaining("Sprite 'Hero_02_skill01_01'"), 2);  // warns again after a pool reset
    // A blank atlas name is refused and also drops the binding made before.
    EXPECT_FALSE(drawer->BindFromTable("   ", "Hero_02"));
    log.Clear();
    // The fake resolver would answer this frame, since only frame 01 is listed as missing. The
    // result is false because nothing is bound, and that case logs nothing.
    EXPECT_FALSE(drawer->TryDrawFrame("Skill01", 2));
    EXPECT_EQ(log.Entries().size(), 0u);
}

// A drawn frame keeps its sprite only while its atlas answers the same: an atlas that arrives on
// disk is used from the next frame on (as the atlas is looked for at most once a frame), switching
// the drawer to another atlas draws from that one, and a sprite added to a loaded atlas is found.
TEST_F(SpriteSequenceDrawerTest, KeptFramesFollowTheirAtlas) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VARNHOLT_TEST_BINARY_DIR) / "drawer-atlas";
    // Clears what an interrupted run may have left, as the test depends on the atlas being absent
    // at first.
    fs::remove_all(root);
    fs::create_directories(root / "SpriteAtlas");
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(root);
    // Atlases are kept in two places, here and in the shared resolver. Both must be emptied after
    // the root changes, or answers from the old root would be reused.
    SpriteAtlas::ClearCache();
    ResourcesSpriteAtlasResolver::Shared().ClearAtlasCache();
    auto catalog = std::make_shared<SpriteSequenceClipCatalog>();
    catalog->_entries = {{"Idle", "{0}_idle_{1:D2}", false}};
    drawer->_clipCatalog = catalog;
    ASSERT_TRUE(drawer->BindFromTable("Late", "Hero"));
    const auto drawn = [&](int frame) -> const Sprite* {
        // Cleared first, so the pointer returned comes from this call and not from an earlier
        // draw.
        renderer->sprite = nullptr;
        return drawer->TryDrawFrame("Idle", frame) ? renderer->sprite.get() : nullptr;
    };

    // A step of zero seconds starts a new frame without moving time, which is enough to allow
    // another look for the atlas.
    World::Step(0.0);
    const Sprite* standIn = drawn(0);
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(standIn->isPlaceholder);
    fs::create_directories(root / "SpriteAtlas" / "Late");
    fs::copy_file(fs::path(VARNHOLT_TEST_FIXTURES) / "render" / "SpriteAtlas" / "Sheet.png",
                  root / "SpriteAtlas" / "Late" / "Hero_idle_00.png");
    EXPECT_EQ(drawn(0), standIn);  // the same frame: not looked for again
    World::Step(0.0);
    const Sprite* real = drawn(0);
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(real->isPlaceholder);
    EXPECT_EQ(real->name, "Hero_idle_00");

    drawer->_atlasSource = SpriteAtlasSource::Inspector;  // scene wiring switches the atlas
    drawer->_inspectorAtlasName = "StillMissing";
    EXPECT_EQ(drawn(0), standIn);
    drawer->_atlasSource = SpriteAtlasSource::RuntimeTable;
    EXPECT_EQ(drawn(0), real);

    LogCapture log;
    EXPECT_EQ(drawn(1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprite 'Hero_idle_01' not found in atlas 'Late'"));
    auto added = Sprite::Placeholder("Hero_idle_01");
    added->isPlaceholder = false;
    // Load returns the atlas already in use, so the addition is visible to the drawer at once. The
    // failed lookup just above must not be remembered.
    SpriteAtlas::Load("SpriteAtlas/Late")->Add(added);
    EXPECT_EQ(drawn(1), added.get());

    // The root and both caches are shared by the whole process, so they are put back before the
    // folder is deleted.
    Resources::SetRoot(oldRoot);
    SpriteAtlas::ClearCache();
    ResourcesSpriteAtlasResolver::Shared().ClearAtlasCache();
    fs::remove_all(root);
}

TEST_F(SpriteSequenceDrawerTest, SkillSlotHelpers) {
    EXPECT_EQ(SpriteSequenceSkillSlots::GetClipId(3), "Skill03");
    EXPECT_EQ(SpriteSequenceSkillSlots::GetDefaultNamePattern(1), "{0}_skill01_{1:D2}");
    // Slots 0 and 6 are out of range and give an empty name.
    EXPECT_EQ(SpriteSequenceSkillSlots::GetSharedAnimatorStateName(0), "");
    EXPECT_EQ(SpriteSequenceSkillSlots::GetSharedAnimatorStateName(6), "");
    // A value outside the enumeration falls back to "front".
    EXPECT_EQ(SpriteFacingSuffix::ToSuffix(static_cast<SpriteFacing>(9)), "front");
}

TEST_F(SpriteSequenceDrawerTest, AnimationEventsDrawAndPlaceholderFramesDifferPerPose) {
    auto controller = std::make_shared<AnimationController>();
    auto& idle = controller->AddState("Idle", 0.4f, true);
    // Each event carries the frame number to draw: 0 at the start of the 0.4 s loop and 1 halfway
    // through.
    idle.AddEvent(0.0f, "DrawIdle", 0);
    idle.AddEvent(0.2f, "DrawIdle", 1);
    GameObject* unit = GameObject::Create("Unit2");
    SpriteRenderer* r = nullptr;
    {
        World::BuildScope scope;
        auto* player = unit->AddComponent<AnimationPlayer>();
        player->SetController(controller);
        r = unit->AddComponent<SpriteRenderer>();
        auto* d = unit->AddComponent<SpriteSequenceDrawer>();
        auto catalog = std::make_shared<SpriteSequenceClipCatalog>();
        catalog->_entries = {{"Idle", "{0}_idle_{1:D2}", false}};
        d->_clipCatalog = catalog;
        d->_targets._spriteRenderer = r;
        // No bind call is made in this test; the drawer takes its atlas and first name from these
        // fields.
        d->_atlasSource = SpriteAtlasSource::Inspector;
        d->_inspectorAtlasName = "NoSuchAtlasForTests";  // no art: generated figures
        d->_inspectorFirstName = "Hero_03";
    }
    World::StepFrames(2);
    ASSERT_NE(r->sprite, nullptr);
    // Copied, because the next event replaces the sprite on the renderer.
    const std::string first = r->sprite->name;
    // Far enough to pass the event at 0.2 s, but short of 0.4 s, where the loop would draw frame 0
    // again.
    World::StepSeconds(0.25);
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(first, "Hero_03_idle_00");
    EXPECT_EQ(r->sprite->name, "Hero_03_idle_01");
    auto a = MakePlaceholderFrame("Hero_03_attack_01");
    auto b = MakePlaceholderFrame("Hero_03_attack_03");
    int differing = 0;
    // Samples every second pixel, 64 * 64 = 4096 points, and compares alpha only, so it is the
    // outline that has to differ and not just the colours.
    for (int y = 0; y < 128; y += 2)
        for (int x = 0; x < 128; x += 2)
            differing += a->texture->GetPixel(x, y).a != b->texture->GetPixel(x, y).a ? 1 : 0;
    EXPECT_GT(differing, 20);  // the pose changes between frames
}

}  // namespace
