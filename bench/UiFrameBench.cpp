// UI frames on one canvas of rows in a vertical list: update with layout, the software render,
// an idle frame and a frame in which one label's text changes, at several element counts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace engine;

// Rows in a vertical list, each row an image with a horizontal group of 8 icons and a label:
// rows × (1 + 8 + 1) elements (50 rows: 500). Returns the labels.
std::vector<Text*> BuildScene(int rows = 50) {
    World::Reset();
    Log::SetConsoleEnabled(false);
    Screen::SetSize(540, 960);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    RectTransform* list = UiFactory::CreateRect("List", canvas->transform(), {1000, 1800});
    auto* vertical = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->SetSpacing(4);
    vertical->SetChildForceExpandHeight(false);
    vertical->SetChildControlHeight(false);
    std::vector<Text*> labels;
    for (int r = 0; r < rows; ++r) {
        Image* row = UiFactory::CreateImage("Row" + std::to_string(r), list, {0.2f, 0.25f, 0.35f, 1}, {1000, 32});
        auto* horizontal = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        horizontal->SetSpacing(6);
        horizontal->SetChildControlWidth(false);
        horizontal->SetChildForceExpandWidth(false);
        for (int i = 0; i < 8; ++i)
            UiFactory::CreateImage("Icon" + std::to_string(i), row->transform(), {0.3f + 0.08f * i, 0.6f, 0.4f, 1}, {30, 30});
        labels.push_back(UiFactory::CreateText("Label", row->transform(), "Row " + std::to_string(r) + " 영웅", 24, {300, 30}));
    }
    World::StepFrames(2);
    return labels;
}

// Steps frames into a backend that draws nothing (update, layout and meshes), calling `change`
// before each; reports the mean frame as `frame_us`.
template <class Change>
void MeasureFrames(benchmark::State& state, Change&& change) {
    NullRenderBackend null(540, 960);
    Graphics::SetBackend(&null);
    World::StepFrames(2);
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        change(frames);
        World::Step(1.0 / 60.0);
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["frame_us"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["elements"] = static_cast<double>(state.range(0));
    Graphics::SetBackend(nullptr);
}

// A frame in which nothing changes.
void BM_UiIdleFrame(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0) / 10));
    MeasureFrames(state, [](int64_t) {});
    World::Reset();
}
BENCHMARK(BM_UiIdleFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A frame in which one label in the middle of the list shows a new number (a new text each frame).
void BM_UiOneLabelChange(benchmark::State& state) {
    const std::vector<Text*> labels = BuildScene(static_cast<int>(state.range(0) / 10));
    Text* label = labels[labels.size() / 2];
    MeasureFrames(state, [label](int64_t frame) { label->SetText("Score " + std::to_string(1000 + frame)); });
    World::Reset();
}
BENCHMARK(BM_UiOneLabelChange)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_UiUpdateAndLayout(benchmark::State& state) {
    BuildScene();
    Graphics::SetBackend(nullptr);
    for (auto _ : state) World::Step(1.0 / 60.0);
    state.SetLabel("500 elements; goal < 1 ms per frame");
    World::Reset();
}
BENCHMARK(BM_UiUpdateAndLayout)->Unit(benchmark::kMicrosecond);

void BM_UiSoftwareRender(benchmark::State& state) {
    BuildScene();
    SoftwareRenderBackend backend(540, 960);
    Graphics::RenderTo(backend);  // text rasterised once
    for (auto _ : state) Graphics::RenderTo(backend);
    state.SetLabel("500 elements, 540 x 960");
    World::Reset();
}
BENCHMARK(BM_UiSoftwareRender)->Unit(benchmark::kMicrosecond);

}  // namespace
