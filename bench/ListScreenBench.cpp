// Opens the product list screen on a reply of 10, 100, 1,000 and 10,000 products, from the request to the
// first screenful of rows laid out, and then loads a next page of 20 products onto the rows listed. Each
// run is a process of its own (this program again, with "--case"), so that its memory is its own: the
// memory added is the peak resident memory of the run less the resident memory before it.
//
// The floor fetches the same reply from the same server with plain libcurl, parses it once with the JSON
// library and stores its bytes once in the response cache's table (one transaction, plain SQLite with the
// same settings), keeping the parsed rows. Both sides run interleaved in a random order, and the medians
// are compared. The ratio is the screen's time against the floor's, the worse of those at 100 rows and at
// 10,000 rows (goal: 2). The next page starts with the caches cleared of what the open left in them, at
// every size alike.
#include <curl/curl.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Modules/Product/QuonProductListLayout1ViewController.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Storage/Database.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "bench/ChildProcess.h"
#include "bench/LocalHttpServer.h"
#include "bench/MemoryWatch.h"
#include "bench/ScreenCase.h"

namespace {

namespace fs = std::filesystem;
using namespace vorn;
using bench::ChildProcess;
using bench::startMemoryWatch;
using bench::statusKilobytes;
using bench::SteadyClock;

constexpr int kRepetitions = 7;
constexpr double kGoal = 2;
constexpr int kNextPageRows = 20;
const std::vector<int> kSizes = {10, 100, 1'000, 10'000};
constexpr const char* kAction = "tabs_getWJProductListByCategory.action";
constexpr const char* kListScreen = "QuonProductListLayout1ViewController";

// One product as the server sends it (about 340 bytes of JSON: 10,000 make a reply of 3.4 MB).
platform::Dictionary productRecord(int id) {
    const std::string picture = "http://127.0.0.1:1/pictures/tea" + std::to_string(id % 8) + ".png";
    return {{"id", std::to_string(id)},
            {"productName", "西湖龙井 明前特级 " + std::to_string(id)},
            {"price", std::to_string(100 + id % 900)},
            {"unit", "3"},
            {"unit_text", ""},
            {"currency", "1"},
            {"rating", std::to_string(id % 6)},
            {"remark", "一芽一叶，豆香清雅。"},
            {"productCode", "TC" + std::to_string(id)},
            {"categoryCode", "C01"},
            {"productImageVOList", {{{"imageURL", picture}}}},
            {"date", "2024-04-01"}};
}

// Page 1 holds `rows` products (ids 1 to rows); page 2 the next 20. The listing has two pages.
std::string wrappedPage(int rows, int page) {
    platform::Dictionary records = platform::Dictionary::array();
    const int first = page == 1 ? 1 : rows + 1;
    const int count = page == 1 ? rows : kNextPageRows;
    for (int id = first; id < first + count; ++id) {
        records.push_back(productRecord(id));
    }
    const platform::Dictionary reply = {
        {"count", rows + kNextPageRows}, {"pageCount", rows}, {"current", page}, {"pageList", records}};
    return "vorniacallback(" + reply.dump() + ")";
}

// The bytes gzipped, as the server sends them to a client that takes gzip.
std::string gzipped(const std::string& bytes) {
    z_stream stream{};
    constexpr int kGzipWindow = 15 + 16;  // zlib's largest window, with a gzip header
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("zlib could not start");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("zlib could not compress a reply");
    }
    return out;
}

// The product list's server: the tab id names the number of rows, "current" the page. Each reply is
// compressed once, before any request: compressing the 3.1 MB reply anew for each request (the HTTP
// library's way) would time the server on both sides and thin the ratio out.
class ProductServer {
  public:
    ProductServer()
        : server_([this](httplib::Server& server) {
              for (const int rows : kSizes) {
                  for (const int page : {1, 2}) {
                      const std::string reply = wrappedPage(rows, page);
                      replies_[{rows, page}] = {reply, gzipped(reply)};
                  }
              }
              server.Get(std::string("/Vornia/") + kAction, [this](const httplib::Request& request,
                                                                   httplib::Response& response) {
                  const int rows = std::atoi(request.get_param_value("customizeTabId").c_str());
                  const int page = std::atoi(request.get_param_value("current").c_str());
                  const auto found = replies_.find({rows, page});
                  if (found == replies_.end()) {
                      response.status = 404;
                      return;
                  }
                  const auto& [plain, compressed] = found->second;
                  if (request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos) {
                      // A type the library leaves as it is, so it is not compressed again.
                      response.set_header("Content-Encoding", "gzip");
                      response.set_content(compressed, "application/octet-stream");
                  } else {
                      response.set_content(plain, "text/plain");
                  }
              });
          }) {}

