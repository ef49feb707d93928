// Peak resident memory of the runtime over a tour of every tab and module screen of the demo (against
// the demo server), each screen of the tour made to show a text only it shows (or the benchmark fails
// and says which). Each run ends with its ratio:
//   bench_memory                   the demo server serves every picture at the size it is asked for (a
//                                  first tour learns the sizes); the tour's peak next to the start-up
//                                  floor's (bench_startup_floor: the same libraries, descriptions,
//                                  tables, requests and pictures); target under 40 MB
//   bench_memory --large-pictures  every picture the server has replaced by a photo of 4096 × 4096
//                                  pixels (a JPEG of about 4.4 MB); the tour's peak over its peak with the
//                                  demo's own pictures (goal: 2), three pairs of tours all run at once
//   bench_memory --long-replies    every list of every reply repeated to 2,000 items, or every text grown
//                                  to 900 KB, as far as a reply stays within the 4 MB bound; the worse
//                                  tour's peak over the demo's tour (goal: under 150 MB), three rounds of
//                                  three tours all run at once
//   bench_memory --large-bundle-pictures
//                                  as --large-pictures, with every picture of the application's bundle (its
//                                  own and the project description's: tab icons, skins, module icons)
//                                  replaced by one of 4096 × 4096 pixels, served the demo's pictures
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/PictureFixtures.h"
#include "bench/ReplyFixtures.h"

