#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;

namespace {

bool Near(Color a, Color b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// A 540 × 960 screen with a scaled canvas (reference 1080 × 1920, so one canvas unit = half a pixel).
class RenderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        driver = std::make_unique<TestDriver>(540, 960);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = kBackground;
        canvas = UiFactory::CreateCanvas("Canvas");
    }
    void TearDown() override {
        driver.reset();
        WorldTest::TearDown();
    }
    // Renders a frame and returns the backend holding it.
    SoftwareRenderBackend& Frame() {
        driver->StepFrames(1);
        Graphics::RenderTo(backend);
        return backend;
    }
    // Count of pixels in a screen box (top-left origin) that differ from the background.
    int InkIn(int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Near(backend.GetPixel(x, y), kBackground, 0.1f)) ++ink;
        return ink;
    }

    static constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};
    std::unique_ptr<TestDriver> driver;
    Canvas* canvas = nullptr;
    SoftwareRenderBackend backend{540, 960};
};

TEST_F(RenderTest, FixedSceneHasItsColoursAtKnownPoints) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    UiFactory::CreateImage("Red", canvas->transform(), red, {400, 400}, {-200, 0});
    UiFactory::CreateImage("Green", canvas->transform(), green, {400, 400}, {200, 0});
    // Overlaps both, drawn last, half transparent through its group.
    Image* blue_ = UiFactory::CreateImage("Blue", canvas->transform(), blue, {200, 200}, {0, 600});
    blue_->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // A stretched child under a rect mask is cut to the mask.
    RectTransform* viewport = UiFactory::CreateRect("Viewport", canvas->transform(), {200, 200}, {0, -600});
    viewport->gameObject()->AddComponent<RectMask2D>();
    UiFactory::CreateImage("Wide", viewport, Color::White(), {1000, 100});
    Frame();
    // Canvas (0,0) is the screen centre (270, 480); canvas units are half pixels; y runs down in images.
    EXPECT_TRUE(Near(backend.GetPixel(270 - 100, 480), red));
    EXPECT_TRUE(Near(backend.GetPixel(270 + 100, 480), green));
    EXPECT_TRUE(Near(backend.GetPixel(270, 480 - 300), Color(0, 0, 0.5f, 1)));
    EXPECT_TRUE(Near(backend.GetPixel(270, 480 + 300), Color::White()));
    EXPECT_TRUE(Near(backend.GetPixel(270 + 100, 480 + 300), kBackground));  // clipped by the mask
    EXPECT_TRUE(Near(backend.GetPixel(5, 5), kBackground));
}

TEST_F(RenderTest, FilledImagesShowTheirFillAmount) {
    struct Case {
        const char* label;
        Image::FillMethod method;
        int origin;
        float amount;
        std::vector<std::pair<Vector2, bool>> probes;  // offsets from the centre (screen px, y up), filled?
    };
    // A 400 × 400 unit (200 × 200 px) image at the centre; probes 50 px into each quadrant.
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, 0.5f, {{{-50, 0}, true}, {{50, 0}, false}}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, 0.25f, {{{75, 0}, true}, {{25, 0}, false}}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, 0.5f, {{{0, 50}, true}, {{0, -50}, false}}},
        {"radial from the top, clockwise", Image::FillMethod::Radial360, 2, 0.25f,
         {{{50, 50}, true}, {{-50, 50}, false}, {{50, -50}, false}}},
        {"radial90 from the bottom left", Image::FillMethod::Radial90, 0, 0.5f, {{{-20, 80}, true}, {{80, -80}, false}}},
        {"empty", Image::FillMethod::Radial360, 0, 0.0f, {{{50, 50}, false}, {{-50, -50}, false}}},
    };
    for (const Case& c : cases) {
        World::Reset();
        SetUp();
        Image* img = UiFactory::CreateImage("Fill", canvas->transform(), {1, 1, 1, 1}, {400, 400});
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        Frame();
        for (const auto& [offset, filled] : c.probes) {
            const Color px = backend.GetPixel(270 + static_cast<int>(offset.x), 480 - static_cast<int>(offset.y));
            EXPECT_EQ(Near(px, Color::White()), filled) << c.label << " at " << offset.x << ", " << offset.y;
        }
    }
}

