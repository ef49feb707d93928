// Time from exec to the runtime's readiness event ("vornia: ready after ...": the start-up requests
// answered and the root container built) on the demo bundle against the demo server. Both clocks of a
// pair stop at the program's line saying it is ready, before it is torn down. The demo server is started
// once, before timing. The cases run in pairs, one right after the other (which goes first alternates):
// a spell of load on the machine weighs on both of a pair; the ratio of each pair is taken, and their
// median printed. Three runs, each ending with its ratio:
//   bench_startup                a first start (a fresh data folder each time) next to its floor
//                                (bench_startup_floor: the same libraries, descriptions and tables, the
//                                same requests made at once with plain libcurl, the pictures among the
//                                replies decoded, and the bundle's pictures the runtime read, decoded
//                                once each); goal: 1.25
//   bench_startup --full-caches  a second start on the data a first start left with 50,000 cached
//                                picture replies, 20,000 local pictures and 100,000 cached list replies
//                                added, next to a second start on that data as it was; goal: 1.1
//   bench_startup --large-splash a first start whose splash lists 200 photo-like JPEGs of 4096 x 4096
//                                pixels (4.4 MB each), next to a first start on the demo's splash;
//                                goal: 1.5
//   bench_startup --local-pictures
//                                the longest `wait 0.1` of the console over the 20 s after a second
//                                start with 50,000 local pictures (55 MB: the folder is emptied then),
//                                next to one with none; 3 pairs, all six runs at once; goal: 1.2
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/PictureFixtures.h"