    std::string host() const { return server_.host(); }

  private:
    struct Reply {
        std::string plain;
        std::string compressed;
    };
    std::map<std::pair<int, int>, Reply> replies_;
    bench::LocalHttpServer server_;
};

struct CaseFigures {
    double openMilliseconds = 0;
    long addedKilobytes = 0;
    double nextPageMilliseconds = 0;
};

// ---- The screen ----------------------------------------------------------------------------------

void writeBundle(const std::string& bundle, int rows) {
    const platform::Dictionary texts = {{"CONFIRM_STRING", "确定"},
                                        {"NO_DATA_STRING", "暂无数据"},
                                        {"LOADING_STRING", "加载中..."},
                                        {"LOADING_ERROR_STRING", "加载失败"}};
    const platform::Dictionary tabs = {{{"filePath", "splash"}, {"data", {{"interval", "3"}}}},
                                       {{"sysTabName", "Home-Page"},
                                        {"layout", "layout16"},
                                        {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}}}},
                                       {{"sysTabName", "QuonProductList"},
                                        {"sysTabNameTag", "QuonProductList"},
                                        {"layout", "layout1"},
                                        {"customizeId", std::to_string(rows)},
                                        {"data", {{"tabTitle", "好茶"}}}}};
    bench::writeScreenBundle(bundle, texts, {{"tomcatUrl", "shop.example.com"}, {"dataList", tabs}});
}

// Writes over a buffer many times the size of a core's own caches. The open just before leaves the
// caches as its rows left them: after 10,000 rows the code and data of a request are out of them, after
// 100 rows they are still in. A next page comes after other work in use (the rows scrolled through), so
// both sides start it from caches that hold none of it.
void leaveCachesCold() {
    constexpr std::size_t kBytes = 64 << 20;
    constexpr std::size_t kLine = 64;
    std::vector<unsigned char> sweep(kBytes);
    // Through a volatile pointer, so that the stores to a buffer freed unread are kept.
    volatile unsigned char* const bytes = sweep.data();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t at = 0; at < kBytes; at += kLine) {
            bytes[at] = static_cast<unsigned char>(at / kLine + pass);
        }
    }
}

// Turns the main loop until `done` holds, then runs what is ready (the layout that follows a reload).
bool runUntil(const std::function<bool()>& done) {
    platform::RunLoop& loop = platform::RunLoop::main();
    const bool reached = loop.runUntil(done, platform::Duration(30.0));
    for (int round = 0; round < 100 && loop.runOnce(); ++round) {
    }
    return reached;
}

int runScreen(const std::string& host, const std::string& folder, int rows, CaseFigures& figures) {
    writeBundle(folder + "/bundle", rows);
    bench::startScreenCase(folder);
    const screens::ScopedScreenContext installed(bench::describedContext());
    openLocalTables();
    // The application's start opens the response cache's connection, long before any list opens; the
    // floor too opens its connection before its clock starts.
    VornCacheDao::sharedDao();
    VornJsonEngine::resetSharedEngine(host + "/Vornia");
    const auto engineIdle = [] {
        return VornJsonEngine::sharedEngine()->waitingGetCount() == 0;
    };

    const long before = startMemoryWatch();
    const auto opening = SteadyClock::now();
    auto list = std::dynamic_pointer_cast<product::QuonProductListLayout1ViewController>(
        installed.context().screenRegistry().create(kListScreen));
    const auto navigation = std::make_shared<platform::NavigationController>(list);
    const auto window = std::make_shared<platform::Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    list->view();
    if (!runUntil(
            [&] { return engineIdle() && list->dataSource().size() == static_cast<std::size_t>(rows); }) ||
        list->dataTableView().dataTableView().visibleCells().empty()) {
        std::cerr << "the list did not show its " << rows << " rows\n";
        return 1;
    }
    figures.openMilliseconds = bench::millisecondsSince(opening);
    figures.addedKilobytes = statusKilobytes("VmHWM") - before;

    leaveCachesCold();
    const auto nextPage = SteadyClock::now();
    list->reloadMoreDataOfTableView(list->dataTableView());
    if (!runUntil([&] {
            return engineIdle() &&
                   list->dataSource().size() == static_cast<std::size_t>(rows + kNextPageRows);
        })) {
        std::cerr << "the next page was not merged\n";
        return 1;
    }
    figures.nextPageMilliseconds = bench::millisecondsSince(nextPage);
    return 0;
}

