// Saves and then reads response-cache entries through VornCacheDao as the screens do (`replace`: in one
// transaction, the earlier reply of the key deleted and the new one inserted, the cache kept within its
// bound at every save by dropping its oldest rows; a read takes each reply only when its stored size is
// within the reply bound) and through the plain SQLite C API with the same settings (WAL,
// synchronous=NORMAL, the same tables, index and triggers), the same statements prepared once and the
// same trimming. The replies are as
// long as the demo's lists (2 to 50 KB), and the cache's bound is crossed many times over, so both sides
// drop their oldest entries as they go. Reads ask for the entries the bound kept.
//
// The two sides run in pairs, one right after the other (which goes first alternates), each run in a data
// folder of its own; the ratio of each pair is taken (plain SQLite's time against the accessor's: 1.0 is
// as fast) and the medians printed. The same runs are made a second time with the demo server's own
// replies (its fixture files: 18 bytes to 10 KB, 359 bytes at the median), where a reply's own bytes
// weigh least and the accessor's work per row most. The ratio is that of the weakest of saves and reads.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Strings.h"
#include "bench/ChildProcess.h"

namespace {

using namespace vorn;
using bench::SteadyClock;

constexpr int kPairs = 9;
constexpr int kEntries = 2'000;
constexpr int kReplyKinds = 16;
constexpr int kEntriesRead = 100;  // the newest entries, well within what the bound keeps
// About 50 MB are written a run; the bound keeps a tenth of it.
constexpr VornCacheDao::Bound kBound{.entries = 1'000, .bytes = 5 * 1024 * 1024};
constexpr const char* kAction = "tabs_getPhotoInfoTabList.action";
constexpr const char* kInsert = "INSERT INTO tb_cachedData (json,tabid,url,currentpage) VALUES (?,?,?,?)";
constexpr const char* kDelete = "DELETE FROM tb_cachedData WHERE tabid = ? AND url = ?";
constexpr const char* kTotals = "SELECT entries, bytes FROM tb_cachedDataTotals";
constexpr const char* kOldest = "SELECT id, bytes FROM tb_cachedDataSizes WHERE id < ? ORDER BY id LIMIT ?";
constexpr const char* kDropOldest = "DELETE FROM tb_cachedData WHERE id <= ?";
constexpr const char* kLoad =
    "SELECT c.id AS id, c.url AS url, c.tabid AS tabid, CASE WHEN s.bytes <= ? THEN c.json END AS json, "
    "c.currentpage AS currentpage FROM tb_cachedData c LEFT JOIN tb_cachedDataSizes s ON s.id = c.id "
    "WHERE c.tabid = ? AND c.url = ? ORDER BY c.currentpage ASC, c.id ASC";

// A list reply of about `bytes` bytes, as the information lists send.
std::string listReply(std::size_t bytes) {
    std::string reply = R"({"count":"500","current":"1","pageCount":"20","pageList":[)";
    for (int id = 1; reply.size() < bytes; ++id) {
        reply += platform::format(
            R"({"id":"%d","title":"西湖龙井 明前特级 %d","summary":"一芽一叶，豆香清雅，汤色嫩绿明亮。",)"
            R"("pic":"http://127.0.0.1/pictures/tea%d.png","date":"2024-04-01"},)",
            id, id, id % 8);
    }
    reply.back() = ']';
    return reply + "}";
}

// Replies from 2 KB to 50 KB, one after the other.
std::vector<std::string> replies() {
    std::vector<std::string> texts;
    for (int kind = 0; kind < kReplyKinds; ++kind) {
        texts.push_back(listReply(2'048 + static_cast<std::size_t>(kind) * 48 * 1'024 / (kReplyKinds - 1)));
    }
    return texts;
}

// The demo server's replies, as its fixture files hold them (every folder; in the order of their paths).
std::vector<std::string> demoReplies() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DEMO_FIXTURES_DIR)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (const auto& file : files) {
        std::ostringstream bytes;
        bytes << std::ifstream(file, std::ios::binary).rdbuf();
        texts.push_back(bytes.str());
    }
    if (texts.empty()) {
        throw std::runtime_error("no fixture of the demo server found in " DEMO_FIXTURES_DIR);
    }
    return texts;
}

std::string keyOf(int entry) {
    return platform::format("tab-%d", entry);
}

