// Requests through VornJsonEngine against a baseline of plain libcurl: a multi handle driven on the
// caller's own thread, with the same headers and the same number of requests in flight. The server runs
// in a process of its own, one thread serving every connection alike with replies made once, so only the
// client is measured on this side. Two replies: a short one and a
// list of about 50 KB, which both sides parse. The two sides run in pairs, one right after the other (which
// goes first alternates), so a spell of load on the machine weighs on both of a pair; the ratio of each
// pair is taken, and their median compared. Prints requests per second, the client's CPU time per request
// and latency percentiles for both at both sizes, then the paired ratio in the weaker case.
#include <curl/curl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/RunLoop.h"
#include "bench/ReplyServer.h"
#include "tests/Support/TempFolder.h"

namespace {

using vorn::platform::Dictionary;
using SteadyClock = std::chrono::steady_clock;

// Short runs, many pairs: a shared machine's speed changes within a second, so the two runs of a pair must
// lie close together, and the median needs many pairs to stand still from one run of the benchmark to the
// next.
constexpr int kRequests = 500;
constexpr int kInFlight = 8;  // about what the application sends at once at start-up
constexpr int kRounds = 60;   // pairs of runs a size
// On a loaded machine 60 pairs can outlast the benchmark's minute: past this much time no further pair
// starts, once the medians have this many pairs to stand on.
constexpr auto kRoundsBudget = std::chrono::seconds(40);
constexpr int kFewestRounds = 15;
const char* const kActions[] = {"bench.action", "bench_long.action"};
constexpr char kReply[] = R"(vorniacallback({"status":1,"pageList":[{"id":1},{"id":2}],"count":2}))";
constexpr const char* kSizeNames[] = {"short", "50 KB"};

// A page of 150 records, about 50 KB, as the server wraps it.
std::string longReply() {
    Dictionary records = Dictionary::array();
    for (int id = 0; id < 150; ++id) {
        records.push_back({{"id", std::to_string(id)},
                           {"title", "西湖龙井 明前特级 " + std::to_string(id)},
                           {"price", "168"},
                           {"summary", std::string(220, 'x')},
                           {"pic", "http://127.0.0.1/pictures/tea" + std::to_string(id % 8) + ".png"}});
    }
    return "vorniacallback(" + Dictionary{{"count", 150}, {"pageCount", 150}, {"pageList", records}}.dump() +
           ")";
}
// What both clients send besides the address: the engine's own choice of encodings.
constexpr char kAcceptedEncodings[] = "gzip, deflate";

std::string& serverHost() {
    static std::string host;
    return host;
}

// --- The server, in a process of its own ---------------------------------------------------------------

// The client keeps one core to itself and the server takes the others, so the two never take turns on
// one core.
bool keepClientCoreApart(bool forClient) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        return false;
    }
    int clientCore = 0;
    while (!CPU_ISSET(clientCore, &allowed)) {
        ++clientCore;
    }
    cpu_set_t wanted;
    CPU_ZERO(&wanted);
    if (forClient) {
        CPU_SET(clientCore, &wanted);
    } else {
        wanted = allowed;
        CPU_CLR(clientCore, &wanted);
    }
    return sched_setaffinity(0, sizeof wanted, &wanted) == 0;
}

// Forks a server before this process starts any thread; answers its pid and sets the host.
pid_t startServerProcess() {
    int portPipe[2];
    if (pipe(portPipe) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        keepClientCoreApart(false);
        close(portPipe[0]);
        vorn::bench::ReplyServer server({{std::string("/Vornia/") + kActions[0], kReply},
                                         {std::string("/Vornia/") + kActions[1], longReply()}});
        const int port = server.port();
        if (write(portPipe[1], &port, sizeof port) != static_cast<ssize_t>(sizeof port)) {
            _exit(1);
        }
        close(portPipe[1]);
        server.serveForever();
    }
    close(portPipe[1]);
    int port = -1;
    const bool read_ok = read(portPipe[0], &port, sizeof port) == static_cast<ssize_t>(sizeof port);
    close(portPipe[0]);
    if (child < 0 || !read_ok || port <= 0) {
        return -1;
    }
    serverHost() = "127.0.0.1:" + std::to_string(port);
    return child;
}

// --- Measuring ------------------------------------------------------------------------------------------

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return time.tv_sec + time.tv_usec / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double microseconds(SteadyClock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0;
    }
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return samples[rank];
}

// One run of `kRequests` requests.
struct RunFigures {
    std::vector<double> latencies;  // µs per request
    double cpu = 0;                 // client CPU seconds
    double seconds = 0;             // wall time
    std::string failure;            // set when a request failed or a reply did not parse

    double requestsPerSecond() const { return seconds > 0 ? kRequests / seconds : 0; }
    void fail(std::string what) {
        if (failure.empty()) {
            failure = std::move(what);
        }
    }
};

