// Saves and then reads 1,000 and 10,000 response-cache entries through VornCacheDao as the screens do
// (`replace`: in one transaction, the earlier reply of the key deleted and the new one inserted, the
// cache's bound checked every 64 rows) and through the plain SQLite C API with the same settings (WAL,
// synchronous=NORMAL, the same table and index) and the same statements, prepared once. Prints µs per
// save and per read for both sides, how a read grows from 1,000 to 10,000 entries, and the ratio: the
// accessor's speed against plain SQLite's in its weakest case (1.0 is as fast).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Strings.h"
#include "bench/RandomOrder.h"

namespace {

using namespace vorn;
using SteadyClock = std::chrono::steady_clock;

constexpr int kRepetitions = 7;
constexpr const char* kAction = "tabs_getPhotoInfoTabList.action";
constexpr const char* kInsert = "INSERT INTO tb_cachedData (json,tabid,url,currentpage) VALUES (?,?,?,?)";
constexpr const char* kDelete = "DELETE FROM tb_cachedData WHERE tabid = ? AND url = ?";
constexpr const char* kCount = "SELECT count(*) FROM tb_cachedData";
constexpr const char* kLoad =
    "SELECT * FROM tb_cachedData WHERE tabid = ? AND url = ? ORDER BY currentpage ASC";
const std::string kReply =
    R"({"count":"1","DataList":[{"id":"1","title":"A picture","pic":"http://h/p.jpg"}]})";

enum Side { kAccessor = 0, kPlainSqlite = 1 };

// A data folder of its own for each run, removed at the end; the cache table and its index created.
class BenchEnvironment {
  public:
    BenchEnvironment() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornia-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        folder_ = pattern;
        platform::Environment::configure(folder_ + "/bundle", folder_ + "/data");
        VornCacheDao::initDao();
    }
    ~BenchEnvironment() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    BenchEnvironment(const BenchEnvironment&) = delete;
    BenchEnvironment& operator=(const BenchEnvironment&) = delete;

  private:
    std::string folder_;
};

std::string keyOf(int entry) {
    return platform::format("tab-%d", entry);
}

// The same statements, prepared once, on a connection set up as the accessor's are. A read copies every
// column of every row into a record, as any caller would.
class PlainConnection {
  public:
    using Record = std::vector<std::string>;

