#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <filesystem>
#include <vector>

#include "engine/cloud/DocumentCodec.h"
#include "engine/cloud/DocumentLimits.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "game/player/CloudGameDataFactory.h"

namespace {

namespace fs = std::filesystem;
using engine::cloud::FieldMap;
using engine::cloud::Value;

// A signed-in account with its full users/{uid} document in an embedded cloud of its own.
struct CloudFixture {
    fs::path dir;
    std::shared_ptr<engine::cloud::EmbeddedCloud> cloud;
    std::shared_ptr<engine::cloud::ICloudDatabase> db;
    std::string uid;

    CloudFixture() {
        engine::Log::SetConsoleEnabled(false);
        engine::MainThreadDispatcher::BindToCurrentThread();
        dir = fs::temp_directory_path() / ("varnholt-cloud-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::cloud::EmbeddedCloudOptions o;
        o.folder = dir;
        o.seedJson = std::string("{}");
        cloud = engine::cloud::EmbeddedCloud::Open(o);
        db = cloud->Database();
        uid = Wait(cloud->Auth()->SignInAnonymously()).Result().uid;
        const auto guest = DRUV_SaveSystem::Runtime::Data::CloudGameDataFactory::CreateNewGuestCloudDocument();
        Wait(db->Set("users", uid, DRUV_SaveSystem::Runtime::Data::CloudGameDataFactory::ToCloudFieldDictionary(&guest)));
    }
    ~CloudFixture() {
        db.reset();
        cloud.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Waits until the task's continuation has run on this (the main) thread.
    template <class T>
    static engine::Task<T> Wait(engine::Task<T> task) {
        bool ran = false;
        task.ContinueWith([&ran](const engine::Task<T>&) { ran = true; });
        while (!ran) engine::MainThreadDispatcher::Drain();
        return task;
    }
};

void Report(benchmark::State& state, std::vector<double>& micros, const char* what, const char* goal = "p50 < 1000 us") {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const double p50 = micros[micros.size() / 2];
    const double p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    // In the report itself: anything printed beside it would spoil --benchmark_format=json.
    state.SetLabel(std::string(what) + ", goal " + goal);
}

// One read of users/{uid}, from the call to its continuation on the main thread.
void BM_CloudGetUserDocument(benchmark::State& state) {
    CloudFixture f;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto t = CloudFixture::Wait(f.db->Get("users", f.uid));
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        if (!t.IsCompletedSuccessfully()) state.SkipWithError("read failed");
        micros.push_back(took.count());
        state.SetIterationTime(took.count() / 1e6);
    }
    Report(state, micros, "get users/{uid}");
}
BENCHMARK(BM_CloudGetUserDocument)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One changed-field update of users/{uid} (a coin balance and the two stamps), one transaction.
void BM_CloudUpdateUserDocument(benchmark::State& state) {
    CloudFixture f;
    std::vector<double> micros;
    int64_t coin = 0;
    for (auto _ : state) {
        FieldMap changed = {{"Coin", ++coin}, {"LastSyncedAt", int64_t{1767225600000} + coin}, {"DataVersion", 1000000}};
        const auto start = std::chrono::steady_clock::now();
        auto t = CloudFixture::Wait(f.db->Update("users", f.uid, std::move(changed)));
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        if (!t.IsCompletedSuccessfully()) state.SkipWithError("update failed");
        micros.push_back(took.count());
        state.SetIterationTime(took.count() / 1e6);
    }
    Report(state, micros, "update users/{uid}");
}
BENCHMARK(BM_CloudUpdateUserDocument)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Reading back the stored form of a document with the most fields a document may hold (the
// cloud worker does this for every read of it).
void BM_CloudDecodeMostFieldsDocument(benchmark::State& state) {
    FieldMap fields;
    for (size_t i = 0; i < engine::cloud::DocumentLimits::kMaxFields; ++i)
        fields.Set("field_" + std::to_string(i), Value(static_cast<int64_t>(i)));
    const std::string stored = engine::cloud::DocumentCodec::Encode(fields);
    for (auto _ : state) {
        auto back = engine::cloud::DocumentCodec::Decode(stored);
        benchmark::DoNotOptimize(back);
    }
    state.counters["fields"] = static_cast<double>(fields.Size());
}
BENCHMARK(BM_CloudDecodeMostFieldsDocument)->Unit(benchmark::kMillisecond);

// The ranking's top query over six other accounts whose documents each carry a 900 kB text
// (stored before the text bound), read the way the ranking reads it: only the ranking fields.
// state.range(0): 1 = that projection, 0 = whole documents (the cost the projection saves).
void BM_CloudRankingQueryLargeDocuments(benchmark::State& state) {
    CloudFixture f;
    auto admin = f.cloud->OperatorDatabase();
    for (int i = 0; i < 6; ++i)
        CloudFixture::Wait(admin->Set("users", "big" + std::to_string(i),
                                      {{"Nickname", "Big" + std::to_string(i)}, {"ProfileIcon", "Hero_01"},
                                       {"TotalClearCount", 100 + i}, {"Bio", std::string(900 * 1024, 'x')}}));
    const bool projected = state.range(0) == 1;
    const std::vector<std::string> fields = {"Nickname", "nickname", "ProfileIcon", "profileIcon", "TotalClearCount"};
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto t = projected ? CloudFixture::Wait(f.db->QuerySelect("users", "TotalClearCount",
                                                                   engine::cloud::QueryDirection::Descending, 30, fields))
                           : CloudFixture::Wait(f.db->Query("users", "TotalClearCount",
                                                             engine::cloud::QueryDirection::Descending, 30));
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        if (!t.IsCompletedSuccessfully() || t.Result().size() != 7) state.SkipWithError("query failed");
        micros.push_back(took.count());
        state.SetIterationTime(took.count() / 1e6);
    }
    Report(state, micros, projected ? "ranking query, projected" : "ranking query, whole documents",
           projected ? "p50 < 10 ms" : "none: the cost the projection saves");
}
BENCHMARK(BM_CloudRankingQueryLargeDocuments)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
