// Writes and reads 10,000 response-cache entries through VornCacheDao and through the plain SQLite C
// API running the same statements, then prints both rates and how the accessor compares.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Strings.h"

namespace {

using namespace vorn;

constexpr int kEntries = 10'000;
constexpr const char* kAction = "tabs_getPhotoInfoTabList.action";
constexpr const char* kInsert = "INSERT INTO tb_cachedData (json,tabid,url,currentpage) VALUES (?,?,?,?)";
constexpr const char* kLoad =
    "SELECT * FROM tb_cachedData WHERE tabid = ? AND url = ? ORDER BY currentpage ASC";
const std::string kReply =
    R"({"count":"1","DataList":[{"id":"1","title":"A picture","pic":"http://h/p.jpg"}]})";

// A data folder of its own for the whole run, removed at the end.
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

void throughTheAccessor(benchmark::State& state) {
    const BenchEnvironment environment;
    auto& cache = VornCacheDao::sharedDao();
    for (auto _ : state) {
        VornCacheDao::clear();
        for (int entry = 0; entry < kEntries; ++entry) {
            cache.save(kAction, keyOf(entry), 1, kReply);
        }
        for (int entry = 0; entry < kEntries; ++entry) {
            benchmark::DoNotOptimize(cache.load(kAction, keyOf(entry)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries * 2);
}

// The same statements, prepared once, on a connection set up as the accessor's are.
class RawConnection {
  public:
    explicit RawConnection(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, platform::Database::kBusyTimeoutMilliseconds);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr);
        sqlite3_prepare_v2(db_, kLoad, -1, &load_, nullptr);
    }
    ~RawConnection() {
        sqlite3_finalize(insert_);
        sqlite3_finalize(load_);
        sqlite3_close_v2(db_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void clear() { sqlite3_exec(db_, "DELETE FROM tb_cachedData", nullptr, nullptr, nullptr); }

    void save(const std::string& key) {
        sqlite3_bind_text(insert_, 1, kReply.c_str(), static_cast<int>(kReply.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 3, kAction, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert_, 4, 1);
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
    }

    // Reads every column of every matching row, as the accessor's rows do.
    int load(const std::string& key) {
        sqlite3_bind_text(load_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(load_, 2, kAction, -1, SQLITE_STATIC);
        int bytes = 0;
        while (sqlite3_step(load_) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(load_); ++column) {
                bytes += sqlite3_column_bytes(load_, column);
            }
        }
        sqlite3_reset(load_);
        return bytes;
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* load_ = nullptr;
};

void throughTheSqliteApi(benchmark::State& state) {
    const BenchEnvironment environment;
    RawConnection connection(DB::databasePath());
    for (auto _ : state) {
        connection.clear();
        for (int entry = 0; entry < kEntries; ++entry) {
            connection.save(keyOf(entry));
        }
        for (int entry = 0; entry < kEntries; ++entry) {
            benchmark::DoNotOptimize(connection.load(keyOf(entry)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries * 2);
}

BENCHMARK(throughTheAccessor)
    ->Name("ResponseCache/VornCacheDao")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(throughTheSqliteApi)
    ->Name("ResponseCache/sqlite3")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// Remembers each benchmark's rate so the comparison can be printed after the table.
class RateReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            if (rate != run.counters.end()) {
                rates[run.benchmark_name()] = rate->second.value;
            }
        }
    }
    double rateOf(const std::string& prefix) const {
        for (const auto& [name, rate] : rates) {
            if (name.starts_with(prefix + "/")) {
                return rate;
            }
        }
        return 0;
    }

  private:
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double accessor = reporter.rateOf("ResponseCache/VornCacheDao");
    const double direct = reporter.rateOf("ResponseCache/sqlite3");
    if (accessor <= 0 || direct <= 0) {
        return 0;  // a filter left one of them out
    }
    std::printf("VornCacheDao: %.0f entries/s (writes and reads)\n", accessor);
    std::printf("sqlite3 C API: %.0f entries/s (writes and reads)\n", direct);
    std::printf("ratio VornCacheDao / sqlite3: %.2f\n", accessor / direct);
    return 0;
}