    explicit PlainConnection(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, platform::Database::kBusyTimeoutMilliseconds);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr);
        sqlite3_prepare_v2(db_, kDelete, -1, &delete_, nullptr);
        sqlite3_prepare_v2(db_, kCount, -1, &count_, nullptr);
        sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &pageCount_, nullptr);
        sqlite3_prepare_v2(db_, "PRAGMA freelist_count", -1, &freePages_, nullptr);
        sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &pageSize_, nullptr);
        sqlite3_prepare_v2(db_, kLoad, -1, &load_, nullptr);
    }
    ~PlainConnection() {
        for (sqlite3_stmt* statement : {delete_, count_, pageCount_, freePages_, pageSize_}) {
            sqlite3_finalize(statement);
        }
        sqlite3_finalize(insert_);
        sqlite3_finalize(load_);
        sqlite3_close_v2(db_);
    }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    // The accessor's statements: the key's earlier reply deleted, the new one inserted and, every 64th
    // row, the entries counted and the file's pages read, in one transaction.
    void save(const std::string& key) {
        exec("BEGIN IMMEDIATE");
        sqlite3_bind_text(delete_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(delete_, 2, kAction, -1, SQLITE_STATIC);
        step(delete_);
        sqlite3_bind_text(insert_, 1, kReply.c_str(), static_cast<int>(kReply.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 3, kAction, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert_, 4, 1);
        step(insert_);
        if (sqlite3_last_insert_rowid(db_) % VornCacheDao::kTrimEvery == 0) {
            for (sqlite3_stmt* statement : {count_, pageCount_, freePages_, pageSize_}) {
                step(statement);
            }
        }
        exec("COMMIT");
    }

    std::vector<Record> load(const std::string& key) {
        sqlite3_bind_text(load_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(load_, 2, kAction, -1, SQLITE_STATIC);
        std::vector<Record> rows;
        while (sqlite3_step(load_) == SQLITE_ROW) {
            Record& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(load_); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(load_, column));
                row.emplace_back(text != nullptr ? text : "");
            }
        }
        sqlite3_reset(load_);
        return rows;
    }

  private:
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }
    // Runs a statement to its end and makes it ready for the next use.
    void step(sqlite3_stmt* statement) {
        int code = SQLITE_ROW;
        while (code == SQLITE_ROW) {
            code = sqlite3_step(statement);
        }
        if (code != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        sqlite3_reset(statement);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* pageCount_ = nullptr;
    sqlite3_stmt* freePages_ = nullptr;
    sqlite3_stmt* pageSize_ = nullptr;
    sqlite3_stmt* load_ = nullptr;
};

double microsecondsPer(SteadyClock::duration duration, int count) {
    return std::chrono::duration<double, std::micro>(duration).count() / count;
}

// Writes `entries` entries, then reads each once, and reports µs per write and per read.
template <typename Save, typename Load>
void writeThenRead(benchmark::State& state, int entries, Save save, Load load) {
    for (auto _ : state) {
        const auto writing = SteadyClock::now();
        for (int entry = 0; entry < entries; ++entry) {
            save(keyOf(entry));
        }
        const auto reading = SteadyClock::now();
        for (int entry = 0; entry < entries; ++entry) {
            auto rows = load(keyOf(entry));
            if (rows.size() != 1) {
                state.SkipWithError("an entry was not found");
            }
            benchmark::DoNotOptimize(rows);
        }
        const auto end = SteadyClock::now();
        state.counters["write_us"] = microsecondsPer(reading - writing, entries);
        state.counters["read_us"] = microsecondsPer(end - reading, entries);
    }
}

void responseCache(benchmark::State& state) {
    const auto side = static_cast<Side>(state.range(0));
    const auto entries = static_cast<int>(state.range(1));
    const BenchEnvironment environment;
    if (side == kAccessor) {
        auto& cache = VornCacheDao::sharedDao();
        writeThenRead(
            state, entries, [&](const std::string& key) { cache.replace(kAction, key, kReply); },
            [&](const std::string& key) { return cache.load(kAction, key); });
    } else {
        PlainConnection connection(DB::databasePath());
        writeThenRead(
            state, entries, [&](const std::string& key) { connection.save(key); },
            [&](const std::string& key) { return connection.load(key); });
    }
}

BENCHMARK(responseCache)
    ->ArgNames({"plain", "entries"})
    ->ArgsProduct({{kAccessor, kPlainSqlite}, {1'000, 10'000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// Keeps the medians of each case's counters so the comparison can be printed after the table.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                for (const auto& [name, counter] : run.counters) {
                    medians[run.run_name.args][name] = counter.value;
                }
            }
        }
    }
    // The median of a counter for a side and a size; 0 when that case did not run.
    double median(Side side, int entries, const std::string& counter) {
        const std::string args = platform::format("plain:%d/entries:%d", static_cast<int>(side), entries);
        const auto found = medians.find(args);
        return found == medians.end() ? 0 : found->second[counter];
    }

  private:
    std::map<std::string, std::map<std::string, double>> medians;
};

}  // namespace

int main(int argc, char** argv) {
    bench::RandomOrderArguments arguments(argc, argv);
    benchmark::Initialize(arguments.count(), arguments.values());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double weakest = 0;
    std::printf("medians of %d runs, µs per operation    accessor   plain SQLite   speed ratio\n",
                kRepetitions);
    for (const int entries : {1'000, 10'000}) {
        for (const std::string operation : {"write_us", "read_us"}) {
            const double accessor = reporter.median(kAccessor, entries, operation);
            const double plain = reporter.median(kPlainSqlite, entries, operation);
            if (accessor <= 0 || plain <= 0) {
                return 0;  // a filter left a case out
            }
            const double ratio = plain / accessor;
            weakest = weakest == 0 ? ratio : std::min(weakest, ratio);
            std::printf("%-5s at %6d entries               %8.1f   %12.1f   %11.2f\n",
                        operation == "write_us" ? "write" : "read", entries, accessor, plain, ratio);
        }
    }
    std::printf("a read at 10,000 entries takes %.2f times a read at 1,000 (accessor)\n",
                reporter.median(kAccessor, 10'000, "read_us") / reporter.median(kAccessor, 1'000, "read_us"));
    std::printf("ratio: %.2f\n", weakest);
    return 0;
}