namespace {

namespace fs = std::filesystem;
using vorn::bench::ChildProcess;
using vorn::bench::median;
using vorn::bench::SteadyClock;

constexpr int kPairs = 21;
constexpr char kReadyLine[] = "vornia: ready after ";
constexpr char kFloorReadyLine[] = "bench_startup_floor: ready";
constexpr int kCachedEntries = 100'000;
constexpr int kCachedPictureReplies = 50'000;
constexpr int kLocalPictures = 20'000;
constexpr int kSplashPictures = 200;
constexpr int kFolderPairs = 3;
constexpr int kFolderPictures = 50'000;
constexpr int kFolderPictureBytes = 1'126;  // 1.1 KB
constexpr double kWatchedSeconds = 20;
constexpr double kProbeSeconds = 0.1;

struct Paths {
    std::string vornia = VORNIA_PROGRAM;
    std::string server = DEMO_SERVER_PROGRAM;
    std::string floor = STARTUP_FLOOR_PROGRAM;
    std::string app;             // a copy of the demo bundle, whose files tell which ones a start read
    std::string bundlePictures;  // the bundle's pictures a first start read, one a line
    fs::path work;
    std::string host;
    std::string script;
    std::string requests;
    // The data folder a first start left.
    std::string afterFirstStart;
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

// Starts the runtime on the data folder and answers the milliseconds to its readiness line, or none when
// it never came.
std::optional<double> runUntilReady(const std::string& dataFolder, const std::string& host = paths().host) {
    const auto start = SteadyClock::now();
    ChildProcess vornia({paths().vornia, "run", "--app", paths().app, "--data", dataFolder, "--server", host,
                         "--script", paths().script},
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
    ChildProcess floor(
        {paths().floor, paths().app, freshDataFolder(), paths().requests, paths().bundlePictures}, {}, true);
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

// Adds `count` replies to the picture engine's cache folder, as a run that showed that many pictures
// leaves them: a body (about 1 KB) and what is known of it, per address.
bool fillPictureReplies(const std::string& dataFolder, int count) {
    const fs::path folder = fs::path(dataFolder) / "Library" / "Caches" / "HttpEngineCache";
    fs::create_directories(folder);
    const std::string body(1024, 'p');
    for (int entry = 0; entry < count; ++entry) {
        char key[17];
        std::snprintf(key, sizeof key, "%016x", 0x5a000000u + static_cast<unsigned>(entry));
        std::ofstream(folder / (std::string(key) + ".body"), std::ios::binary) << body;
        std::ofstream(folder / (std::string(key) + ".meta"))
            << R"({"etag":"","lastModified":"","url":"http://127.0.0.1/Vornia/pictures/p)" << entry
            << R"(.png"})";
    }
    return fs::is_directory(folder);
}

// Adds `count` pictures of `size` bytes (by default about 900: the folder stays under the size that
// empties it) to the local picture folder.
bool fillLocalPictures(const std::string& dataFolder, int count, std::size_t size = 900) {
    const fs::path folder = fs::path(dataFolder) / "Documents" / "CachesImage";
    fs::create_directories(folder);
    const std::string bytes(size, 'l');
    for (int entry = 0; entry < count; ++entry) {
        std::ofstream(folder / ("picture-" + std::to_string(entry) + ".png"), std::ios::binary) << bytes;
    }
    return fs::is_directory(folder);
}

// The local pictures of one data folder put in another's as links to the same files: written once.
bool linkLocalPictures(const std::string& from, const std::string& to) {
    const fs::path source = fs::path(from) / "Documents" / "CachesImage";
    const fs::path folder = fs::path(to) / "Documents" / "CachesImage";
    std::error_code error;
    fs::create_directories(folder, error);
    for (const auto& entry : fs::directory_iterator(source)) {
        if (!fs::exists(folder / entry.path().filename(), error)) {
            fs::create_hard_link(entry.path(), folder / entry.path().filename(), error);
        }
        if (error) {
            return false;
        }
    }
    return true;
}

// The bundle's pictures a start read: the copy's access times are set long ago first, so that a read
// moves them on.
std::vector<std::string> picturesReadBy(const std::function<bool()>& start) {
    const fs::path www = fs::path(paths().app) / "projectinfo.bundle" / "www";
    const auto isPicture = [](const fs::path& path) {
        return path.extension() == ".png" || path.extension() == ".jpg";
    };
    const timespec longAgo{946684800, 0};  // 2000-01-01, before any file's modification
    for (const auto& entry : fs::recursive_directory_iterator(www)) {
        if (entry.is_regular_file() && isPicture(entry.path())) {
            const timespec times[2] = {longAgo, {0, UTIME_OMIT}};
            ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
        }
    }
    std::vector<std::string> read;
    if (!start()) {
        return read;
    }
    for (const auto& entry : fs::recursive_directory_iterator(www)) {
        struct stat info {};
        if (entry.is_regular_file() && isPicture(entry.path()) && ::stat(entry.path().c_str(), &info) == 0 &&
            info.st_atim.tv_sec > longAgo.tv_sec) {
            read.push_back(entry.path().string());
        }
    }
    return read;
}

// One first start: the start-up requests as the demo server logged them (as whole addresses, for the
// floor), the bundle's pictures it read (for the floor), and the data folder it left.
bool recordFirstStart(const std::string& serverLog) {
    const std::string firstStart = freshDataFolder();
    const auto pictures = picturesReadBy([&] { return runUntilReady(firstStart).has_value(); });
    if (pictures.empty()) {
        std::cerr << "bench_startup: no start, or no bundle picture read (are access times kept here?)\n";
        return false;
    }
    std::ofstream(paths().bundlePictures) << [&] {
        std::string lines;
        for (const std::string& picture : pictures) {
            lines += picture + "\n";
        }
        return lines;
    }();
    paths().afterFirstStart = (paths().work / "after-first-start").string();
    fs::copy(firstStart, paths().afterFirstStart, fs::copy_options::recursive);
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
    std::printf("the first start made %d requests and read %zu of the bundle's pictures\n", count,
                pictures.size());
    return count > 0;
}

int firstStartsAgainstTheFloor() {
    PairedCases starts;
    for (int pair = 0; pair < kPairs; ++pair) {
        if (!starts.runPair(
                pair % 2 == 0, [] { return runUntilReady(freshDataFolder()); }, runFloorUntilReady)) {
            std::cerr << "bench_startup: vornia or the floor never said it was ready\n";
            return 1;
        }
    }
    std::printf(
        "medians of %d pairs of first starts: exec to readiness %.1f ms, floor %.1f ms (goal: 1.25)\n",
        kPairs, median(starts.first), median(starts.second));
    std::printf("ratio: %.2f\n", median(starts.ratios));
    return 0;
}

// Second starts on two copies of what a first start left, one with full caches. A start changes little
// of its data folder, so each copy serves every pair.
int secondStartsWithFullCaches() {
    const std::string full = (paths().work / "with-full-caches").string();
    const std::string asLeft = (paths().work / "as-left").string();
    fs::copy(paths().afterFirstStart, full, fs::copy_options::recursive);
    fs::copy(paths().afterFirstStart, asLeft, fs::copy_options::recursive);
    if (!fillResponseCache(full, kCachedEntries) || !fillPictureReplies(full, kCachedPictureReplies) ||
        !fillLocalPictures(full, kLocalPictures)) {
        std::cerr << "bench_startup: the caches could not be filled\n";
        return 1;
    }
    ::sync();
    PairedCases starts;
    for (int pair = 0; pair < kPairs; ++pair) {
        if (!starts.runPair(
                pair % 2 == 0, [&] { return runUntilReady(full); }, [&] { return runUntilReady(asLeft); })) {
            std::cerr << "bench_startup: a second start never said it was ready\n";
            return 1;
        }
    }
    std::printf(
        "medians of %d pairs of second starts: %.1f ms with %d cached picture replies, %d local pictures "
        "and %d cached list replies, %.1f ms without (goal: 1.1)\n",
        kPairs, median(starts.first), kCachedPictureReplies, kLocalPictures, kCachedEntries,
        median(starts.second));
    std::printf("ratio: %.2f\n", median(starts.ratios));
    return 0;
}

// First starts whose splash lists 200 pictures of 4096 x 4096 (a server of their own) against first
// starts on the demo's splash.
int firstStartsWithALargeSplash() {
    const std::string fixtures = (paths().work / "fixtures").string();
    if (!vorn::bench::copyFixtures(DEMO_FIXTURES_DIR, fixtures)) {
        std::cerr << "bench_startup: the demo server's fixtures could not be copied\n";
        return 1;
    }
    const fs::path picture = paths().work / "large.jpg";
    if (!vorn::bench::writePhotoJpeg(picture.string(), 4096, 4096)) {
        std::cerr << "bench_startup: the large picture could not be written\n";
        return 1;
    }
    std::string list;
    for (int index = 0; index < kSplashPictures; ++index) {
        const std::string name = "splash-large-" + std::to_string(index) + ".jpg";
        // Each under a name of its own, all one file on the disk: 200 copies would take 900 MB.
        fs::create_hard_link(picture, fs::path(fixtures) / "pictures" / name);
        list += std::string(index == 0 ? "" : ",") + "\"${SERVER}/Vornia/pictures/" + name + "\"";
    }
    std::ofstream(fs::path(fixtures) / "tabs_getAnimation.action.json")
        << R"({"interval": "3", "imageURL": [)" << list << "]}";
    vorn::bench::DemoServer large(paths().server, (paths().work / "large-splash").string(), fixtures);
    if (large.host.empty()) {
        std::cerr << "bench_startup: the demo server did not start on the large splash\n";
        return 1;
    }
    PairedCases starts;
    for (int pair = 0; pair < kPairs; ++pair) {
        if (!starts.runPair(
                pair % 2 == 0, [&] { return runUntilReady(freshDataFolder(), large.host); },
                [] { return runUntilReady(freshDataFolder()); })) {
            std::cerr << "bench_startup: a start never said it was ready\n";
            return 1;
        }
    }
    std::printf(
        "medians of %d pairs of first starts: %.1f ms with a splash of %d photos of 4096 x 4096 (%zu "
        "bytes each), %.1f ms with the demo's (goal: 1.5)\n",
        kPairs, median(starts.first), kSplashPictures, static_cast<std::size_t>(fs::file_size(picture)),
        median(starts.second));
    std::printf("ratio: %.2f\n", median(starts.ratios));
    return 0;
}

// Starts the runtime on the data folder with a script of `wait 0.1` after `wait 0.1`, and answers the
// longest time between two of the console's answers within the first 20 s after the exec (a wait that
// took longer than asked waited for a turn of the main loop that long), in milliseconds.
class WaitProbe {
  public:
    explicit WaitProbe(const std::string& dataFolder, int index) {
        const std::string fifo = (paths().work / ("probe-" + std::to_string(index) + ".fifo")).string();
        ::mkfifo(fifo.c_str(), 0600);
        // Opened for reading before the runtime starts: its opening for writing, before its exec, would
        // otherwise wait for a reader that waits for the exec.
        answers_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (answers_ < 0) {
            return;
        }
        ::fcntl(answers_, F_SETFL, ::fcntl(answers_, F_GETFL) & ~O_NONBLOCK);
        start_ = SteadyClock::now();
        vornia_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{paths().vornia, "run", "--app", paths().app, "--data", dataFolder,
                                     "--server", paths().host, "--script", probeScript()},
            fifo);
        if (vornia_->started()) {
            reader_ = std::thread([this] { longest_ = readAnswers(); });
        }
    }
    ~WaitProbe() {
        if (reader_.joinable()) {
            reader_.join();
        }
        if (answers_ >= 0) {
            ::close(answers_);
        }
    }
    WaitProbe(const WaitProbe&) = delete;
    WaitProbe& operator=(const WaitProbe&) = delete;