// ---- The floor -----------------------------------------------------------------------------------

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

std::string fetch(const std::string& url) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    std::string body;
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    return curl_easy_perform(easy.get()) == CURLE_OK ? body : std::string();
}

class PlainCache {
  public:
    explicit PlainCache(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, platform::Database::kBusyTimeoutMilliseconds);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        for (const std::string& statement : VornCacheDao::tableStatements()) {
            exec(statement.c_str());
        }
    }
    ~PlainCache() { sqlite3_close_v2(db_); }
    PlainCache(const PlainCache&) = delete;
    PlainCache& operator=(const PlainCache&) = delete;

    bool replace(const std::string& key, std::string_view json) {
        exec("BEGIN");
        run("DELETE FROM tb_cachedData WHERE tabid = ? AND url = ?", key, {});
        run("INSERT INTO tb_cachedData (json,tabid,url,currentpage) VALUES (?,?,?,1)", key, json);
        return exec("COMMIT");
    }

  private:
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Binds the key and the action, after the JSON text when there is one.
    void run(const char* sql, const std::string& key, std::string_view json) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        int index = 1;
        if (!json.empty()) {
            sqlite3_bind_text(statement, index++, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
        }
        sqlite3_bind_text(statement, index++, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, index, kAction, -1, SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    }

    sqlite3* db_ = nullptr;
};

int runFloor(const std::string& host, const std::string& folder, int rows, CaseFigures& figures) {
    fs::create_directories(folder);
    PlainCache cache(folder + "/model.sqlite");
    const std::string url = "http://" + host + "/Vornia/" + kAction +
                            "?customizeTabId=" + std::to_string(rows) +
                            "&current=1&jsoncallback=vorniacallback";
    const long before = startMemoryWatch();
    const auto opening = SteadyClock::now();
    const std::string body = fetch(url);
    const std::string_view prefix = "vorniacallback(";
    if (body.size() < prefix.size() + 1) {
        std::cerr << "the floor's request failed\n";
        return 1;
    }
    const std::string_view json(body.data() + prefix.size(), body.size() - prefix.size() - 1);
    platform::Dictionary reply = platform::Dictionary::parse(json, nullptr, false);
    cache.replace(std::to_string(rows), json);
    const platform::Dictionary listed = std::move(reply["pageList"]);
    if (listed.size() != static_cast<std::size_t>(rows)) {
        std::cerr << "the floor's reply did not hold its " << rows << " rows\n";
        return 1;
    }
    figures.openMilliseconds = bench::millisecondsSince(opening);
    figures.addedKilobytes = statusKilobytes("VmHWM") - before;
    return 0;
}

// One run in this process: prints "open-ms added-kB next-page-ms".
int runCase(const std::string& side, const std::string& host, const std::string& folder, int rows) {
    CaseFigures figures;
    const int status =
        side == "screen" ? runScreen(host, folder, rows, figures) : runFloor(host, folder, rows, figures);
    if (status == 0) {
        std::cout << figures.openMilliseconds << ' ' << figures.addedKilobytes << ' '
                  << figures.nextPageMilliseconds << '\n';
    }
    return status;
}

// ---- The comparison ------------------------------------------------------------------------------

