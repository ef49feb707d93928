// JSON objects of many keys: the parse of a text holding one object of 1,000 keys and of one of 100,000
// (as a hostile reply of 3.5 MB holds), and a lookup of every key of each in the object's order, through
// the application's reader (`platform::parseJson`, `platform::valueForKey`). Each figure is the CPU time
// per key, the median of three repetitions (Google Benchmark). The ratio is the larger of the two of parse
// and lookup: the time per key at 100,000 keys against the time per key at 1,000, the baseline. Work in
// proportion to the keys is 1.0 but for the caches, which hold an object of 1,000 keys and not one of
// 100,000; an object that searches its keys in a line costs about 100 here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace {

using vorn::platform::Dictionary;

constexpr int kFewKeys = 1'000;
constexpr int kManyKeys = 100'000;
constexpr int kRepetitions = 3;

std::string keyAt(int number) {
    return "record-" + std::to_string(number * 7919 % 1'000'003);
}

// {"record-0":{"id":0},...}: keys as a server's records would be keyed, in no sorted order.
std::string objectText(int keys) {
    std::string text = "{";
    for (int number = 0; number < keys; ++number) {
        text += (number == 0 ? "\"" : ",\"") + keyAt(number) + "\":{\"id\":" + std::to_string(number) + "}";
    }
    return text + "}";
}

void parseObject(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string text = objectText(keys);
    for (auto _ : state) {
        Dictionary object = vorn::platform::parseJson(text);
        benchmark::DoNotOptimize(object);
        if (object.size() != static_cast<std::size_t>(keys)) {
            state.SkipWithError("the object did not parse whole");
        }
    }
    state.SetItemsProcessed(state.iterations() * keys);
}

void lookUpEveryKey(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const Dictionary object = vorn::platform::parseJson(objectText(keys));
    std::vector<std::string> names;
    for (int number = 0; number < keys; ++number) {
        names.push_back(keyAt(number));
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::string& name : names) {
            sum += vorn::platform::integerForKey(vorn::platform::valueForKey(object, name), "id");
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * keys);
}

// Keeps the median time per key of each benchmark, by its name and key count.
class MedianKeeper : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedCPUTime() / static_cast<double>(std::stoi(run.run_name.args));
            }
        }
    }

    double perKey(const std::string& benchmark, int keys) const {
        const auto found = medians_.find(benchmark + "/" + std::to_string(keys));
        return found == medians_.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const auto& [name, function] :
         {std::pair{"parse", &parseObject}, std::pair{"lookup", &lookUpEveryKey}}) {
        benchmark::RegisterBenchmark(name, function)
            ->Arg(kFewKeys)
            ->Arg(kManyKeys)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double ratio = 0;
    for (const char* name : {"parse", "lookup"}) {
        const double few = reporter.perKey(name, kFewKeys);
        const double many = reporter.perKey(name, kManyKeys);
        if (few <= 0 || many <= 0) {
            std::fprintf(stderr, "bench_json_object: no figures for %s\n", name);
            return 1;
        }
        std::printf("%s: %.1f ns a key at %d keys, %.1f ns at %d keys, %.2f as much\n", name, few * 1'000,
                    kFewKeys, many * 1'000, kManyKeys, many / few);
        ratio = std::max(ratio, many / few);
    }
    std::printf("ratio: %.2f\n", ratio);
    return 0;
}