TEST_F(RenderTest, KoreanAndLatinTextDrawGlyphs) {
    struct Case {
        const char* text;
        std::shared_ptr<Font> font;
    };
    const Case cases[] = {{"바른홀트 영웅", Font::ForLanguage("ko")}, {"Varnholt", Font::ForLanguage("en")},
                          {"ヴァルンホルト", Font::ForLanguage("ja")}, {"灵魂", Font::ForLanguage("zh-cn")}};
    for (const Case& c : cases) {
        World::Reset();
        SetUp();
        ASSERT_TRUE(c.font->available()) << c.text;
        Text* t = UiFactory::CreateText("Label", canvas->transform(), c.text, 80, {1000, 200});
        t->SetFont(c.font);
        t->color = Color::White();
        Frame();
        // The label spans x 20..520, y 430..530 on screen.
        EXPECT_GT(InkIn(20, 430, 520, 530), 300) << c.text;
        EXPECT_EQ(InkIn(0, 0, 540, 300), 0) << c.text;
    }
}

TEST_F(RenderTest, TextWrapsAtTheRectangleWidthAndAligns) {
    Text* t = UiFactory::CreateText("Label", canvas->transform(), "one two three four five six", 100, {400, 800});
    t->alignment = TextAnchor::UpperLeft;
    Frame();
    EXPECT_GE(t->lastLineCount(), 3);
    t->SetText("<b>one</b> <color=#FF0000>two</color> <size=20>3 < 4</size>");
    EXPECT_EQ(t->DisplayText(), "one two 3 < 4");
    t->SetText("one two three four five six");
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Frame();
    EXPECT_EQ(t->lastLineCount(), 1);
    // Upper-left aligned: ink starts at the rectangle's top-left corner (x 170, y 280 on screen).
    EXPECT_GT(InkIn(170, 280, 200, 330), 0);
    EXPECT_EQ(InkIn(0, 280, 165, 330), 0);
}

TEST_F(RenderTest, MissingArtDrawsAPlaceholder) {
    LogCapture log;
    auto sprite = Sprite::Load("Sprites/DoesNotExist/Hero_Knight");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isPlaceholder);
    const std::pair<const char*, const char*> labels[] = {
        {"Hero_Knight", "HK"}, {"Soul_07", "S7"}, {"Soul_17", "S17"}, {"Soul_00", "S0"},
        {"Mon_17_Summon", "M17S"}, {"Hero_01_Buff", "H1B"}, {"Item_123456", "I"}, {"__", "?"}};
    for (const auto& [name, label] : labels) EXPECT_EQ(PlaceholderArt::Label(name), label) << name;
    auto atlas = SpriteAtlas::Load("SpriteAtlas/NoSuchAtlas");
    EXPECT_TRUE(atlas->isPlaceholder());
    auto fromAtlas = atlas->GetSprite("Soul_Fire_01");
    ASSERT_TRUE(fromAtlas);
    EXPECT_EQ(fromAtlas, atlas->GetSprite("Soul_Fire_01"));
    Image* img = UiFactory::CreateImage("Icon", canvas->transform(), Color::White(), {400, 400});
    img->SetSprite(fromAtlas);
    Frame();
    EXPECT_GT(InkIn(170, 380, 370, 580), 20000);
    // Two names give different art.
    EXPECT_NE(PlaceholderArt::ColorFor("Soul_Fire_01"), PlaceholderArt::ColorFor("Soul_Ice_01"));
}