std::string queryFor(int request) {
    // Distinct addresses, so the engine does not join requests that the baseline would send apart.
    return "customizeTabId=12&current=" + std::to_string(request) +
           "&jsoncallback=vorniacallback&appId=bench";
}

// --- Through the engine -------------------------------------------------------------------------------

// One engine for the whole benchmark, as the application keeps one: its connections stay from run to run,
// as the baseline's do.
RunFigures throughTheEngine(vorn::VornJsonEngine& engine, int size) {
    const char* const action = kActions[size];
    auto& loop = vorn::platform::RunLoop::main();
    RunFigures figures;
    figures.latencies.reserve(kRequests);
    const auto startTime = SteadyClock::now();
    const double cpuBefore = cpuSeconds();
    int sent = 0;
    int answered = 0;
    const auto sendNext = [&](auto& self) -> void {
        const int request = sent++;
        const std::string page = std::to_string(request);
        const auto start = SteadyClock::now();
        const auto done = [&, start, self] {
            figures.latencies.push_back(microseconds(SteadyClock::now() - start));
            ++answered;
            if (sent < kRequests) {
                self(self);
            }
        };
        engine.submitRequest(
            action, {{"customizeTabId", "12"}, {"current", page}},
            [&figures, done](Dictionary&& reply) {
                if (!reply.is_object()) {
                    figures.fail("a reply did not parse");
                }
                done();
            },
            [&figures, done](const vorn::platform::HttpError& error) {
                figures.fail(error.description);
                done();
            });
    };
    for (int i = 0; i < kInFlight; ++i) {
        sendNext(sendNext);
    }
    if (!loop.runUntil([&] { return answered == kRequests; }, vorn::platform::Duration(60))) {
        figures.fail("the requests were not all answered within a minute");
    }
    figures.cpu = cpuSeconds() - cpuBefore;
    figures.seconds = std::chrono::duration<double>(SteadyClock::now() - startTime).count();
    return figures;
}

// --- The baseline: plain libcurl, a multi handle on this thread ---------------------------------------

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The reply unwrapped and parsed once, as the engine does.
bool parsesAsAReply(const std::string& body) {
    constexpr std::string_view kPrefix = "vorniacallback(";
    if (body.size() <= kPrefix.size()) {
        return false;
    }
    const std::string_view json(body.data() + kPrefix.size(), body.size() - kPrefix.size() - 1);
    return Dictionary::parse(json, nullptr, false).is_object();
}

