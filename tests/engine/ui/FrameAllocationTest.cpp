/*
 * Replaces the program's global operator new and delete with versions built on malloc and free
 * that count allocations, then runs a fixed screen and requires the count to stand still. The
 * replacement holds for the whole test program, so the test compares two readings of g_allocations
 * rather than expecting a total. Ten frames run before the first reading, so the work of bringing
 * up the screen is not counted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Counts every heap allocation of this test program (paired malloc and free).
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Passing on to the single form counts an array allocation once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// A screen that shows the same thing every frame (a list of rows with icons and labels, a
// button) makes no heap allocation per frame: update, layout check, canvas walk and meshes.
TEST_F(UiTest, StaticScreenFrameAllocatesNothing) {
    RectTransform* list = UiFactory::CreateRect("List", canvas->transform(), {800, 1200});
    auto* vertical = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->SetChildForceExpandHeight(false);
    vertical->SetSpacing(8);
    // Twelve rows of one box, four icons and one label make 72 graphics, enough for the check of
    // more than 50 batches below.
    for (int r = 0; r < 12; ++r) {
        Image* row = Box("Row" + std::to_string(r), list, {800, 60});
        auto* horizontal = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        horizontal->SetChildControlWidth(false);
        horizontal->SetChildForceExpandWidth(false);
        for (int i = 0; i < 4; ++i) Box("Icon" + std::to_string(i), row->transform(), {50, 50});
        UiFactory::CreateText("Label", row->transform(), "Row " + std::to_string(r) + " 영웅", 28, {400, 50});
    }
    UiFactory::CreateButton("Button", canvas->transform(), "Start", {300, 100}, {0, -700});
    NullRenderBackend screen(1080, 1920);
    RenderBackend* previous = Graphics::backend();
    Graphics::SetBackend(&screen);
    driver->StepFrames(10);
    const int framesBefore = screen.frames;
    const long long before = g_allocations.load();
    driver->StepFrames(30);
    // The difference is taken before any expectation runs, since gtest may allocate itself.
    const long long allocations = g_allocations.load() - before;
    EXPECT_EQ(screen.frames - framesBefore, 30);
    EXPECT_GT(screen.batchesThisFrame, 50);
    EXPECT_EQ(allocations, 0) << "allocations in 30 frames";
    // screen is a local, so the backend must be put back before it goes; the EXPECT checks above
    // let a failing test still reach this line.
    Graphics::SetBackend(previous);
}

}  // namespace