namespace {

namespace fs = std::filesystem;
using vorn::bench::ChildProcess;

constexpr int kRepetitions = 3;
constexpr double kTargetMegabytes = 40;
constexpr double kLargePictureGoal = 2;
constexpr int kLargeSide = 4096;
// The tours of every round run at once, which keeps the run well within a minute.
constexpr int kRounds = 3;
// Replies as long as the request engine takes, as the server serves them (the bound is 4 MB; the
// fixtures count the server's address where they name it, and this leaves room for the callback around
// the reply).
constexpr std::size_t kLongReplyBytes = 4 * 1024 * 1024 - 256 * 1024;
constexpr std::size_t kLongListItems = 2000;
constexpr std::size_t kLongTextBytes = 900 * 1024;
constexpr double kLongReplyGoalMegabytes = 150;

// One screen of the tour: how a finger reaches it (a tab, or an entry of the "More" page, scrolled to
// when it lies below the first screenful), and a text only that screen shows, which it must show.
struct TourStop {
    const char* tap;
    const char* shows;
    int scrollMore = 0;  // points the "More" list is scrolled by before the tap
};

// The tabs first, each followed by one that does not show its text; then every "More" entry in order.
// A member is logged in and the device placed, so the member centre and the circle show themselves
// rather than the login page.
const TourStop kTabs[] = {
    {"消息", "暂无数据"},
    {"好茶", "乌龙茶"},
    {"客服", "发送"},
};
const TourStop kMoreEntries[] = {
    {"会员", "茶友小李"},
    {"预约", "到店时间"},
    {"茶友会", "茶具收藏"},
    {"茶讯", "品茶课堂"},
    {"茶闻", "西湖茶博会开幕"},
    // Tagged with the team module: it opens the team page.
    {"关于我们", "林小满"},
    // Its description lies below the first screenful.
    {"简介", "地址: 杭州市西湖区龙井路 8 号"},
    {"通知", "暂无数据", 350},
    {"相册", "1/3 (西湖龙井)", 350},
    {"视频", "茶园四季", 350},
    {"链接", "茶叶百科", 350},
    {"供求", "转让闲置紫砂壶", 350},
    {"分享", "保存到相册", 350},
    {"扫一扫", "扫描二维码", 350},
    {"大转盘", "开始抽奖", 800},
    {"刮刮卡", "奖品说明", 800},
    {"意见反馈", "描述:", 800},
    {"活动报名", "上午场", 800},
    {"门店", "茶语小馆 河坊街店", 800},
    {"团队", "周师傅", 800},
    {"茶圈", "今天在梅家坞采了第一批明前茶，芽头饱满，香气清高。", 800},
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The console script of the tour: each stop tapped, then waited for (the run fails when its text does
// not show within 10 seconds), and left again.
std::string tourScript() {
    std::string script =
        "wait until 绿茶 20\nlogin demo tea123456\n"
        "location 30.2590 120.1480\n";
    for (const TourStop& tab : kTabs) {
        script += std::string("tap ") + tab.tap + "\nwait until " + quoted(tab.shows) + " 10\n";
    }
    for (const TourStop& entry : kMoreEntries) {
        script += "tap 更多\nwait until 会员 10\n";
        if (entry.scrollMore != 0) {
            script += "scroll 0 " + std::to_string(entry.scrollMore) + "\n";
        }
        script += std::string("tap ") + entry.tap + "\nwait until " + quoted(entry.shows) + " 10\nback\n";
        if (entry.scrollMore != 0) {
            script += "scroll 0 -" + std::to_string(entry.scrollMore) + "\n";
        }
    }
    return script + "tap 首页\nwait until 绿茶 10\nquit\n";
}

// The lines of a run's session that tell what went wrong.
void printFailures(const std::string& sessionFile) {
    std::ifstream session(sessionFile);
    std::string previous;
    for (std::string line; std::getline(session, line); previous = line) {
        if (line.starts_with("error")) {
            std::cerr << previous << "\n" << line << "\n";
        }
    }
}

// One tour against a server, on a fresh data folder, running from its start until `peak` is asked.
class Tour {
  public:
    Tour(const fs::path& work, const std::string& host, const std::string& script,
         const std::string& app = DEMO_APP_DIR)
        : data_((work / ("data-" + std::to_string(++runs_))).string()),
          session_(data_ + "-session.txt"),
          vornia_(
              {VORNIA_PROGRAM, "run", "--app", app, "--data", data_, "--server", host, "--script", script},
              session_) {}

    // Peak resident megabytes of the tour once it ended; none when it did not see every screen and
    // `mustSeeEveryScreen` (against replies made long on purpose, a screen may not show its text in time:
    // the screens not seen are counted instead).
    std::optional<double> peak(bool mustSeeEveryScreen = true) {
        if (vornia_.wait() != 0 && mustSeeEveryScreen) {
            std::cerr << "bench_memory: the tour did not see every screen it expects:\n";
            printFailures(session_);
            return std::nullopt;
        }
        return static_cast<double>(vornia_.peakKilobytes()) / 1024;
    }

    // The screens whose text did not show in time.
    int screensNotSeen() const {
        std::ifstream session(session_);
        int count = 0;
        for (std::string line; std::getline(session, line);) {
            count += line.starts_with("error") && line.ends_with("did not show within 10 s") ? 1 : 0;
        }
        return count;
    }

    // The replies the runtime refused as longer than its bound: a tour that met one measured less than
    // the replies it was meant to.
    int repliesRefused() const {
        std::ifstream log(data_ + "/vornia.log");
        int count = 0;
        for (std::string line; std::getline(log, line);) {
            count += line.find("the reply is longer than the limit") != std::string::npos ? 1 : 0;
        }
        return count;
    }

  private:
    static inline int runs_ = 0;
    std::string data_;
    std::string session_;
    ChildProcess vornia_;
};

std::optional<double> tourPeak(const fs::path& work, const std::string& host, const std::string& script) {
    return Tour(work, host, script).peak();
}

std::optional<double> floorPeak(const fs::path& work) {
    static int runs = 0;
    // The floor makes no requests here: they change little of its memory.
    ChildProcess floorProgram({STARTUP_FLOOR_PROGRAM, DEMO_APP_DIR,
                               (work / ("floor-" + std::to_string(++runs))).string(), "/dev/null"});
    if (floorProgram.wait() != 0) {
        return std::nullopt;
    }
    return static_cast<double>(floorProgram.peakKilobytes()) / 1024;
}

// What a tour is served: the demo's own replies (no fixtures folder) or changed fixtures.
struct Served {
    std::string fixtures;
};

// Each tour has a demo server of its own: a server keeps what a tour writes for its run (the day's
// lottery plays among it), which a second tour against the same server would find used up.
std::optional<std::string> startServer(const fs::path& work, const Served& served,
                                       std::vector<std::unique_ptr<vorn::bench::DemoServer>>& servers) {
    const std::string folder = (work / ("server-" + std::to_string(servers.size() + 1))).string();
    servers.push_back(
        std::make_unique<vorn::bench::DemoServer>(DEMO_SERVER_PROGRAM, folder, served.fixtures));
    if (servers.back()->host.empty()) {
        std::cerr << "bench_memory: a demo server did not start\n";
        return std::nullopt;
    }
    return servers.back()->host;
}

// The tour with pictures at the sizes the screens ask for, against the floor.
int measureAskedSizes(const fs::path& work, const std::string& script) {
    const std::string fixtures = (work / "fixtures").string();
    {
        vorn::bench::DemoServer learning(DEMO_SERVER_PROGRAM, (work / "learning").string());
        if (learning.host.empty() || !tourPeak(work, learning.host, script)) {
            return 1;
        }
        if (!vorn::bench::copyFixtures(DEMO_FIXTURES_DIR, fixtures)) {
            std::cerr << "bench_memory: the demo server's fixtures could not be copied\n";
            return 1;
        }
        const int sized =
            vorn::bench::writePicturesAtAskedSizes(fixtures, vorn::bench::picturesAskedFor(learning.logFile));
        std::printf("pictures served at the sizes asked for: %d\n", sized);
    }
    std::vector<std::unique_ptr<vorn::bench::DemoServer>> servers;  // a fresh one for each tour
    std::vector<double> runtime;
    std::vector<double> floor;
    for (int run = 0; run < kRepetitions; ++run) {
        const auto host = startServer(work, Served{fixtures}, servers);
        const auto tour = host ? tourPeak(work, *host, script) : std::nullopt;
        const auto base = tour ? floorPeak(work) : std::nullopt;
        if (!base) {
            break;
        }
        runtime.push_back(*tour);
        floor.push_back(*base);
        std::printf("run %d: tour %.1f MB, floor %.1f MB\n", run + 1, runtime.back(), floor.back());
    }
    if (runtime.size() != kRepetitions) {
        std::cerr << "bench_memory: the demo server, the runtime or the floor failed\n";
        return 1;
    }
    const double tour = vorn::bench::median(runtime);
    const double base = vorn::bench::median(floor);
    std::printf(
        "medians of %d runs, pictures at the sizes asked for: peak resident memory over the tour of %zu "
        "screens %.1f MB (target under %.0f MB), floor %.1f MB\n",
        kRepetitions, std::size(kTabs) + std::size(kMoreEntries) + 2, tour, kTargetMegabytes, base);
    std::printf("ratio: %.2f\n", tour / base);
    return 0;
}

// Peaks of tours against the demo's own replies and against changed fixtures, all run at once (each
// process's own peak is measured, and the tours of a round see the same load on the machine).
struct RoundPeaks {
    std::vector<double> demo;
    std::vector<std::vector<double>> changed;  // by server, one per round
    int screensNotSeen = 0;                    // by the tours against changed servers, all rounds
    int repliesRefused = 0;                    // likewise
};

std::optional<RoundPeaks> tourRounds(const fs::path& work, const std::string& script,
                                     const std::vector<Served>& changed, bool changedMustSeeEveryScreen,
                                     const std::string& changedApp = DEMO_APP_DIR) {
    std::vector<std::unique_ptr<vorn::bench::DemoServer>> servers;  // one per tour, kept until the end
    std::vector<std::unique_ptr<Tour>> tours;  // round by round: the demo's, then each changed one's
    for (int round = 0; round < kRounds; ++round) {
        const auto demoHost = startServer(work, Served{}, servers);
        if (!demoHost) {
            return std::nullopt;
        }
        tours.push_back(std::make_unique<Tour>(work, *demoHost, script));
        for (const Served& served : changed) {
            const auto host = startServer(work, served, servers);
            if (!host) {
                return std::nullopt;
            }
            tours.push_back(std::make_unique<Tour>(work, *host, script, changedApp));
        }
    }
    RoundPeaks peaks{{}, std::vector<std::vector<double>>(changed.size())};
    for (std::size_t next = 0; next < tours.size();) {
        const auto withDemo = tours[next++]->peak();
        if (!withDemo) {
            return std::nullopt;
        }
        peaks.demo.push_back(*withDemo);
        for (std::size_t server = 0; server < changed.size(); ++server) {
            Tour& tour = *tours[next++];
            const auto peak = tour.peak(changedMustSeeEveryScreen);
            if (!peak) {
                return std::nullopt;
            }
            peaks.changed[server].push_back(*peak);
            peaks.screensNotSeen += tour.screensNotSeen();
            peaks.repliesRefused += tour.repliesRefused();
        }
    }
    return peaks;
}

// The median of the rounds' ratios of a changed server's peak to the demo's.
double medianRatio(const std::vector<double>& changed, const std::vector<double>& demo) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < demo.size(); ++round) {
        ratios.push_back(changed[round] / demo[round]);
    }
    return vorn::bench::median(ratios);
}

bool copyDemoFixtures(const std::string& fixtures) {
    if (!vorn::bench::copyFixtures(DEMO_FIXTURES_DIR, fixtures)) {
        std::cerr << "bench_memory: the demo server's fixtures could not be copied\n";
        return false;
    }
    return true;
}

// The tour with every picture a photo of 4096 × 4096, against the tour with the demo's pictures.
int measureLargePictures(const fs::path& work, const std::string& script) {
    const std::string fixtures = (work / "fixtures").string();
    const std::string picture = (work / "large.jpg").string();
    if (!copyDemoFixtures(fixtures) || !vorn::bench::writePhotoJpeg(picture, kLargeSide, kLargeSide)) {
        std::cerr << "bench_memory: the large picture could not be written\n";
        return 1;
    }
    vorn::bench::replaceEveryPicture(fixtures, picture);
    const auto peaks = tourRounds(work, script, {Served{fixtures}}, true);
    if (!peaks) {
        std::cerr << "bench_memory: the demo server or the runtime failed\n";
        return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
        std::printf(
            "run %d: every picture a %.1f MB photo of 4096 x 4096 %.1f MB, the demo's pictures %.1f MB\n",
            round + 1, static_cast<double>(fs::file_size(picture)) / 1e6,
            peaks->changed[0][static_cast<std::size_t>(round)], peaks->demo[static_cast<std::size_t>(round)]);
    }
    std::printf(
        "medians of %d runs: peak resident memory over the tour with every picture a photo of 4096 x 4096 "
        "%.1f MB, with the demo's pictures %.1f MB (goal: within %.0f times)\n",
        kRounds, vorn::bench::median(peaks->changed[0]), vorn::bench::median(peaks->demo), kLargePictureGoal);
    std::printf("ratio: %.2f\n", medianRatio(peaks->changed[0], peaks->demo));
    return 0;
}

// The tour against replies as long as the request engine takes (every list repeated 2,000 times, or
// every text 900 KB long), against the tour with the demo's replies.
int measureLongReplies(const fs::path& work, const std::string& script) {
    const std::string lists = (work / "long-lists").string();
    const std::string texts = (work / "long-texts").string();
    if (!copyDemoFixtures(lists) || !copyDemoFixtures(texts)) {
        return 1;
    }
    std::printf("replies changed: %d with every list %zu items long, %d with every text %zu bytes long\n",
                vorn::bench::growEveryList(lists, kLongListItems, kLongReplyBytes), kLongListItems,
                vorn::bench::growEveryText(texts, kLongTextBytes, kLongReplyBytes), kLongTextBytes);
    const auto peaks = tourRounds(work, script, {Served{lists}, Served{texts}}, false);
    if (!peaks) {
        std::cerr << "bench_memory: the demo server or the runtime failed\n";
        return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
        const auto at = static_cast<std::size_t>(round);
        std::printf("run %d: long lists %.1f MB, long texts %.1f MB, the demo's replies %.1f MB\n", round + 1,
                    peaks->changed[0][at], peaks->changed[1][at], peaks->demo[at]);
    }
    std::printf("screens whose text did not show within 10 s, over all tours with long replies: %d\n",
                peaks->screensNotSeen);
    if (peaks->repliesRefused != 0) {
        std::cerr << "bench_memory: " << peaks->repliesRefused
                  << " replies were refused as longer than the runtime's bound: the tours did not measure "
                     "them\n";
        return 1;
    }
    const double listsPeak = vorn::bench::median(peaks->changed[0]);
    const double textsPeak = vorn::bench::median(peaks->changed[1]);
    std::printf(
        "medians of %d runs: peak resident memory over the tour with long lists %.1f MB, long texts %.1f MB "
        "(goal: under %.0f MB), with the demo's replies %.1f MB\n",
        kRounds, listsPeak, textsPeak, kLongReplyGoalMegabytes, vorn::bench::median(peaks->demo));
    // The worse of the two kinds, against the demo's tour.
    std::printf("ratio: %.2f\n", std::max(medianRatio(peaks->changed[0], peaks->demo),
                                          medianRatio(peaks->changed[1], peaks->demo)));
    return 0;
}

std::optional<std::string> writeLargePicture(const fs::path& work) {
    const std::string picture = (work / "large.png").string();
    if (!vorn::bench::writePng(picture, kLargeSide, kLargeSide)) {
        std::cerr << "bench_memory: the large picture could not be written\n";
        return std::nullopt;
    }
    return picture;
}

// The tour with every picture of the application's bundle 4096 × 4096, against the demo's bundle; both
// served the demo's pictures.
int measureLargeBundlePictures(const fs::path& work, const std::string& script) {
    const std::string app = (work / "app").string();
    const auto picture = writeLargePicture(work);
    if (!picture || !vorn::bench::copyApplicationWithLargePictures(DEMO_APP_DIR, app, *picture)) {
        std::cerr << "bench_memory: the application's bundle could not be copied\n";
        return 1;
    }
    const auto peaks = tourRounds(work, script, {Served{}}, true, app);
    if (!peaks) {
        std::cerr << "bench_memory: the runtime failed\n";
        return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
        const auto at = static_cast<std::size_t>(round);
        std::printf("run %d: every bundle picture 4096 x 4096 %.1f MB, the demo's bundle %.1f MB\n",
                    round + 1, peaks->changed[0][at], peaks->demo[at]);
    }
    std::printf(
        "medians of %d runs: peak resident memory over the tour with every bundle picture 4096 x 4096 %.1f "
        "MB, "
        "with the demo's bundle %.1f MB (goal: within %.0f times)\n",
        kRounds, vorn::bench::median(peaks->changed[0]), vorn::bench::median(peaks->demo), kLargePictureGoal);
    std::printf("ratio: %.2f\n", medianRatio(peaks->changed[0], peaks->demo));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    if (argc > 2 || (argc == 2 && mode != "--large-pictures" && mode != "--long-replies" &&
                     mode != "--large-bundle-pictures")) {
        std::cerr << "usage: bench_memory [--large-pictures | --long-replies | --large-bundle-pictures]\n";
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / ("vornia-memory-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string script = (work / "tour.vornia").string();
    std::ofstream(script) << tourScript();
    const int status = mode == "--large-pictures"          ? measureLargePictures(work, script)
                       : mode == "--long-replies"          ? measureLongReplies(work, script)
                       : mode == "--large-bundle-pictures" ? measureLargeBundlePictures(work, script)
                                                           : measureAskedSizes(work, script);
    fs::remove_all(work);
    return status;
}
