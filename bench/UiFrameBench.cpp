// One UI frame on a canvas of 500 elements: update with layout, and the software render.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace engine;

// 50 rows in a vertical list, each row an image with a horizontal group of 8 icons and a label:
// 50 × (1 + 8 + 1) = 500 elements.
void BuildScene() {
    World::Reset();
    Log::SetConsoleEnabled(false);
    Screen::SetSize(540, 960);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    RectTransform* list = UiFactory::CreateRect("List", canvas->transform(), {1000, 1800});
    auto* vertical = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->spacing = 4;
    vertical->childForceExpandHeight = false;
    vertical->childControlHeight = false;
    for (int r = 0; r < 50; ++r) {
        Image* row = UiFactory::CreateImage("Row" + std::to_string(r), list, {0.2f, 0.25f, 0.35f, 1}, {1000, 32});
        auto* horizontal = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        horizontal->spacing = 6;
        horizontal->childControlWidth = false;
        horizontal->childForceExpandWidth = false;
        for (int i = 0; i < 8; ++i)
            UiFactory::CreateImage("Icon" + std::to_string(i), row->transform(), {0.3f + 0.08f * i, 0.6f, 0.4f, 1}, {30, 30});
        UiFactory::CreateText("Label", row->transform(), "Row " + std::to_string(r) + " 영웅", 24, {300, 30});
    }
    World::StepFrames(2);
}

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