    // Waits for the watch to end; none when the console never answered twice.
    std::optional<double> longestWait() {
        if (reader_.joinable()) {
            reader_.join();
        }
        vornia_.reset();
        return longest_;
    }

  private:
    static std::string probeScript() {
        const std::string path = (paths().work / "probe.vornia").string();
        if (!fs::exists(path)) {
            std::ofstream script(path);
            for (int wait = 0; wait < static_cast<int>(kWatchedSeconds / kProbeSeconds) + 20; ++wait) {
                script << "wait " << kProbeSeconds << "\n";
            }
            script << "quit\n";
        }
        return path;
    }

    std::optional<double> readAnswers() {
        std::optional<double> previous;
        std::optional<double> longest;
        std::string pending;
        char buffer[4096];
        for (ssize_t count = 0; (count = ::read(answers_, buffer, sizeof buffer)) > 0;) {
            const double now = vorn::bench::millisecondsSince(start_);
            if (now > kWatchedSeconds * 1000) {
                vornia_->terminate();
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(count));
            for (std::size_t end = 0; (end = pending.find('\n')) != std::string::npos;
                 pending.erase(0, end + 1)) {
                if (!pending.starts_with("waited")) {
                    continue;
                }
                if (previous) {
                    longest = std::max(longest.value_or(0), now - *previous);
                }
                previous = now;
            }
        }
        return longest;
    }