// The multi handle and its easy handles, made once per process as the engine's one transfer worker is:
// both sides keep their connections from one run to the next.
struct PlainClient {
    PlainClient() : bodies(kInFlight) {
        for (int i = 0; i < kInFlight; ++i) {
            handles.emplace_back(curl_easy_init(), curl_easy_cleanup);
            // The options the engine sets on every handle: without CURLOPT_NOSIGNAL curl sets and resets
            // the handler of SIGPIPE around every call, six system calls a request the engine never makes.
            curl_easy_setopt(handles.back().get(), CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(handles.back().get(), CURLOPT_MAXREDIRS, 10L);
            curl_easy_setopt(handles.back().get(), CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(handles.back().get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(handles.back().get(), CURLOPT_ACCEPT_ENCODING, kAcceptedEncodings);
            curl_easy_setopt(handles.back().get(), CURLOPT_WRITEFUNCTION, keepBody);
            curl_easy_setopt(handles.back().get(), CURLOPT_WRITEDATA, &bodies[static_cast<std::size_t>(i)]);
        }
    }
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
    std::vector<std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>> handles;
    std::vector<std::string> bodies;
};

RunFigures throughPlainCurl(PlainClient& client, int size) {
    const std::string base = "http://" + serverHost() + "/Vornia/" + kActions[size] + "?";
    const auto& multi = client.multi;
    const auto& handles = client.handles;
    std::map<CURL*, SteadyClock::time_point> started;
    RunFigures figures;
    figures.latencies.reserve(kRequests);
    const auto startTime = SteadyClock::now();
    const double cpuBefore = cpuSeconds();
    int sent = 0;
    int answered = 0;
    std::vector<std::string> urls(kInFlight);
    const auto send = [&](std::size_t slot) {
        urls[slot] = base + queryFor(sent++);
        client.bodies[slot].clear();
        CURL* easy = handles[slot].get();
        curl_easy_setopt(easy, CURLOPT_URL, urls[slot].c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(slot));
        started[easy] = SteadyClock::now();
        curl_multi_add_handle(multi.get(), easy);
    };
    for (std::size_t slot = 0; slot < handles.size(); ++slot) {
        send(slot);
    }
    const auto deadline = startTime + std::chrono::seconds(60);
    while (answered < kRequests && SteadyClock::now() < deadline) {
        int running = 0;
        curl_multi_perform(multi.get(), &running);
        int queued = 0;
        bool added = false;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            if (message->data.result != CURLE_OK) {
                figures.fail(curl_easy_strerror(message->data.result));
            }
            curl_multi_remove_handle(multi.get(), easy);
            void* slot = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &slot);
            if (!parsesAsAReply(client.bodies[reinterpret_cast<std::size_t>(slot)])) {
                figures.fail("a reply did not parse");
            }
            figures.latencies.push_back(microseconds(SteadyClock::now() - started[easy]));
            ++answered;
            if (sent < kRequests) {
                send(reinterpret_cast<std::size_t>(slot));
                added = true;
            }
        }
        // A transfer just added is started by the next perform, not by waiting on the others' sockets.
        if (answered < kRequests && !added) {
            curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
    }
    if (answered < kRequests) {
        figures.fail("the requests were not all answered within a minute");
    }
    figures.cpu = cpuSeconds() - cpuBefore;
    figures.seconds = std::chrono::duration<double>(SteadyClock::now() - startTime).count();
    return figures;
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

// Every run of one side at one size, and the ratio of each pair it was part of.
struct SideFigures {
    std::vector<double> requestsPerSecond;
    std::vector<double> cpuPerRequest;  // µs
    std::vector<double> p50;
    std::vector<double> p99;

    void add(const RunFigures& run) {
        requestsPerSecond.push_back(run.requestsPerSecond());
        cpuPerRequest.push_back(run.cpu * 1e6 / kRequests);
        p50.push_back(percentile(run.latencies, 0.50));
        p99.push_back(percentile(run.latencies, 0.99));
    }
    void print(const char* size, const char* side) const {
        std::printf(
            "%-6s %-15s %7.0f requests/s, %6.1f µs CPU per request, latency p50 %5.0f µs, p99 %5.0f µs\n",
            size, side, median(requestsPerSecond), median(cpuPerRequest), median(p50), median(p99));
    }
};

}  // namespace

int main() {
    const pid_t server = startServerProcess();
    if (server < 0) {
        std::fprintf(stderr, "bench_request_engine: the server did not start\n");
        return 1;
    }
    const bool coreApart = keepClientCoreApart(true);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const vorn::testing::TempFolder data;
    vorn::platform::Environment::configure(data.path(), data.path());
    const auto engine = vorn::VornJsonEngine::resetSharedEngine(serverHost() + "/Vornia");
    engine->setProjectId("bench");
    engine->useCache();
    PlainClient plainClient;

    SideFigures engineFigures[2];
    SideFigures plainFigures[2];
    std::vector<double> pairRatios[2];
    std::string failure;
    const auto started = SteadyClock::now();
    int rounds = 0;
    for (; rounds < kRounds && failure.empty(); ++rounds) {
        if (rounds >= kFewestRounds && SteadyClock::now() - started > kRoundsBudget) {
            break;
        }
        for (int size = 0; size < 2; ++size) {
            const bool engineFirst = (rounds + size) % 2 == 0;
            RunFigures first =
                engineFirst ? throughTheEngine(*engine, size) : throughPlainCurl(plainClient, size);
            RunFigures second =
                engineFirst ? throughPlainCurl(plainClient, size) : throughTheEngine(*engine, size);
            const RunFigures& engineRun = engineFirst ? first : second;
            const RunFigures& plainRun = engineFirst ? second : first;
            failure = !engineRun.failure.empty()  ? "engine: " + engineRun.failure
                      : !plainRun.failure.empty() ? "plain libcurl: " + plainRun.failure
                                                  : std::string();
            engineFigures[size].add(engineRun);
            plainFigures[size].add(plainRun);
            pairRatios[size].push_back(engineRun.requestsPerSecond() / plainRun.requestsPerSecond());
        }
    }
    vorn::VornJsonEngine::resetSharedEngine("");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (!failure.empty()) {
        std::fprintf(stderr, "bench_request_engine: %s\n", failure.c_str());
        return 1;
    }

    std::printf("medians of %d pairs of runs of %d requests, %d in flight, server in its own process%s\n",
                rounds, kRequests, kInFlight, coreApart ? ", the client on a core of its own" : "");
    double weakest = 0;
    for (int size = 0; size < 2; ++size) {
        engineFigures[size].print(kSizeNames[size], "VornJsonEngine");
        plainFigures[size].print(kSizeNames[size], "plain libcurl");
        const double ratio = median(pairRatios[size]);
        std::printf("%-6s requests/s against plain libcurl, median of the pairs: %.2f\n", kSizeNames[size],
                    ratio);
        weakest = size == 0 ? ratio : std::min(weakest, ratio);
    }
    std::printf("ratio: %.2f\n", weakest);
    return 0;
}
