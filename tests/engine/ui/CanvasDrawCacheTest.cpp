/*
 * Checks that a canvas drawn from kept draw lists looks the same as one rebuilt in full, and that
 * only changed graphics build their meshes again. RecordingBackend stores a frame as a list of
 * calls, the fixture's Render takes such a frame with keeping on or off, and Difference compares
 * two of them. One test applies random changes and compares both ways of drawing frame by frame;
 * the other counts PopulateMesh calls. World::Step runs between a change and the drawing that
 * checks it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using namespace engine;

// Keeps every draw call and clip change of a frame.
class RecordingBackend : public RenderBackend {
public:
    // The geometry is copied, so a call stays valid after the batch is reused or gone. The texture
    // is a bare address that serves for comparison only and keeps nothing alive.
    struct Call {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        const Texture* texture = nullptr;
        std::optional<Rect> clip;
    };
    int width() const override { return 1080; }
    int height() const override { return 1920; }
    void BeginFrame(Color) override { calls.clear(); }
    // Each call is stamped with the clip in force when it arrives, so Difference notices a clip
    // change that leaves the geometry alone.
    void Draw(const DrawBatch& b) override { calls.push_back({b.vertices, b.indices, b.texture.get(), clip}); }
    void SetClip(const Rect* r) override { clip = r ? std::optional<Rect>(*r) : std::nullopt; }
    void EndFrame() override {}
    std::vector<Call> calls;
    std::optional<Rect> clip;
};

bool SameVertex(const Vertex& a, const Vertex& b) { return a.position == b.position && a.color == b.color && a.uv == b.uv; }

// The first difference between two frames, or "" when they are the same.
std::string Difference(const std::vector<RecordingBackend::Call>& a, const std::vector<RecordingBackend::Call>& b) {
    // Unequal counts return first, which keeps b[i] in range in the loop below; the vertex count
    // is checked before the vertices for the same reason.
    if (a.size() != b.size()) return "draw calls " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const auto &x = a[i], &y = b[i];
        if (x.texture != y.texture) return "texture of call " + std::to_string(i);
        if (x.clip != y.clip) return "clip of call " + std::to_string(i);
        if (x.indices != y.indices) return "indices of call " + std::to_string(i);
        if (x.vertices.size() != y.vertices.size()) return "vertex count of call " + std::to_string(i);
        for (size_t k = 0; k < x.vertices.size(); ++k)
            if (!SameVertex(x.vertices[k], y.vertices[k])) return "vertex " + std::to_string(k) + " of call " + std::to_string(i);
    }
    return "";
}

// A graphic that counts its mesh builds.
class CountingGraphic : public Graphic {
public:
    // The count goes up only when a mesh is asked for, so a kept mesh leaves it alone. The base
    // class still fills the mesh, and the graphic draws as usual.
    void PopulateMesh(DrawBatch& mesh, const UiMeshContext& ctx) override {
        ++builds;
        Graphic::PopulateMesh(mesh, ctx);
    }
    int builds = 0;
};

class CanvasDrawCacheTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The backend in use is remembered for TearDown. With none installed, what the recorder
        // gets comes from Render alone.
        previous_ = Graphics::backend();
        Graphics::SetBackend(nullptr);
    }
    void TearDown() override {
        // Keeping and screen size are static and outlive the fixture: a screen left 900 wide by a
        // random change would carry over to whatever runs next in the process.
        Canvas::SetKeepDrawLists(true);
        Screen::SetSize(1080, 1920);
        Graphics::SetBackend(previous_);
        UiTest::TearDown();
    }
    // Sets keeping for one frame only and turns it on again, so the steps that follow run with
    // keeping on. The calls are returned as a copy, because the next BeginFrame clears the
    // recorder's own list and the tests hold two frames at once.
    std::vector<RecordingBackend::Call> Render(bool keep) {
        Canvas::SetKeepDrawLists(keep);
        Graphics::RenderTo(recorder);
        Canvas::SetKeepDrawLists(true);
        return recorder.calls;
    }
    RecordingBackend recorder;

private:
    RenderBackend* previous_ = nullptr;
};

// Random changes of everything a canvas draws from, frame after frame: the kept draw lists give
// the same draw calls as a frame built from scratch, both right after the change and on the
// idle frame after it.
TEST_F(CanvasDrawCacheTest, KeptDrawingMatchesAFullRebuildUnderRandomChanges) {
    auto texture = Texture::Create(64, 32, Color::White(), "atlas");
    auto sprite = Sprite::Create(texture, {0, 0, 32, 32});
    auto sliced = Sprite::Create(texture, {32, 0, 32, 32});
    sliced->border = {8, 8, 8, 8};

    std::vector<Ref<GameObject>> nodes;
    std::vector<Ref<Graphic>> graphics;
    auto addImage = [&](Transform* parent, Vector2 pos) {
        Image* img = Box("Img" + std::to_string(graphics.size()), parent, {120, 80}, pos);
        // The number of graphics so far picks the mix: 0 gives the bordered sprite drawn Sliced, 1
        // the plain sprite drawn Simple, 2 the bordered one drawn Simple and 3 the plain one drawn
        // Sliced. With 2 and 3 as divisors all four pairs come up.
        img->SetSprite(graphics.size() % 2 ? sprite : sliced);
        img->type = graphics.size() % 3 == 0 ? Image::Type::Sliced : Image::Type::Simple;
        nodes.emplace_back(img->gameObject());
        graphics.emplace_back(img);
        return img;
    };
    RectTransform* panel = UiFactory::CreateRect("Panel", canvas->transform(), {900, 1400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* viewport = UiFactory::CreateRect("Viewport", panel, {500, 300}, {0, 300});
    auto* rectMask = viewport->gameObject()->AddComponent<RectMask2D>();
    Image* maskImage = Box("MaskImage", panel, {400, 400}, {0, -300});
    auto* mask = maskImage->gameObject()->AddComponent<Mask>();
    GameObject* nestedGo = RectTransform::CreateObject("Nested", panel);
    auto* nested = nestedGo->AddComponent<Canvas>();
    auto* nestedGroup = nestedGo->AddComponent<CanvasGroup>();
    // Four parents with three images each put twelve images under a plain rect, a RectMask2D, a
    // Mask and a nested canvas. Within a parent they start at x -200, -50 and 100 and y 0, 40 and
    // 80.
    for (Transform* parent : std::vector<Transform*>{panel, viewport, maskImage->transform(), nestedGo->transform()}) {
        nodes.emplace_back(parent->gameObject());
        for (int i = 0; i < 3; ++i) addImage(parent, {-200.0f + 150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i)});
    }
    graphics.emplace_back(maskImage);
    Text* label = UiFactory::CreateText("Label", panel, "Kept 123", 40, {400, 80}, {0, 600});
    graphics.emplace_back(label);
    nodes.emplace_back(label->gameObject());
    auto* raw = RectTransform::CreateObject("Raw", viewport)->AddComponent<RawImage>();
    raw->texture = texture;
    graphics.emplace_back(raw);
    nodes.emplace_back(raw->gameObject());

    // A second root canvas in front of a camera.
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    Canvas* cameraCanvas = UiFactory::CreateCanvas("CameraCanvas", 1);
    cameraCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    cameraCanvas->worldCamera = camera;
    nodes.emplace_back(cameraCanvas->gameObject());
    for (int i = 0; i < 3; ++i) addImage(cameraCanvas->transform(), {-300.0f + 250.0f * static_cast<float>(i), -500});

    // A fixed seed repeats the same run with a given standard library, so a failure can be found
    // again by its frame number.
    std::mt19937 rng(37);
    // A pick may land on an entry whose object was destroyed, for which get() gives null; it tries
    // up to eight times and then returns null, so the changes that use it test the result. The
    // written return type is needed because returning both p and nullptr cannot be deduced.
    auto pick = [&](auto& list) -> decltype(list[0].get()) {
        for (int tries = 0; tries < 8; ++tries)
            if (auto* p = list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)].get()) return p;
        return nullptr;
    };
    auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng); };
    auto rectOf = [](GameObject* go) { return static_cast<RectTransform*>(go->transform()); };
    const std::vector<std::function<void()>> changes = {
        [&] { if (auto* g = pick(graphics)) g->color = {unit(), unit(), unit(), 0.5f + 0.5f * unit()}; },
        [&] { if (auto* g = pick(graphics)) g->SetTint({unit(), 1, 1, 1}); },
        [&] { if (auto* g = pick(graphics)) g->SetEnabled(!g->enabled()); },
        [&] { if (auto* g = pick(graphics)) g->maskable = !g->maskable; },
        [&] { if (auto* g = pick(graphics)) g->SetVerticesDirty(); },
        [&] { if (auto* go = pick(nodes)) go->SetActive(!go->activeSelf()); },
        [&] { if (auto* go = pick(nodes)) rectOf(go)->SetAnchoredPosition({unit() * 600 - 300, unit() * 600 - 300}); },
        [&] { if (auto* go = pick(nodes)) rectOf(go)->SetSizeDelta({50 + unit() * 300, 50 + unit() * 300}); },
        [&] { if (auto* go = pick(nodes)) rectOf(go)->SetPivot({unit(), unit()}); },
        [&] { if (auto* go = pick(nodes)) go->transform()->SetLocalScale({0.5f + unit(), 0.5f + unit(), 1}); },
        [&] { if (auto* go = pick(nodes)) go->transform()->SetLocalEulerAngles({0, 0, unit() * 40 - 20}); },
        [&] { if (auto* go = pick(nodes)) go->transform()->SetSiblingIndex(static_cast<int>(unit() * 4)); },
        [&] {
            GameObject* go = pick(nodes);
            GameObject* to = pick(nodes);
            // What the changes hold by pointer stays where nothing destroys it.
            const std::vector<GameObject*> fixed = {nestedGo, viewport->gameObject(), panel->gameObject(), maskImage->gameObject(),
                                                    label->gameObject(), raw->gameObject(), cameraCanvas->gameObject()};
            if (go && to && std::find(fixed.begin(), fixed.end(), go) == fixed.end())
                go->transform()->SetParent(to->transform(), unit() < 0.5f);
        },
        [&] { panel->SetLocalPosition({unit() * 100, unit() * 100, 0}); },
        [&] { group->alpha = unit() < 0.2f ? 0.0f : unit(); },
        [&] { nestedGroup->ignoreParentGroups = !nestedGroup->ignoreParentGroups; },
        [&] { group->SetEnabled(!group->enabled()); },
        [&] { rectMask->SetEnabled(!rectMask->enabled()); },
        [&] { mask->showMaskGraphic = !mask->showMaskGraphic; },
        [&] { viewport->SetSizeDelta({300 + unit() * 400, 200 + unit() * 300}); },
        [&] { nested->overrideSorting = !nested->overrideSorting; },
        [&] { nested->sortingOrder = static_cast<int>(unit() * 3) - 1; },
        [&] { nested->SetEnabled(!nested->enabled()); },
        [&] { label->SetText("Kept " + std::to_string(static_cast<int>(unit() * 1000))); },
        [&] { label->SetFontSize(20 + static_cast<int>(unit() * 30)); },
        [&] { label->alignment = unit() < 0.5f ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft; },
        [&] { raw->uvRect = {unit() * 0.5f, 0, 0.5f, 1}; },
        [&] {
            // dynamic_cast passes null through, so this one test covers a failed pick as well as a
            // graphic that is not an Image, such as the label.
            if (auto* img = dynamic_cast<Image*>(pick(graphics))) {
                img->type = Image::Type::Filled;
                img->fillMethod = unit() < 0.5f ? Image::FillMethod::Horizontal : Image::FillMethod::Radial360;
                img->SetFillAmount(unit());
            }
        },
        [&] { if (auto* img = dynamic_cast<Image*>(pick(graphics))) img->SetSprite(unit() < 0.3f ? nullptr : unit() < 0.5f ? sprite : sliced); },
        [&] { if (auto* img = dynamic_cast<Image*>(pick(graphics))) img->preserveAspect = !img->preserveAspect; },
        [&] { sliced->border = {unit() * 12, 8, 8, unit() * 12}; },
        [&] { if (auto* go = pick(nodes)) addImage(go->transform(), {unit() * 200, unit() * 200}); },
        [&] {
            // mask, label and raw are used by other changes through plain pointers for the whole
            // run, so these three graphics must survive; any other one may go, along with its
            // object and the children under it.
            if (auto* g = pick(graphics); g && g != maskImage && g != label && g != raw) Destroy(g->gameObject());
        },
        [&] { if (auto* g = pick(graphics); g && g != maskImage && g != label && g != raw) Destroy(g); },
        [&] { canvas->GetComponent<CanvasScaler>()->scaleFactor = unit() < 0.5f ? 1.0f : 0.75f; },
        [&] { camera->transform()->SetPosition({unit() * 2 - 1, unit() * 2 - 1, -10}); },
        [&] { camera->orthographicSize = 4 + unit() * 2; },
        [&] { cameraCanvas->planeDistance = 50 + unit() * 100; },
        [&] { Screen::SetSize(unit() < 0.5f ? 1080 : 900, 1920); },
    };

    // Two blank frames would also compare equal, so this counts frames that draw something and
    // differ from the one before. At the end more than 100 of the 400 must have done so.
    int changedFrames = 0;
    std::vector<RecordingBackend::Call> last;
    for (int frame = 0; frame < 400; ++frame) {
        const int count = 1 + static_cast<int>(unit() * 3);
        for (int i = 0; i < count; ++i) changes[std::uniform_int_distribution<size_t>(0, changes.size() - 1)(rng)]();
        World::Step(1.0 / 60.0);
        // The kept frame is drawn first, while its lists still hold what earlier frames left, so
        // anything stale shows up against the full one. The third drawing follows with no step or
        // change between, and also covers going back to kept lists after a frame drawn with
        // keeping off.
        const auto kept = Render(true);
        const auto full = Render(false);
        ASSERT_EQ(Difference(kept, full), "") << "after the changes of frame " << frame;
        ASSERT_EQ(Difference(Render(true), full), "") << "idle frame after frame " << frame;
        if (!kept.empty() && !Difference(kept, last).empty()) ++changedFrames;
        last = kept;
    }
    EXPECT_GT(changedFrames, 100);  // the changes showed on screen
}

// An unchanged frame builds no mesh; a change of one graphic builds that graphic's alone; a
// move rebuilds the draw list but keeps the meshes.
TEST_F(CanvasDrawCacheTest, OnlyWhatChangedIsBuiltAgain) {
    std::vector<CountingGraphic*> items;
    for (int i = 0; i < 4; ++i) {
        GameObject* go = RectTransform::CreateObject("G" + std::to_string(i), canvas->transform());
        items.push_back(go->AddComponent<CountingGraphic>());
    }
    World::Step(1.0 / 60.0);
    Render(true);
    auto builds = [&] {
        std::vector<int> out;
        for (auto* g : items) out.push_back(g->builds);
        return out;
    };
    const std::vector<int> first = builds();
    EXPECT_EQ(first, (std::vector<int>{1, 1, 1, 1}));
    World::Step(1.0 / 60.0);
    Render(true);
    EXPECT_EQ(builds(), first);

    // A colour written straight to the field must be noticed as well, and costs item 2 its second
    // build; the others stay at 1.
    items[2]->color = Color{1, 0, 0, 1};
    World::Step(1.0 / 60.0);
    Render(true);
    EXPECT_EQ(builds(), (std::vector<int>{1, 1, 2, 1}));

    // Neither a new position nor a tint may cost a mesh build, so the counts stay as they were
    // although two of the items now draw differently.
    static_cast<RectTransform*>(items[1]->transform())->SetAnchoredPosition({30, 40});
    items[3]->SetTint({0.5f, 0.5f, 0.5f, 1});
    World::Step(1.0 / 60.0);
    const auto moved = Render(true);
    EXPECT_EQ(builds(), (std::vector<int>{1, 1, 2, 1}));
    // Unchanged counts alone would also fit a move that was missed, so the picture is compared
    // with a full one. That drawing comes after the counts are read, since builds it causes would
    // spoil them.
    EXPECT_EQ(Difference(moved, Render(false)), "");
}

}  // namespace