    int answers_ = -1;
    SteadyClock::time_point start_;
    std::unique_ptr<ChildProcess> vornia_;
    std::optional<double> longest_;
    std::thread reader_;
};

// Second starts with 50,000 local pictures against second starts with none, every run at once: each
// pair's ratio is that of the two longest waits.
int localPicturesAgainstNone() {
    std::vector<std::string> full;
    std::vector<std::string> none;
    for (int pair = 0; pair < kFolderPairs; ++pair) {
        full.push_back((paths().work / ("full-" + std::to_string(pair))).string());
        none.push_back((paths().work / ("none-" + std::to_string(pair))).string());
        fs::copy(paths().afterFirstStart, full.back(), fs::copy_options::recursive);
        fs::copy(paths().afterFirstStart, none.back(), fs::copy_options::recursive);
        fs::remove_all(fs::path(none.back()) / "Documents" / "CachesImage");
        if (pair == 0 ? !fillLocalPictures(full.back(), kFolderPictures, kFolderPictureBytes)
                      : !linkLocalPictures(full.front(), full.back())) {
            std::cerr << "bench_startup: the local pictures could not be written\n";
            return 1;
        }
    }
    ::sync();
    std::vector<std::unique_ptr<WaitProbe>> probes;
    for (int pair = 0; pair < kFolderPairs; ++pair) {
        probes.push_back(std::make_unique<WaitProbe>(full[pair], 2 * pair));
        probes.push_back(std::make_unique<WaitProbe>(none[pair], 2 * pair + 1));
    }
    std::vector<double> withPictures;
    std::vector<double> without;
    std::vector<double> ratios;
    for (int pair = 0; pair < kFolderPairs; ++pair) {
        const auto a = probes[2 * pair]->longestWait();
        const auto b = probes[2 * pair + 1]->longestWait();
        if (!a || !b) {
            std::cerr << "bench_startup: a console never answered its waits\n";
            return 1;
        }
        withPictures.push_back(*a);
        without.push_back(*b);
        ratios.push_back(*a / *b);
        std::printf("pair %d: longest wait %.1f ms with %d local pictures, %.1f ms with none\n", pair + 1, *a,
                    kFolderPictures, *b);
    }
    for (const std::string& folder : full) {
        if (fs::exists(fs::path(folder) / "Documents" / "CachesImage" / "picture-0.png")) {
            std::cerr << "bench_startup: a run left its full picture folder as it was\n";
            return 1;
        }
    }
    std::printf(
        "medians of %d pairs, all at once: the longest `wait %.1f` within %.0f s of the start took %.1f ms "
        "with %d local pictures of %d bytes, %.1f ms with none (goal: 1.2)\n",
        kFolderPairs, kProbeSeconds, kWatchedSeconds, median(withPictures), kFolderPictures,
        kFolderPictureBytes, median(without));
    std::printf("ratio: %.2f\n", median(ratios));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    if (argc > 2 ||
        (argc == 2 && mode != "--full-caches" && mode != "--large-splash" && mode != "--local-pictures")) {
        std::cerr << "usage: bench_startup [--full-caches | --large-splash | --local-pictures]\n";
        return 2;
    }
    paths().work = fs::temp_directory_path() / ("vornia-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(paths().work);
    paths().app = (paths().work / "app").string();
    fs::copy(DEMO_APP_DIR, paths().app, fs::copy_options::recursive);
    paths().script = (paths().work / "quit.vornia").string();
    paths().requests = (paths().work / "requests.txt").string();
    paths().bundlePictures = (paths().work / "bundle-pictures.txt").string();
    std::ofstream(paths().script) << "quit\n";
    int status = 0;
    {
        vorn::bench::DemoServer server(paths().server, paths().work.string());
        paths().host = server.host;
        if (server.host.empty() || !recordFirstStart(server.logFile)) {
            std::cerr << "bench_startup: the demo server or the runtime did not start\n";
            status = 1;
        } else if (mode == "--full-caches") {
            status = secondStartsWithFullCaches();
        } else if (mode == "--large-splash") {
            status = firstStartsWithALargeSplash();
        } else if (mode == "--local-pictures") {
            status = localPicturesAgainstNone();
        } else {
            status = firstStartsAgainstTheFloor();
        }
    }
    fs::remove_all(paths().work);
    return status;
}
