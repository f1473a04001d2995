#include <benchmark/benchmark.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/data/TableDataCenter.h"

using DRUV_table::DataTable::TableDataCenter;
using DRUV_table::Locale::DLocalization;
using DRUV_table::Localization::LocalizationData;

namespace {

void UseShippedAssets() {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
}

// Start-up cost of the tables: read and bind every shipped table file.
void BM_LoadAllTables(benchmark::State& state) {
    UseShippedAssets();
    for (auto _ : state) {
        TableDataCenter::ForgetParsedTables();
        TableDataCenter center;
        center.LoadAllTables();
        benchmark::DoNotOptimize(center.TableCount());
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// Start-up cost of the texts: load the localization asset and build the lookup cache.
void BM_LoadLocalization(benchmark::State& state) {
    UseShippedAssets();
    for (auto _ : state) {
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        benchmark::DoNotOptimize(DLocalization::EnsureCache());
    }
    LocalizationData::SetInstance(nullptr);
    DLocalization::InvalidateCache();
}
BENCHMARK(BM_LoadLocalization)->Unit(benchmark::kMillisecond);

// Both together, as the first scene pays for them (goal: well under 20 ms).
void BM_LoadTablesAndTexts(benchmark::State& state) {
    UseShippedAssets();
    for (auto _ : state) {
        TableDataCenter::ForgetParsedTables();
        TableDataCenter center;
        center.LoadAllTables();
        LocalizationData::SetInstance(nullptr);
        DLocalization::InvalidateCache();
        benchmark::DoNotOptimize(DLocalization::EnsureCache());
        benchmark::DoNotOptimize(center.TableCount());
    }
    LocalizationData::SetInstance(nullptr);
    DLocalization::InvalidateCache();
}
BENCHMARK(BM_LoadTablesAndTexts)->Unit(benchmark::kMillisecond);

// One text lookup in the current language once the cache is built.
void BM_TextLookup(benchmark::State& state) {
    UseShippedAssets();
    DLocalization::EnsureCache();
    for (auto _ : state) benchmark::DoNotOptimize(DLocalization::GetLanguageString("Hero_01_Buff_Desc", "KO"));
}
BENCHMARK(BM_TextLookup);

}  // namespace
