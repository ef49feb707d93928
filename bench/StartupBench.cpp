// Time from exec to the runtime's readiness event ("vornia: ready after ...": the start-up requests
// answered and the root container built) on the demo bundle against the demo server, next to the floor
// of the same work (bench_startup_floor: the same libraries, descriptions, tables, the same requests made
// at once with plain libcurl, the pictures among the replies and the bundle's pictures decoded). Both
// clocks stop at the program's line saying it is ready, before it is torn down. Every run is a first
// start with a fresh data folder. The demo server is started once, before timing.
//
// Two more cases start the runtime a second time, on a copy of the data folder a first start left: once
// as it was, once with 100,000 entries (about 80 MB) added to the response cache, so that a start that
// grows with what the user browsed shows.
//
// The cases run in pairs, one right after the other (which goes first alternates): the runtime and its
// floor, a second start and one with the full cache. A spell of load on the machine weighs on both of a
// pair; the ratio of each pair is taken, and their median printed.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using vorn::bench::ChildProcess;
using vorn::bench::median;
using vorn::bench::SteadyClock;

constexpr int kPairs = 21;
constexpr char kReadyLine[] = "vornia: ready after ";
constexpr char kFloorReadyLine[] = "bench_startup_floor: ready";
constexpr int kCachedEntries = 100'000;

struct Paths {
    std::string vornia = VORNIA_PROGRAM;
    std::string server = DEMO_SERVER_PROGRAM;
    std::string floor = STARTUP_FLOOR_PROGRAM;
    std::string app = DEMO_APP_DIR;
    fs::path work;
    std::string host;
    std::string script;
    std::string requests;
    // Data folders a first start left, without and with a full response cache.
    std::string afterFirstStart;
    std::string withFullCache;
};

Paths& paths() {
    static Paths value;
    return value;
}

// A fresh data folder per run: every start is a first start.
std::string freshDataFolder() {
    static int runs = 0;
    const fs::path folder = paths().work / ("data-" + std::to_string(++runs));
    fs::remove_all(folder);
    return folder.string();
}

// A copy of a data folder left by an earlier start, made and written to the disk before the clock starts:
// otherwise the start's first sync would wait for the copy's 80 MB to reach the disk.
std::string copyOf(const std::string& template_) {
    const std::string folder = freshDataFolder();
    fs::copy(template_, folder, fs::copy_options::recursive);
    ::sync();
    return folder;
}

// Starts the runtime on the data folder and answers the milliseconds to its readiness line, or none when
// it never came.
std::optional<double> runUntilReady(const std::string& dataFolder) {
    const auto start = SteadyClock::now();
    ChildProcess vornia({paths().vornia, "run", "--app", paths().app, "--data", dataFolder, "--server",
                         paths().host, "--script", paths().script},
                        {}, true);
    while (const auto line = vornia.readErrorLine()) {
        if (line->starts_with(kReadyLine)) {
            return vorn::bench::millisecondsSince(start);
        }
    }
    return std::nullopt;
}

// Starts the floor on a fresh data folder and answers the milliseconds to its ready line.
std::optional<double> runFloorUntilReady() {
    const auto start = SteadyClock::now();
    ChildProcess floor({paths().floor, paths().app, freshDataFolder(), paths().requests}, {}, true);
    std::optional<double> elapsed;
    while (const auto line = floor.readErrorLine()) {
        if (*line == kFloorReadyLine) {
            elapsed = vorn::bench::millisecondsSince(start);
        }
    }
    return floor.wait() == 0 ? elapsed : std::nullopt;
}

// Two cases timed in pairs: every run of each, and the ratio of each pair (first case over second).
struct PairedCases {
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> ratios;

    // Runs one pair, `firstGoesFirst` saying which starts; false when a run failed.
    template <typename First, typename Second>
    bool runPair(bool firstGoesFirst, First runFirst, Second runSecond) {
        std::optional<double> a;
        std::optional<double> b;
        if (firstGoesFirst) {
            a = runFirst();
            b = runSecond();
        } else {
            b = runSecond();
            a = runFirst();
        }
        if (!a || !b) {
            return false;
        }
        first.push_back(*a);
        second.push_back(*b);
        ratios.push_back(*a / *b);
        return true;
    }
};

