// Sends the same 1,000 requests to a local server through VornJsonEngine and through plain libcurl
// with one reused handle, one after another, and prints both rates and their ratio.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/Support/TempFolder.h"
#include "tests/Support/TestHttpServer.h"

namespace {

using vorn::platform::Dictionary;

constexpr int kRequests = 1000;
constexpr char kAction[] = "bench.action";
constexpr char kReply[] = R"(vorniacallback({"status":1,"pageList":[{"id":1},{"id":2}],"count":2}))";
constexpr char kRateCounter[] = "requests/s";

vorn::testing::TestHttpServer& server() {
    static vorn::testing::TestHttpServer instance;
    static const bool served = (instance.serve(std::string("/Vornia/") + kAction, kReply), true);
    (void)served;
    return instance;
}

void sendThroughEngine(benchmark::State& state) {
    const vorn::testing::TempFolder data;
    vorn::platform::Environment::configure(data.path(), data.path());
    const auto engine = vorn::VornJsonEngine::resetSharedEngine(server().hostName() + "/Vornia");
    engine->setProjectId("bench");
    engine->useCache();
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            Dictionary params = {{"customizeTabId", "12"}, {"current", "1"}};
            bool answered = false;
            engine->submitRequest(
                kAction, &params, [&](const Dictionary& reply) { answered = !reply.is_null(); },
                [&](const vorn::platform::HttpError&) { state.SkipWithError("request failed"); });
            vorn::platform::RunLoop::main().runUntil([&] { return answered; });
        }
    }
    state.counters[kRateCounter] =
        benchmark::Counter(static_cast<double>(kRequests) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    vorn::VornJsonEngine::resetSharedEngine("");
}

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void sendThroughPlainCurl(benchmark::State& state) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    const std::string url = "http://" + server().hostName() + "/Vornia/" + kAction +
                            "?customizeTabId=12&current=1&jsoncallback=vorniacallback&appId=bench";
    std::string body;
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            body.clear();
            if (curl_easy_perform(handle.get()) != CURLE_OK) {
                state.SkipWithError("request failed");
            }
            benchmark::DoNotOptimize(body);
        }
    }
    state.counters[kRateCounter] =
        benchmark::Counter(static_cast<double>(kRequests) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

BENCHMARK(sendThroughEngine)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(sendThroughPlainCurl)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Keeps each benchmark's rate so that the ratio can be printed at the end.
class RateReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (const auto found = run.counters.find(kRateCounter); found != run.counters.end()) {
                rates[run.benchmark_name()] = found->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.rates["sendThroughEngine/iterations:3/real_time"];
    const double plain = reporter.rates["sendThroughPlainCurl/iterations:3/real_time"];
    std::printf("VornJsonEngine: %.0f requests/s\nplain libcurl:  %.0f requests/s\n", engine, plain);
    if (plain > 0) {
        std::printf("engine / plain: %.2f\n", engine / plain);
    }
    benchmark::Shutdown();
    return 0;
}
