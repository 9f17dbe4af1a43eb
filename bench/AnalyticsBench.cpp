// One analytics event from a service call to the file: built, stamped, formatted as a JSON line
// and written to analytics.jsonl in a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/analytics/AnalyticsFile.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/analytics/ProgressionService.h"

namespace ws {
namespace {

// The file sink in a fresh temporary folder, installed for the benchmark and removed after it.
class BenchSink {
public:
    BenchSink() {
        std::string pattern = (std::filesystem::temp_directory_path() / "whetstone-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        AnalyticsOutput::use(std::make_unique<AnalyticsFile>(folder_ / "analytics.jsonl"));
        service.Initialize();
    }
    ~BenchSink() {
        AnalyticsOutput::Reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    BenchSink(const BenchSink&) = delete;
    BenchSink& operator=(const BenchSink&) = delete;

    ProgressionService service;

private:
    std::filesystem::path folder_;
};

// Each event handed to the file at once: the cost when a frame sends one.
void AnalyticsEventWritten(benchmark::State& state) {
    BenchSink sink;
    for (auto _ : state) {
        sink.service.NewDesignEvent("Item:CutUpgrade:item_14:0012", 41.25f);
        AnalyticsOutput::Flush();
    }
    state.SetItemsProcessed(state.iterations());
}

// Events gathered in the buffer, which reaches the file every 16 KB: a burst within one frame.
void AnalyticsEventBuffered(benchmark::State& state) {
    BenchSink sink;
    for (auto _ : state) sink.service.NewDesignEvent("Item:CutUpgrade:item_14:0012", 41.25f);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(AnalyticsEventWritten)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(AnalyticsEventBuffered)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace ws
