// Saved values through the SQLite store, the way the game reaches them: Data over Storage.
#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/Data.h"
#include "platform/desktop/SqliteStore.h"
#include "platform/storage/Storage.h"

namespace ws {
namespace {

constexpr int Values = 1000;

// A store in a fresh temporary folder, installed for the benchmark and removed after it.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "whetstone-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        Storage::use(SqliteStore::Open(folder_ / "saves.db"));
    }
    ~BenchStore() {
        Storage::Reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

private:
    std::filesystem::path folder_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < Values; ++i) keys.push_back("weapon_" + std::to_string(i / 10) + "_" + std::to_string(i % 10));
    return keys;
}

// Each write is its own durable commit.
void StorageWrite1000(benchmark::State& state) {
    const BenchStore store;
    const std::vector<std::string> keys = Keys();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : keys) Data::Set(key, round);
    }
    state.SetItemsProcessed(state.iterations() * Values);
}

void StorageRead1000(benchmark::State& state) {
    const BenchStore store;
    const std::vector<std::string> keys = Keys();
    for (const std::string& key : keys) Data::Set(key, 1);
    for (auto _ : state) {
        int sum = 0;
        for (const std::string& key : keys) sum += Data::Get(key, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Values);
}

BENCHMARK(StorageWrite1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StorageRead1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ws
