/*
 * Draws a one-quad scene through an UnchangedFrameFilter that sits in front of a counting
 * NullRenderBackend, and reads from the counts which frames got through. Each case draws the scene
 * twice, applies one change, then draws it twice more. Filter, backend, texture and scene are made
 * anew per case, so no case sees the state another left behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/UnchangedFrameFilter.h"

namespace engine {
namespace {

struct Scene {
    Color clear{0.1f, 0.1f, 0.1f, 1};
    float x = 10;
    Color tint = Color::White();
    std::shared_ptr<Texture> texture;
    bool clipped = false;
};

void DrawFrame(RenderBackend& b, const Scene& s) {
    b.BeginFrame(s.clear);
    if (s.clipped) {
        const Rect clip{0, 0, 50, 50};
        b.SetClip(&clip);
    }
    DrawBatch batch;
    const Vector2 corners[4] = {{s.x, 10}, {s.x, 40}, {s.x + 30, 40}, {s.x + 30, 10}};
    batch.AddQuad(corners, s.tint);
    batch.texture = s.texture;
    b.Draw(batch);
    // The clip is lifted inside the same frame, so an unclipped scene drawn next does not start
    // under the old rectangle.
    b.SetClip(nullptr);
    b.EndFrame();
}

// A frame identical to the last one shown is not passed on; any change of what is drawn, or an
// invalidation (window exposed or resized), passes the next frame on.
TEST(UnchangedFrameFilter, PassesOnlyChangedFrames) {
    struct Case {
        const char* label;
        // Captureless lambdas convert to this plain function pointer, so a case gets what it may
        // touch as arguments: the scene, the filter, or the texture the scene started with.
        void (*change)(Scene&, UnchangedFrameFilter&, const std::shared_ptr<Texture>&);
        bool presented;
    };
    const Case cases[] = {
        {"nothing", [](Scene&, UnchangedFrameFilter&, const std::shared_ptr<Texture>&) {}, false},
        {"moved a pixel", [](Scene& s, UnchangedFrameFilter&, const std::shared_ptr<Texture>&) { s.x += 1; }, true},
        {"colour", [](Scene& s, UnchangedFrameFilter&, const std::shared_ptr<Texture>&) { s.tint = {1, 0, 0, 1}; }, true},
        {"clear colour", [](Scene& s, UnchangedFrameFilter&, const std::shared_ptr<Texture>&) { s.clear = {0, 0, 0, 1}; }, true},
        {"clip", [](Scene& s, UnchangedFrameFilter&, const std::shared_ptr<Texture>&) { s.clipped = true; }, true},
        {"another texture", [](Scene& s, UnchangedFrameFilter&, const std::shared_ptr<Texture>&) { s.texture = Texture::White(); }, true},
        {"texture content", [](Scene&, UnchangedFrameFilter&, const std::shared_ptr<Texture>& t) { t->MarkChanged(); }, true},
        {"invalidated", [](Scene&, UnchangedFrameFilter& f, const std::shared_ptr<Texture>&) { f.Invalidate(); }, true},
        {"resized", [](Scene&, UnchangedFrameFilter& f, const std::shared_ptr<Texture>&) { f.Resize(600, 900); }, true},
    };
    for (const Case& c : cases) {
        NullRenderBackend screen;
        UnchangedFrameFilter filter(screen);
        auto texture = Texture::Create(4, 4, Color::White(), "test");
        Scene scene;
        scene.texture = texture;
        DrawFrame(filter, scene);
        DrawFrame(filter, scene);
        ASSERT_EQ(screen.frames, 1) << c.label << ": the first frame is shown, its repeat is not";
        // Not every change shows in the scene's own fields: MarkChanged keeps the same Texture
        // object, and Invalidate and Resize act on the filter alone.
        c.change(scene, filter, texture);
        DrawFrame(filter, scene);
        EXPECT_EQ(screen.frames, c.presented ? 2 : 1) << c.label;
        DrawFrame(filter, scene);
        EXPECT_EQ(screen.frames, c.presented ? 2 : 1) << c.label << ": its repeat is not shown";
        // A frame is one quad of four vertices, so one shown frame gives 4 and two give 8; a frame
        // passed on without its batch would fall short.
        EXPECT_EQ(screen.vertices, 4L * screen.frames) << c.label << ": shown frames carry their batches";
    }
}

}  // namespace
}  // namespace engine
