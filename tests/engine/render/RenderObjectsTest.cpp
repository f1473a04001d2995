/*
 * Exercises the render objects without drawing a frame: sprite atlases read from disk, shader
 * programs run on a batch by hand, draw order, particle playback, gradients and the main camera
 * lookup. Scene tests build GameObjects in a world that the fixture empties, then advance it with
 * StepFrames or StepSeconds where time or deferred destruction matters. Atlas tests change the
 * global resource root and the atlas cache, so they clear the cache on each change and put the
 * root back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>


#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;

namespace {

// The reset in WorldTest matters here: renderer sorting and Camera::main search the whole world,
// so objects left by another test would change their answers.
class RenderObjects : public WorldTest {};

TEST_F(RenderObjects, AtlasesLoadFromAnIndexOrAFolder) {
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(std::string(VARNHOLT_TEST_FIXTURES) + "/render");
    // The cache is cleared after the root changes so that no atlas loaded under the former root
    // answers for the same path.
    SpriteAtlas::ClearCache();
    auto sheet = SpriteAtlas::Load("SpriteAtlas/Sheet");
    EXPECT_FALSE(sheet->isPlaceholder());
    EXPECT_EQ(sheet->SpriteNames(), (std::vector<std::string>{"Blue", "Red"}));
    auto blue = sheet->GetSprite("Blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->rect, (Rect{2, 0, 2, 2}));
    EXPECT_EQ(blue->pivot, (Vector2{0, 1}));
    // The rect starts at x = 2, so pixel (2, 0) of the shared texture is the sprite's first column
    // and must be blue.
    EXPECT_EQ(blue->texture->GetPixel(static_cast<int>(blue->rect.x), 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(sheet->GetSprite("Green"), nullptr);  // a real atlas answers only its own names
    auto icons = SpriteAtlas::Load("SpriteAtlas/Icons");
    EXPECT_EQ(icons->spriteCount(), 1);
    ASSERT_TRUE(icons->GetSprite("Coin"));
    EXPECT_FALSE(icons->GetSprite("Coin")->isPlaceholder);
    // This path leads back to the folder just loaded, yet it yields no sprites because it climbs
    // above the root with "..".
    EXPECT_EQ(SpriteAtlas::Load("../render/SpriteAtlas/Icons")->spriteCount(), 0);
    Resources::SetRoot(oldRoot);
    SpriteAtlas::ClearCache();
}

// Index files of the wrong shape give the folder's default (a placeholder atlas) or leave out
// the entries of the wrong shape, with one warning; links never reach outside the root.
TEST_F(RenderObjects, HostileAtlasIndexesGiveTheirDefaultsWithOneWarning) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VARNHOLT_TEST_BINARY_DIR) / "atlas-hostile";
    const fs::path outside = fs::path(VARNHOLT_TEST_BINARY_DIR) / "atlas-outside";
    // Leftovers of an interrupted run would make the copies and symlinks below fail, since their
    // targets would already exist.
    fs::remove_all(root);
    fs::remove_all(outside);
    fs::create_directories(root / "SpriteAtlas");
    fs::create_directories(outside / "Folder");
    const fs::path sheet = fs::path(VARNHOLT_TEST_FIXTURES) / "render" / "SpriteAtlas" / "Sheet.png";
    fs::copy_file(sheet, root / "SpriteAtlas" / "Sheet.png");
    fs::copy_file(sheet, outside / "Secret.png");
    fs::copy_file(sheet, outside / "Folder" / "Secret.png");
    std::ofstream(outside / "Out.json") << R"({"texture": "Sheet.png", "sprites": [{"name": "Red"}]})";
    fs::create_symlink(outside / "Secret.png", root / "SpriteAtlas" / "Linked.png");
    fs::create_symlink(outside / "Out.json", root / "SpriteAtlas" / "Out.json");
    fs::create_symlink(outside / "Folder", root / "SpriteAtlas" / "OutDir");

    // A valid entry placed beside the broken ones: if it survives, a bad entry was dropped alone
    // rather than taking the atlas with it.
    const std::string good = R"({"name": "Blue", "rect": [2, 0, 2, 2]})";
    struct Case {
        const char* what;
        std::string index;
        bool placeholder;
        int sprites;
        int warnings;
    };
    // An unusable texture or unreadable JSON costs the whole atlas and gives a placeholder, while
    // a bad sprite entry is merely skipped. 1e39 fits a double but exceeds a float's maximum of
    // about 3.4e38. The case with the name 7 also holds a bare 3, so two bad entries must still
    // share one warning. Sprites given as an object count as an empty list, with no warning.
    const std::vector<Case> cases = {
        {"a texture name that is a number", R"({"texture": 5, "sprites": [)" + good + "]}", true, 0, 1},
        {"a texture behind a link outside", R"({"texture": "Linked.png", "sprites": [)" + good + "]}", true, 0, 1},
        {"a rect element that is text", R"({"texture": "Sheet.png", "sprites": [{"name": "Red", "rect": [0, "0", 2, 2]}, )" + good + "]}", false, 1, 1},
        {"a rect beyond float range", R"({"texture": "Sheet.png", "sprites": [{"name": "Red", "rect": [0, 0, 1e39, 2]}, )" + good + "]}", false, 1, 1},
        {"a pivot of the wrong length", R"({"texture": "Sheet.png", "sprites": [{"name": "Red", "pivot": [0]}, )" + good + "]}", false, 1, 1},
        {"a name that is a number", R"({"texture": "Sheet.png", "sprites": [{"name": 7}, 3, )" + good + "]}", false, 1, 1},
        {"sprites that are no list", R"({"texture": "Sheet.png", "sprites": {"a": 1}})", false, 0, 0},
        {"deep nesting", R"({"texture": "Sheet.png", "sprites": )" + std::string(100000, '[') + std::string(100000, ']') + "}", true, 0, 1},
        {"not JSON", "{", true, 0, 1},
    };
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same Index.json, so without the ClearCache that follows, Load
        // could return the previous case's atlas.
        std::ofstream(root / "SpriteAtlas" / "Index.json", std::ios::trunc) << c.index;
        SpriteAtlas::ClearCache();
        LogCapture log;
        auto atlas = SpriteAtlas::Load("SpriteAtlas/Index");
        EXPECT_EQ(atlas->isPlaceholder(), c.placeholder);
        EXPECT_EQ(atlas->spriteCount(), c.sprites);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        if (c.sprites == 1) {
            EXPECT_EQ(atlas->GetSprite("Blue")->rect, (Rect{2, 0, 2, 2}));
        }
    }
    // One link is an index file and the other a folder, so both ways of loading an atlas must
    // resolve links before checking the root. This refusal is logged as an error, not a warning.
    for (const char* linked : {"SpriteAtlas/Out", "SpriteAtlas/OutDir"}) {
        SCOPED_TRACE(linked);
        SpriteAtlas::ClearCache();
        LogCapture log;
        auto atlas = SpriteAtlas::Load(linked);
        EXPECT_TRUE(atlas->isPlaceholder());
        EXPECT_EQ(atlas->spriteCount(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused a path outside the resource root"));
    }
    Resources::SetRoot(oldRoot);
    SpriteAtlas::ClearCache();
    fs::remove_all(root);
    fs::remove_all(outside);
}

TEST_F(RenderObjects, ShadersAreFoundOnlyWhenRegistered) {
    EXPECT_EQ(Shader::Find("Test/NotRegistered"), nullptr);
    // A program rewrites the batch's vertices in place, reading its parameters from the material
    // it is given.
    const Shader* tint = Shader::Register("Test/Tint", [](const Material& m, DrawBatch& b) {
        for (Vertex& v : b.vertices) v.color = m.GetColor("_Tint");
    });
    EXPECT_EQ(Shader::Find("Test/Tint"), tint);
    auto material = std::make_shared<Material>(tint);
    material->SetColor("_Tint", {0, 1, 0, 1});
    // Set by id here and read by name below: both forms address the same property.
    material->SetFloat(Shader::PropertyToID("_FlowPhase"), 0.25f);
    // The copy has its own property values, so writing 0.75 to it leaves the source at 0.25.
    Material copy(*material);
    copy.SetFloat("_FlowPhase", 0.75f);
    EXPECT_FLOAT_EQ(material->GetFloat("_FlowPhase"), 0.25f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_FlowPhase"), 0.75f);
    EXPECT_FALSE(copy.HasProperty("_Missing"));

    DrawBatch batch;
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    batch.AddQuad(corners, Color::White());
    // Run directly, with no backend involved. The quad was added in white, so green vertices can
    // come from nowhere but the program.
    tint->program()(*material, batch);
    EXPECT_EQ(batch.vertices[2].color, (Color{0, 1, 0, 1}));
}

TEST_F(RenderObjects, RenderersSortByLayerThenOrderAndGroupsSortAsOne) {
    // The position in this list is the layer's rank, and it is compared before sortingOrder:
    // DefaultTop with order 1000 still draws before UnitBack with -100.
    SortingLayer::SetLayers({"Default", "Unit", "Monster"});
    auto make = [](const std::string& name, const std::string& layer, int order, Transform* parent = nullptr) {
        auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        r->SetSortingLayerName(layer);
        r->sortingOrder = order;
        return r;
    };
    // Created out of drawing order, so creation order alone can't produce the expected list.
    make("MonsterFront", "Monster", 5);
    make("UnitBack", "Unit", -100);
    make("DefaultTop", "Default", 1000);
    GameObject* unit = GameObject::Create("UnitGroup");
    // The group's layer and order stand in for those of its children towards the outside. Both
    // children name the Default layer, yet they draw after UnitMid because the group is in Unit
    // with 50 against 10. Their own orders, -1 and 3, decide just the sequence inside the group.
    auto* group = unit->AddComponent<SortingGroup>();
    group->SetSortingLayerName("Unit");
    group->sortingOrder = 50;
    make("GroupShadow", "Default", -1, unit->transform());
    make("GroupBody", "Default", 3, unit->transform());
    make("UnitMid", "Unit", 10);
    std::vector<std::string> names;
    for (Renderer* r : Renderer::SortedForDrawing()) names.push_back(r->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"DefaultTop", "UnitBack", "UnitMid", "GroupShadow", "GroupBody", "MonsterFront"}));
}

TEST_F(RenderObjects, ParticlesPlayStopAndClearWithChildren) {
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
    {
        World::BuildScope scope;  // fields are set before the systems wake
        GameObject* root = GameObject::Create("Fx");
        parent = root->AddComponent<ParticleSystem>();
        parent->playOnAwake = false;
        parent->rateOverTime = 60;
        child = GameObject::Create("Sparks", root->transform())->AddComponent<ParticleSystem>();
        child->playOnAwake = false;
        child->burstCount = 5;
        child->rateOverTime = 0;
    }
    // A frame passes after the scope closes, which would start the systems if playOnAwake were
    // still set.
    World::StepFrames(1);
    EXPECT_TRUE(parent->isStopped());
    // Play reaches the child systems too, and the child's burst of five appears at once, before
    // any frame is stepped.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 5);
    World::StepFrames(30);
    // A loose lower bound, so the test doesn't depend on the exact number emitted in 30 frames.
    EXPECT_GT(parent->particleCount(), 20);
    // Passing false confines the stop to this system; the child keeps emitting.
    parent->Stop(false);
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(child->isEmitting());
    const int before = parent->particleCount();
    World::StepFrames(1);
    // Not an equality, because particles may also reach the end of their lifetime during this
    // frame.
    EXPECT_LE(parent->particleCount(), before);  // no new ones
    // Unlike the Stop above, this call takes the child's particles with it.
    parent->Clear();
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    // Particles die after their lifetime once emission stops.
    child->Emit(3);
    child->Stop();
    // Stop ends emission but lets living particles finish. Waiting one full lifetime plus a 0.1
    // second margin outlasts those just emitted.
    World::StepSeconds(child->startLifetime + 0.1);
    EXPECT_TRUE(child->isStopped());
}

TEST(GradientTest, EvaluatesBetweenKeys) {
    Gradient g;
    // Colour keys come first, then alpha keys, each as a value followed by its time. Halfway from
    // red to blue gives r = 1 + (0 - 1) * 0.5 = 0.5, and alpha falls from 1 to 0.5 in the same
    // way.
    g.SetKeys({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(g.Evaluate(-1.0f), (Color{1, 0, 0, 1}));
    // Times outside the keys take the nearest end key. Alpha comes from the alpha keys: it is 0
    // here although the blue colour key carries 1.
    EXPECT_EQ(g.Evaluate(2.0f), (Color{0, 0, 1, 0}));
}

}  // namespace

namespace {

TEST_F(RenderObjects, TheMainCameraIsTheTaggedOneElseTheFirstLiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = GameObject::Create("First")->AddComponent<Camera>();
    Camera* second = GameObject::Create("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    // The tag is changed on a live object and counts at the next lookup, with no further
    // registration.
    second->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);  // a switched-off camera is never the main one
    EXPECT_EQ(Camera::main(), first);
    second->SetEnabled(true);
    // Deactivating the object rules its camera out just as disabling the component does.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->SetActive(true);
    Destroy(second->gameObject());  // gone at once for the lookup, before the frame ends
    EXPECT_EQ(Camera::main(), first);
    // Stepping a frame lets the pending destruction finish, and the answer must be the same before
    // and after.
    World::StepFrames(1);
    EXPECT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    World::StepFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