// A missing atlas is looked for again in a later frame once its folder changed: the same stand-in
// until it arrives, then the real one, kept from then on.
TEST_F(RenderTest, AMissingAtlasIsLookedForAgainUntilItArrives) {
    const std::filesystem::path root = std::filesystem::path(VARNHOLT_TEST_BINARY_DIR) / "atlas_retry_root";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    SpriteAtlas::ClearCache();

    const auto missing = SpriteAtlas::Load("SpriteAtlas/Late");
    ASSERT_TRUE(missing->isPlaceholder());
    const auto standIn = missing->GetSprite("Icon_01");
    ASSERT_TRUE(standIn && standIn->isPlaceholder);
    EXPECT_EQ(SpriteAtlas::Load("SpriteAtlas/Late"), missing);  // still missing: the same stand-in
    EXPECT_EQ(SpriteAtlas::Load("SpriteAtlas/Late")->GetSprite("Icon_01"), standIn);

    std::filesystem::create_directories(root / "SpriteAtlas" / "Late");
    Frame();
    ASSERT_TRUE(backend.SavePng((root / "SpriteAtlas" / "Late" / "Icon_01.png").string()));
    const auto arrived = SpriteAtlas::Load("SpriteAtlas/Late");
    EXPECT_FALSE(arrived->isPlaceholder());
    const auto real = arrived->GetSprite("Icon_01");
    ASSERT_TRUE(real);
    EXPECT_FALSE(real->isPlaceholder);
    EXPECT_EQ(SpriteAtlas::Load("SpriteAtlas/Late"), arrived);

    SpriteAtlas::ClearCache();
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

// What tells a missing atlas to be looked for again is its folder's change stamp, checked once a
// frame: an atlas slipped in under an unchanged old stamp stays unseen until the folder changes,
// while a stamp too young to show a change made in the same clock tick is not trusted.
TEST_F(RenderTest, AMissingAtlasIsLookedForAgainWhenItsFolderChanges) {
    const std::filesystem::path root = std::filesystem::path(VARNHOLT_TEST_BINARY_DIR) / "atlas_stamp_root";
    std::filesystem::remove_all(root);
    const std::filesystem::path folder = root / "SpriteAtlas";
    std::filesystem::create_directories(folder);
    const std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    SpriteAtlas::ClearCache();
    using Clock = std::filesystem::file_time_type::clock;
    struct Case {
        const char* name;
        std::chrono::seconds age;  // of the folder's stamp when the atlas is first missed
        bool seenUnderSameStamp;
    };
    const Case cases[] = {{"Old", std::chrono::hours(1), false}, {"Young", std::chrono::seconds(0), true}};
    for (const Case& c : cases) {
        const std::string path = std::string("SpriteAtlas/") + c.name;
        const auto stamp = Clock::now() - c.age;
        std::filesystem::last_write_time(folder, stamp);
        const auto standIn = SpriteAtlas::Load(path);
        ASSERT_TRUE(standIn->isPlaceholder()) << c.name;
        // The atlas arrives, and the folder is given back the stamp it had (as a change within the
        // same clock tick would leave it).
        std::filesystem::create_directories(folder / c.name);
        ASSERT_TRUE(backend.SavePng((folder / c.name / "Icon_01.png").string()));
        std::filesystem::last_write_time(folder, stamp);
        EXPECT_EQ(SpriteAtlas::Load(path), standIn) << c.name;  // checked this frame already
        Frame();
        EXPECT_EQ(!SpriteAtlas::Load(path)->isPlaceholder(), c.seenUnderSameStamp) << c.name;
        // Any later change to the folder shows it, from the next frame on.
        std::filesystem::last_write_time(folder, Clock::now());
        Frame();
        const auto arrived = SpriteAtlas::Load(path);
        EXPECT_FALSE(arrived->isPlaceholder()) << c.name;
        EXPECT_EQ(SpriteAtlas::Load(path), arrived) << c.name;
        ASSERT_TRUE(arrived->GetSprite("Icon_01")) << c.name;
        EXPECT_FALSE(arrived->GetSprite("Icon_01")->isPlaceholder) << c.name;
    }
    SpriteAtlas::ClearCache();
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

// An atlas whose own file would not load (an unreadable index, a texture that is not a picture)
// is looked for again once that file is rewritten in place, though its folder keeps its stamp;
// while nothing changes, a frame's load looks for nothing.
TEST_F(RenderTest, AMissingAtlasIsLookedForAgainWhenOneOfItsOwnFilesIsRewrittenInPlace) {
    const std::filesystem::path root = std::filesystem::path(VARNHOLT_TEST_BINARY_DIR) / "atlas_own_files_root";
    std::filesystem::remove_all(root);
    const std::filesystem::path folder = root / "SpriteAtlas";
    std::filesystem::create_directories(folder);
    const std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    SpriteAtlas::ClearCache();
    std::string picture;
    {
        std::ifstream in(std::filesystem::path(VARNHOLT_TEST_FIXTURES) / "render" / "SpriteAtlas" / "Sheet.png", std::ios::binary);
        picture.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(picture.empty());
    const auto rewriteInPlace = [](const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    using Clock = std::filesystem::file_time_type::clock;
    const auto old = Clock::now() - std::chrono::hours(1);
    struct Case {
        const char* name;
        std::string brokenIndex, brokenTexture;  // as first found
        bool fixIndex;                           // else the texture is fixed
    };
    const auto indexFor = [](const std::string& name) {
        return std::string(R"({"texture": ")") + name + R"(.png", "sprites": [{"name": "Icon_01"}]})";
    };
    const Case cases[] = {{"BadIndex", "{\"texture\": ", picture, true}, {"BadTexture", indexFor("BadTexture"), "not a picture", false}};
    for (const Case& c : cases) {
        const std::string path = std::string("SpriteAtlas/") + c.name;
        const std::filesystem::path index = folder / (std::string(c.name) + ".json");
        const std::filesystem::path texture = folder / (std::string(c.name) + ".png");
        std::ofstream(index, std::ios::binary) << c.brokenIndex;
        std::ofstream(texture, std::ios::binary) << c.brokenTexture;
        for (const auto& f : {index, texture, folder}) std::filesystem::last_write_time(f, old);
        const auto standIn = SpriteAtlas::Load(path);
        ASSERT_TRUE(standIn->isPlaceholder()) << c.name;
        Frame();
        const uint64_t epoch = SpriteAtlas::LoadEpoch();
        EXPECT_EQ(SpriteAtlas::Load(path), standIn) << c.name;  // nothing changed: not looked for
        EXPECT_EQ(SpriteAtlas::LoadEpoch(), epoch) << c.name;

        if (c.fixIndex) rewriteInPlace(index, indexFor(c.name));
        else rewriteInPlace(texture, picture);
        std::filesystem::last_write_time(folder, old);  // an entry rewritten in place leaves its folder as it was
        EXPECT_EQ(SpriteAtlas::Load(path), standIn) << c.name;  // checked this frame already
        Frame();
        const auto fixed = SpriteAtlas::Load(path);
        EXPECT_FALSE(fixed->isPlaceholder()) << c.name;
        ASSERT_TRUE(fixed->GetSprite("Icon_01")) << c.name;
        EXPECT_FALSE(fixed->GetSprite("Icon_01")->isPlaceholder) << c.name;
        EXPECT_EQ(SpriteAtlas::Load(path), fixed) << c.name;
    }
    SpriteAtlas::ClearCache();
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

TEST_F(RenderTest, ASortingLayerDrawnOverTheInterfaceGoesBetweenTheCanvasesItIsPlacedBetween) {
    const Color yellow{1, 1, 0, 1}, cyan{0, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1}, magenta{1, 0, 1, 1};
    UiFactory::CreateImage("Panel", canvas->transform(), grey, {1080, 1920});
    Canvas* front = UiFactory::CreateCanvas("Front", 30);
    // Covers the left sprite's upper half only (canvas units are half pixels).
    UiFactory::CreateImage("Badge", front->transform(), magenta, {200, 100}, {-192, 50});
    auto tex = Texture::Create(100, 100, Color::White());
    auto place = [&](const char* name, float x, Color tint, const char* layer) {
        auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(tex, {0, 0, 100, 100});
        sr->color = tint;
        sr->SetSortingLayerName(layer);
        sr->transform()->SetPosition({x, 0, 0});
    };
    place("Over", -1.0f, yellow, "TestOverInterface");
    place("Under", 1.0f, cyan, "Default");
    struct Case {
        bool over;
        int above;
        Color upperHalf, lowerHalf;
    };
    const Case cases[] = {
        {true, 10, magenta, yellow},                          // over the panel, under the front canvas
        {true, Graphics::kAboveEveryCanvas, yellow, yellow},  // over both
        {false, 0, magenta, grey},                            // with the world, under both
    };
    for (const Case& c : cases) {
        Graphics::SetSortingLayerDrawnOverInterface("TestOverInterface", c.over, c.above);
        Frame();
        EXPECT_TRUE(Near(backend.GetPixel(270 - 96, 480 - 20), c.upperHalf)) << c.above;
        EXPECT_TRUE(Near(backend.GetPixel(270 - 96, 480 + 20), c.lowerHalf)) << c.above;
        EXPECT_TRUE(Near(backend.GetPixel(270 + 96, 480), grey)) << c.above;  // other layers stay under the panel
    }
}

TEST_F(RenderTest, SpriteRendererDrawsInWorldUnitsThroughTheMainCamera) {
    auto tex = Texture::Create(100, 100, {1, 1, 0, 1});
    GameObject* go = GameObject::Create("Sun");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, {0, 0, 100, 100});
    go->transform()->SetPosition({2, 0, 0});
    Frame();
    // Orthographic size 5 on 960 px: 96 px per unit; the sprite is 1 unit wide at x = 2.
    const int cx = 270 + 2 * 96;
    EXPECT_TRUE(Near(backend.GetPixel(cx, 480), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(backend.GetPixel(cx + 60, 480), kBackground));
    const Vector3 screen = Camera::main()->WorldToScreenPoint({2, 0, 0});
    EXPECT_FLOAT_EQ(screen.x, static_cast<float>(cx));
    EXPECT_FLOAT_EQ(Camera::main()->ScreenToWorldPoint(screen).x, 2.0f);
}

TEST_F(RenderTest, WorldSpaceCanvasesFollowTheCamera) {
    // A 100 × 20 bar scaled by 0.01 (1 × 0.2 world units) above a unit at x = 2.
    GameObject* go = RectTransform::CreateObject("HpCanvas");
    auto* world = go->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta({100, 20});
    rt->SetLocalScale({0.01f, 0.01f, 1});
    rt->SetPosition({2, 1, 0});
    UiFactory::CreateImage("Fill", go->transform(), {0, 1, 0, 1}, {100, 20});
    Frame();
    const int cx = 270 + 2 * 96, cy = 480 - 96;  // 96 px per world unit
    EXPECT_TRUE(Near(backend.GetPixel(cx + 40, cy), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(backend.GetPixel(cx + 55, cy), kBackground));
    EXPECT_TRUE(Near(backend.GetPixel(cx, cy + 15), kBackground));
    // The camera moving moves the bar on screen.
    Camera::main()->transform()->SetPosition({1, 0, -10});
    Frame();
    EXPECT_TRUE(Near(backend.GetPixel(cx - 96 + 40, cy), {0, 1, 0, 1}));
}

TEST_F(RenderTest, LineRendererDrawsItsWidthAndGradient) {
    auto* line = GameObject::Create("Rail")->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
    line->startWidth = line->endWidth = 0.5f;  // 48 px
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    Frame();
    EXPECT_TRUE(Near(backend.GetPixel(270 - 190, 480), {1, 0, 0, 1}, 0.06f));
    EXPECT_TRUE(Near(backend.GetPixel(270 + 190, 480), {0, 0, 1, 1}, 0.06f));
    EXPECT_TRUE(Near(backend.GetPixel(270, 480), {0.5f, 0, 0.5f, 1}, 0.06f));
    EXPECT_TRUE(Near(backend.GetPixel(270, 480 - 20), {0.5f, 0, 0.5f, 1}, 0.06f));
    EXPECT_TRUE(Near(backend.GetPixel(270, 480 - 30), kBackground));
}

// Cap vertices round both ends with a half-disc of half the width; corner vertices round each
// inner point; without them the strip ends and turns square.
TEST_F(RenderTest, LineRendererRoundsItsEndsAndCornersWithTheirVertices) {
    auto* line = GameObject::Create("Edge")->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.5f;  // 48 px, 24 px around the centre line
    line->SetColors({1, 1, 1, 1}, {1, 1, 1, 1});
    const struct {
        int caps, corners;
    } cases[] = {{0, 0}, {90, 0}, {0, 90}, {90, 90}};
    for (const auto& c : cases) {
        line->numCapVertices = c.caps;
        line->numCornerVertices = c.corners;
        // A straight line from x -2 to 2: 15 px beyond each end lies in its cap.
        line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
        Frame();
        const bool capped = c.caps > 0;
        EXPECT_EQ(!Near(backend.GetPixel(270 + 192 + 15, 480), kBackground, 0.1f), capped) << c.caps;
        EXPECT_EQ(!Near(backend.GetPixel(270 - 192 - 15, 480), kBackground, 0.1f), capped) << c.caps;
        EXPECT_TRUE(Near(backend.GetPixel(270 + 192 + 20, 480 - 20), kBackground, 0.1f)) << c.caps;  // round, not square
        // Right, then down: the outer side of the turn is filled only by the corner's disc.
        line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {0, -2, 0}});
        Frame();
        EXPECT_EQ(!Near(backend.GetPixel(270 + 21, 480 - 5), kBackground, 0.1f), c.corners > 0) << c.corners;
    }
}

TEST_F(RenderTest, ScreenshotWritesAPng) {
    UiFactory::CreateImage("Red", canvas->transform(), {1, 0, 0, 1}, {1080, 1920});
    driver->StepFrames(1);
    const std::filesystem::path file = std::filesystem::path(VARNHOLT_TEST_BINARY_DIR) / "render_test_shot.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(SaveScreenshot(file.string()));
    auto back = Texture::LoadFile(file.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 540);
    EXPECT_TRUE(Near(back->GetPixel(270, 480), {1, 0, 0, 1}));
    std::filesystem::remove(file);
}

// A screenshot that cannot be written whole (no folder, the file-size limit as a full disk
// would) reports failure, leaves no partial or temporary file, and the headless run exits 1.
TEST_F(RenderTest, AScreenshotThatCannotBeWrittenFails) {
    driver->StepFrames(1);
    const std::filesystem::path dir = std::filesystem::path(VARNHOLT_TEST_BINARY_DIR) / "render_test_full";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "shot.png";
    {
        std::ofstream(file) << "x";
    }
    LogCapture log;
    EXPECT_FALSE(SaveScreenshot((file / "inside.png").string()));  // a folder that is a file's name
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = SaveScreenshot(file.string());
    HeadlessDriver::Options options;
    options.frames = 1;
    options.screenshot = file.string();
    const int rc = HeadlessDriver::Run(options);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_EQ(rc, 1);
    EXPECT_GE(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(std::filesystem::file_size(file), 1u);  // the old file stays whole
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));
    std::filesystem::remove_all(dir);
}

}  // namespace