struct Samples {
    std::vector<double> openMilliseconds;
    std::vector<double> addedMegabytes;
    std::vector<double> nextPageMilliseconds;
};

bool runChild(const std::string& program, const std::string& side, const std::string& host,
              const fs::path& work, int rows, int run, Samples& samples) {
    const std::string name = side + "-" + std::to_string(rows) + "-" + std::to_string(run);
    const std::string output = (work / (name + ".out")).string();
    ChildProcess child({program, "--case", side, host, (work / name).string(), std::to_string(rows)}, output,
                       true);
    std::string errors;
    while (const auto line = child.readErrorLine()) {
        errors += *line + "\n";
    }
    if (child.wait() != 0) {
        std::cerr << name << " failed:\n" << errors;
        return false;
    }
    std::ifstream figures(output);
    double open = 0;
    double added = 0;
    double nextPage = 0;
    if (!(figures >> open >> added >> nextPage)) {
        return false;
    }
    samples.openMilliseconds.push_back(open);
    samples.addedMegabytes.push_back(added / 1024);
    samples.nextPageMilliseconds.push_back(nextPage);
    return true;
}

int compare(const std::string& program) {
    const fs::path work = fs::temp_directory_path() / ("vornia-list-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    const ProductServer server;
    std::map<std::pair<std::string, int>, Samples> samples;
    std::vector<std::pair<std::string, int>> cases;
    for (const int rows : kSizes) {
        cases.emplace_back("screen", rows);
        cases.emplace_back("floor", rows);
    }
    std::mt19937 shuffle(std::random_device{}());
    bool allRan = true;
    for (int run = 0; run < kRepetitions && allRan; ++run) {
        std::shuffle(cases.begin(), cases.end(), shuffle);
        for (const auto& [side, rows] : cases) {
            allRan = allRan && runChild(program, side, server.host(), work, rows, run, samples[{side, rows}]);
        }
    }
    fs::remove_all(work);
    if (!allRan) {
        std::cerr << "bench_list_screen: a run failed\n";
        return 1;
    }
    std::printf(
        "medians of %d runs          screen ms   floor ms   time ratio   screen MB   floor MB   memory "
        "ratio\n",
        kRepetitions);
    for (const int rows : kSizes) {
        Samples& screen = samples[{"screen", rows}];
        Samples& floor = samples[{"floor", rows}];
        const double screenMs = bench::median(screen.openMilliseconds);
        const double floorMs = bench::median(floor.openMilliseconds);
        const double screenMb = bench::median(screen.addedMegabytes);
        const double floorMb = bench::median(floor.addedMegabytes);
        std::printf("open with %6d rows        %9.1f   %8.1f   %10.2f   %9.1f   %8.1f   %12.2f\n", rows,
                    screenMs, floorMs, screenMs / floorMs, screenMb, floorMb, screenMb / floorMb);
    }
    const double nextOnto100 = bench::median(samples[{"screen", 100}].nextPageMilliseconds);
    const double nextOnto10000 = bench::median(samples[{"screen", 10'000}].nextPageMilliseconds);
    std::printf("a next page of %d rows: %.2f ms onto 100 rows, %.2f ms onto 10,000 (%.2f times)\n",
                kNextPageRows, nextOnto100, nextOnto10000, nextOnto10000 / nextOnto100);
    const auto timeRatio = [&samples](int rows) {
        return bench::median(samples[{"screen", rows}].openMilliseconds) /
               bench::median(samples[{"floor", rows}].openMilliseconds);
    };
    // A short list's time is mostly what every open pays, a long one's what each row costs: both are held
    // to the goal, and the worse of the two is the benchmark's ratio.
    std::printf("time ratio at 100 rows %.2f, at 10,000 rows %.2f (goal: within %.0f times)\n",
                timeRatio(100), timeRatio(10'000), kGoal);
    std::printf("ratio: %.2f\n", std::max(timeRatio(100), timeRatio(10'000)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.size() == 6 && arguments[1] == "--case") {
        return runCase(arguments[2], arguments[3], arguments[4], std::stoi(arguments[5]));
    }
    return compare(fs::read_symlink("/proc/self/exe").string());
}