// Adds `entries` replies of about 800 bytes each to the response cache of the data folder's database.
bool fillResponseCache(const std::string& dataFolder, int entries) {
    sqlite3* db = nullptr;
    const std::string path = dataFolder + "/Documents/model.sqlite";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO tb_cachedData (json,tabid,url,currentpage) VALUES (?,?,?,1)", -1,
                       &insert, nullptr);
    bool done = insert != nullptr;
    for (int entry = 0; done && entry < entries; ++entry) {
        const std::string json = R"({"count":1,"pageList":[{"id":")" + std::to_string(entry) +
                                 R"(","text":")" + std::string(760, 'x') + R"("}]})";
        const std::string key = "tab-" + std::to_string(entry);
        sqlite3_bind_text(insert, 1, json.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, "tabs_getPhotoInfoTabList.action", -1, SQLITE_STATIC);
        done = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    done = sqlite3_exec(db, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
    sqlite3_close_v2(db);
    return done;
}

// The start-up requests of one start, as the demo server logged them, as whole addresses; the data
// folder that start left is kept as it is and with a full response cache.
bool recordStartupRequests(const std::string& serverLog) {
    const std::string firstStart = freshDataFolder();
    if (!runUntilReady(firstStart)) {
        return false;
    }
    paths().afterFirstStart = (paths().work / "after-first-start").string();
    paths().withFullCache = (paths().work / "with-full-cache").string();
    fs::copy(firstStart, paths().afterFirstStart, fs::copy_options::recursive);
    fs::copy(firstStart, paths().withFullCache, fs::copy_options::recursive);
    if (!fillResponseCache(paths().withFullCache, kCachedEntries)) {
        std::cerr << "bench_startup: the response cache could not be filled\n";
        return false;
    }
    std::ifstream log(serverLog);
    std::ofstream requests(paths().requests);
    int count = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("GET ")) {
            const std::string target = line.substr(4, line.find(' ', 4) - 4);
            requests << "http://" << paths().host << target << "\n";
            ++count;
        }
    }
    return count > 0;
}

// Copies the data folders before either clock of a pair starts, so the copying weighs on neither.
int timeInPairs() {
    PairedCases firstStarts;
    PairedCases secondStarts;
    for (int pair = 0; pair < kPairs; ++pair) {
        const bool runtimeFirst = pair % 2 == 0;
        if (!firstStarts.runPair(
                runtimeFirst, [] { return runUntilReady(freshDataFolder()); }, runFloorUntilReady)) {
            std::cerr << "bench_startup: vornia or the floor never said it was ready\n";
            return 1;
        }
        const std::string withFullCache = copyOf(paths().withFullCache);
        const std::string asLeft = copyOf(paths().afterFirstStart);
        if (!secondStarts.runPair(
                runtimeFirst, [&] { return runUntilReady(withFullCache); },
                [&] { return runUntilReady(asLeft); })) {
            std::cerr << "bench_startup: a second start never said it was ready\n";
            return 1;
        }
    }
    std::printf(
        "medians of %d pairs of second starts: %.1f ms, %.1f ms with %d cached replies; the pairs' "
        "median %.2f times\n",
        kPairs, median(secondStarts.second), median(secondStarts.first), kCachedEntries,
        median(secondStarts.ratios));
    std::printf("medians of %d pairs of starts: exec to readiness %.1f ms, floor %.1f ms\n", kPairs,
                median(firstStarts.first), median(firstStarts.second));
    std::printf("ratio: %.2f\n", median(firstStarts.ratios));
    return 0;
}

}  // namespace

int main() {
    paths().work = fs::temp_directory_path() / ("vornia-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(paths().work);
    paths().script = (paths().work / "quit.vornia").string();
    paths().requests = (paths().work / "requests.txt").string();
    std::ofstream(paths().script) << "quit\n";
    int status = 0;
    {
        vorn::bench::DemoServer server(paths().server, paths().work.string());
        paths().host = server.host;
        if (server.host.empty() || !recordStartupRequests(server.logFile)) {
            std::cerr << "bench_startup: the demo server or the runtime did not start\n";
            status = 1;
        } else {
            status = timeInPairs();
        }
    }
    fs::remove_all(paths().work);
    return status;
}
