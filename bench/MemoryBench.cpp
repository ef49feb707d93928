// Peak resident memory of the runtime over a tour of every tab and module screen of the demo (against
// the demo server), next to the peak of the start-up floor (bench_startup_floor: the same libraries,
// descriptions, tables, requests and pictures). Each screen of the tour must show a text only it shows,
// or the benchmark fails and says which. Prints the medians of both and their ratio.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using vorn::bench::ChildProcess;

constexpr int kRepetitions = 3;
constexpr double kTargetMegabytes = 40;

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
    {"简介", "百年老店，临湖品茗。明前龙井每日现泡。"},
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

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / ("vornia-memory-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string script = (work / "tour.vornia").string();
    std::ofstream(script) << tourScript();
    int status = 1;
    {
        vorn::bench::DemoServer server(DEMO_SERVER_PROGRAM, work.string());
        std::vector<double> runtime;
        std::vector<double> floor;
        for (int run = 0; !server.host.empty() && run < kRepetitions; ++run) {
            const std::string data = (work / ("data-" + std::to_string(run))).string();
            const std::string session = data + "-session.txt";
            ChildProcess vornia({VORNIA_PROGRAM, "run", "--app", DEMO_APP_DIR, "--data", data, "--server",
                                 server.host, "--script", script},
                                session);
            if (vornia.wait() != 0) {
                std::cerr << "bench_memory: the tour did not see every screen it expects:\n";
                printFailures(session);
                break;
            }
            runtime.push_back(static_cast<double>(vornia.peakKilobytes()) / 1024);
            // The floor makes no requests here: they change little of its memory.
            ChildProcess floorProgram({STARTUP_FLOOR_PROGRAM, DEMO_APP_DIR, data + "-floor", "/dev/null"});
            if (floorProgram.wait() != 0) {
                break;
            }
            floor.push_back(static_cast<double>(floorProgram.peakKilobytes()) / 1024);
            std::printf("run %d: tour %.1f MB, floor %.1f MB\n", run + 1, runtime.back(), floor.back());
        }
        if (runtime.size() == kRepetitions) {
            const double tour = vorn::bench::median(runtime);
            const double base = vorn::bench::median(floor);
            std::printf(
                "medians of %d runs: peak resident memory over the tour of %zu screens %.1f MB "
                "(target under %.0f MB), floor %.1f MB\n",
                kRepetitions, std::size(kTabs) + std::size(kMoreEntries) + 2, tour, kTargetMegabytes, base);
            std::printf("ratio: %.2f\n", tour / base);
            status = 0;
        } else {
            std::cerr << "bench_memory: the demo server, the runtime or the floor failed\n";
        }
    }
    fs::remove_all(work);
    return status;
}