// A data folder of its own for each run, removed at the end; the cache table and its index created.
class RunFolder {
  public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornia-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        folder_ = pattern;
        platform::Environment::configure(folder_ + "/bundle", folder_ + "/data");
        VornCacheDao::initDao();
    }
    ~RunFolder() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

  private:
    std::string folder_;
};

// The same statements, prepared once, on a connection set up as the accessor's are, keeping the same
// bound the same way. A read copies every column of every row into a record, as any caller would.
class PlainConnection {
  public:
    using Record = std::vector<std::string>;

    explicit PlainConnection(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, platform::Database::kBusyTimeoutMilliseconds);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        for (auto [sql, statement] : {std::pair{kInsert, &insert_},
                                      {kDelete, &delete_},
                                      {kTotals, &totals_},
                                      {kOldest, &oldest_},
                                      {kDropOldest, &dropOldest_},
                                      {kLoad, &load_}}) {
            sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
        }
    }
    ~PlainConnection() {
        for (sqlite3_stmt* statement : {insert_, delete_, totals_, oldest_, dropOldest_, load_}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(db_);
    }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    // The key's earlier reply deleted, the new one inserted and the cache brought within its bound, in one
    // transaction.
    void save(const std::string& key, const std::string& reply) {
        exec("BEGIN IMMEDIATE");
        sqlite3_bind_text(delete_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(delete_, 2, kAction, -1, SQLITE_STATIC);
        step(delete_);
        sqlite3_bind_text(insert_, 1, reply.c_str(), static_cast<int>(reply.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert_, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 3, kAction, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert_, 4, 1);
        step(insert_);
        trim(sqlite3_last_insert_rowid(db_));
        exec("COMMIT");
    }

    std::vector<Record> load(const std::string& key) {
        sqlite3_bind_int64(load_, 1, kBound.replyBytes);
        sqlite3_bind_text(load_, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(load_, 3, kAction, -1, SQLITE_STATIC);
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
    void trim(std::int64_t newestId) {
        sqlite3_step(totals_);
        std::int64_t excessEntries = sqlite3_column_int64(totals_, 0) - kBound.entries;
        std::int64_t excessBytes = sqlite3_column_int64(totals_, 1) - kBound.bytes;
        step(totals_);
        if (excessEntries <= 0 && excessBytes <= 0) {
            return;
        }
        sqlite3_bind_int64(oldest_, 1, newestId);
        sqlite3_bind_int64(oldest_, 2, VornCacheDao::kMostDroppedPerSave);
        std::int64_t lastDropped = 0;
        while ((excessEntries > 0 || excessBytes > 0) && sqlite3_step(oldest_) == SQLITE_ROW) {
            lastDropped = sqlite3_column_int64(oldest_, 0);
            --excessEntries;
            excessBytes -= sqlite3_column_int64(oldest_, 1);
        }
        sqlite3_reset(oldest_);
        if (lastDropped != 0) {
            sqlite3_bind_int64(dropOldest_, 1, lastDropped);
            step(dropOldest_);
        }
    }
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
    sqlite3_stmt* totals_ = nullptr;
    sqlite3_stmt* oldest_ = nullptr;
    sqlite3_stmt* dropOldest_ = nullptr;
    sqlite3_stmt* load_ = nullptr;
};

struct RunFigures {
    double saveMicroseconds = 0;
    double readMicroseconds = 0;
};

double microsecondsPer(SteadyClock::duration duration, int count) {
    return std::chrono::duration<double, std::micro>(duration).count() / count;
}

// Writes every entry, then reads the newest ones once each; a read that finds nothing fails the run.
// Before the reads are timed, each side reads a key never stored: the plain side prepared its statements
// before the clock started, and the accessor prepares each on its first use, so the accessor's read
// statement is made ready here, off the clock, as the plain side's was.
RunFigures writeThenRead(const std::vector<std::string>& texts,
                         const std::function<void(const std::string&, const std::string&)>& save,
                         const std::function<std::size_t(const std::string&)>& load) {
    const auto writing = SteadyClock::now();
    for (int entry = 0; entry < kEntries; ++entry) {
        save(keyOf(entry), texts[static_cast<std::size_t>(entry) % texts.size()]);
    }
    if (load("tab-never-stored") != 0) {
        throw std::runtime_error("a key never stored was found");
    }
    const auto reading = SteadyClock::now();
    for (int entry = kEntries - kEntriesRead; entry < kEntries; ++entry) {
        if (load(keyOf(entry)) != 1) {
            throw std::runtime_error("an entry the bound keeps was not found");
        }
    }
    const auto end = SteadyClock::now();
    return {microsecondsPer(reading - writing, kEntries), microsecondsPer(end - reading, kEntriesRead)};
}

RunFigures runAccessor(const std::vector<std::string>& texts) {
    const RunFolder folder;
    VornCacheDao& cache = VornCacheDao::sharedDao();
    cache.setBound(kBound);
    return writeThenRead(
        texts, [&](const std::string& key, const std::string& text) { cache.replace(kAction, key, text); },
        [&](const std::string& key) { return cache.load(kAction, key).size(); });
}

RunFigures runPlain(const std::vector<std::string>& texts) {
    const RunFolder folder;
    PlainConnection connection(DB::databasePath());
    return writeThenRead(
        texts, [&](const std::string& key, const std::string& text) { connection.save(key, text); },
        [&](const std::string& key) { return connection.load(key).size(); });
}

// What the accessor's cache holds at the end of a run: the bound crossed, every save trimmed to it.
std::pair<std::int64_t, std::int64_t> keptByAccessor(const std::vector<std::string>& texts) {
    const RunFolder folder;
    VornCacheDao& cache = VornCacheDao::sharedDao();
    cache.setBound(kBound);
    std::int64_t written = 0;
    for (int entry = 0; entry < kEntries; ++entry) {
        const std::string& text = texts[static_cast<std::size_t>(entry) % texts.size()];
        cache.replace(kAction, keyOf(entry), text);
        written += static_cast<std::int64_t>(text.size());
    }
    return {static_cast<std::int64_t>(cache.queryAll(VornCacheDao::kTable).size()), written};
}

}  // namespace

// The two sides in pairs on one set of replies; prints the medians and answers the weaker ratio.
double compareOn(const std::vector<std::string>& texts) {
    std::vector<double> saves[2];
    std::vector<double> reads[2];
    std::vector<double> saveRatios;
    std::vector<double> readRatios;
    for (int pair = 0; pair < kPairs; ++pair) {
        RunFigures figures[2];
        for (const int side : pair % 2 == 0 ? std::vector<int>{0, 1} : std::vector<int>{1, 0}) {
            figures[side] = side == 0 ? runAccessor(texts) : runPlain(texts);
        }
        for (int side = 0; side < 2; ++side) {
            saves[side].push_back(figures[side].saveMicroseconds);
            reads[side].push_back(figures[side].readMicroseconds);
        }
        saveRatios.push_back(figures[1].saveMicroseconds / figures[0].saveMicroseconds);
        readRatios.push_back(figures[1].readMicroseconds / figures[0].readMicroseconds);
    }
    std::vector<std::size_t> sizes;
    for (const std::string& text : texts) {
        sizes.push_back(text.size());
    }
    std::sort(sizes.begin(), sizes.end());
    const auto [kept, written] = keptByAccessor(texts);
    std::printf(
        "%d saves of %zu replies of %zu bytes to %.1f KB (%zu bytes at the median; %.1f MB a run) under a "
        "bound of %lld entries and %.1f MB: %lld entries kept\n",
        kEntries, texts.size(), sizes.front(), static_cast<double>(sizes.back()) / 1024,
        sizes[sizes.size() / 2], static_cast<double>(written) / (1024 * 1024),
        static_cast<long long>(kBound.entries), static_cast<double>(kBound.bytes) / (1024 * 1024),
        static_cast<long long>(kept));
    std::printf("medians of %d pairs, µs per operation   accessor   plain SQLite   speed ratio\n", kPairs);
    const double saveRatio = bench::median(saveRatios);
    const double readRatio = bench::median(readRatios);
    std::printf("save                                  %8.1f   %12.1f   %11.2f\n", bench::median(saves[0]),
                bench::median(saves[1]), saveRatio);
    std::printf("read                                  %8.1f   %12.1f   %11.2f\n", bench::median(reads[0]),
                bench::median(reads[1]), readRatio);
    return std::min(saveRatio, readRatio);
}

int main() try {
    const double lists = compareOn(replies());
    const double demo = compareOn(demoReplies());
    std::printf("ratio: %.2f\n", std::min(lists, demo));
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "bench_response_cache: %s\n", failure.what());
    return 1;
}
