#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <set>

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/Foundation/FileFaults.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/ResponseCache.h"
#include "Platform/UI/GraphicsContext.h"
#include "tests/Net/NetTest.h"
#include "tests/Storage/DatabaseFolder.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::HttpError;
using testing::NetTest;

struct Delivery {
    std::string picture;
    std::string url;
    bool inCache = false;
};

struct Loads {
    std::vector<Delivery> pictures;
    std::vector<std::pair<HttpError, std::string>> errors;
};

class ImageEngineTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        engine_ = VornImageEngine::resetSharedEngine();
        engine_->useCache();
    }
    void TearDown() override {
        engine_.reset();
        VornImageEngine::resetSharedEngine();
        NetTest::TearDown();
    }

    VornImageEngine::Completion recordPicture() {
        return [this](const std::string& picture, const std::string& url, bool inCache) {
            loads_.pictures.push_back({picture, url, inCache});
        };
    }
    VornImageEngine::ErrorHandler recordError() {
        return [this](const HttpError& error, const std::string& url) {
            loads_.errors.emplace_back(error, url);
        };
    }
    VornImageEngine::PictureCompletion recordDecoded() {
        return [this](const platform::ImagePtr& picture, const std::string& bytes, const std::string& url) {
            EXPECT_TRUE(picture);
            loads_.pictures.push_back({bytes, url, false});
        };
    }
    // Every stored body on disk overwritten with bytes that begin like a PNG and are none, and the
    // engine made again so nothing is remembered in memory (a later start).
    void damageStoredPicturesAndRestart() {
        const auto& files = platform::FileManager::defaultManager();
        const std::string folder = engine_->cacheDirectoryName();
        for (const std::string& name : files.contentsOfDirectory(folder)) {
            if (platform::endsWith(name, ".body")) {
                ASSERT_TRUE(
                    files.writeCacheFile(platform::appendingPathComponent(folder, name), kDamagedPng));
            }
        }
        engine_ = VornImageEngine::resetSharedEngine();
        engine_->useCache();
    }
    void settle(std::size_t answers) {
        runUntil([&] {
            return engine_->waitingGetCount() == 0 &&
                   loads_.pictures.size() + loads_.errors.size() == answers;
        });
        drain();
    }

    static constexpr std::string_view kDamagedPng = "\x89PNG\r\n\x1a\n damaged on the way";
    std::shared_ptr<VornImageEngine> engine_;
    Loads loads_;
};

// Holds the background queue (where pictures are decoded) until it goes: what is queued after it waits.
class HeldDecoding {
  public:
    HeldDecoding() {
        platform::BackgroundQueue::global().async([opened = gate_.get_future().share()] { opened.wait(); });
    }
    ~HeldDecoding() { open(); }
    HeldDecoding(const HeldDecoding&) = delete;
    HeldDecoding& operator=(const HeldDecoding&) = delete;
    void open() {
        if (!opened_) {
            opened_ = true;
            gate_.set_value();
        }
    }

  private:
    std::promise<void> gate_;
    bool opened_ = false;
};

std::string greenPng() {
    platform::GraphicsContext context({4, 4}, false, 1);
    context.fill(platform::Rect({0, 0}, {4, 4}), platform::Color::rgba(0, 1, 0));
    return context.makeImage()->pngData();
}

const std::map<std::string, std::string> kKeepTenMinutes = {{"Cache-Control", "max-age=600"}};

TEST(SizeVariant, PutsTheSizeCutToWholeNumbersBeforeTheExtension) {
    const struct {
        std::string url;
        double width;
        double height;
        std::optional<std::string> expected;
    } cases[] = {
        {"http://pics.example/b.jpg", 160.0, 120.9, "http://pics.example/b_r160x120.jpg"},
        {"http://pics.example/a/b.png", 99.7, 50.2, "http://pics.example/a/b_r99x50.png"},
        {"http://pics.example/v1.2/picture", 10, 10, std::nullopt},  // no extension in the last component
        {"", 10, 10, std::nullopt},
    };
    for (const auto& [url, width, height, expected] : cases) {
        EXPECT_EQ(VornImageEngine::sizeVariantUrl(url, width, height), expected) << url;
    }
}

TEST_F(ImageEngineTest, AddressesThatCannotBeLoadedReachTheErrorCallbackWithTheAddress) {
    const std::string withBlank = server_.url("/a picture.png");
    const std::string withoutExtension = server_.url("/picture");
    engine_->loadImage(withBlank, recordPicture(), recordError());
    engine_->loadImage(withoutExtension, 40, 40, recordPicture(), recordError());
    engine_->loadImage("", 40, 40, recordPicture(), recordError());

    runUntil([&] { return loads_.errors.size() == 3; });

    EXPECT_TRUE(loads_.pictures.empty());
    EXPECT_EQ(loads_.errors[0].second, withBlank);
    EXPECT_EQ(loads_.errors[0].first.code, HttpError::kBadUrl);
    EXPECT_EQ(loads_.errors[1].second, withoutExtension);
    EXPECT_EQ(loads_.errors[2].second, "");
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(ImageEngineTest, SizeVariantIsRequestedUnderThePictureServersName) {
    server_.serve("/pics/b_r99x50.jpg", "JPEG", "image/jpeg");

    engine_->loadImage(server_.url("/pics/b.jpg"), 99.7, 50.2, recordPicture(), recordError());
    runUntil([&] { return !loads_.pictures.empty(); });

    EXPECT_EQ(loads_.pictures[0].picture, "JPEG");
    EXPECT_EQ(loads_.pictures[0].url, server_.url("/pics/b_r99x50.jpg"));
}

TEST_F(ImageEngineTest, StalePictureIsRevalidatedWithItsEntityTagAndAnsweredOnce) {
    const std::string url = server_.url("/logo.png");
    server_.serveWithEntityTag("/logo.png", "PNG-1", "\"v1\"");
    const auto loadAndSettle = [&] {
        engine_->loadImage(url, recordPicture(), recordError());
        runUntil([&] { return engine_->waitingGetCount() == 0 && !loads_.pictures.empty(); });
        drain();
    };

    loadAndSettle();
    loadAndSettle();  // unchanged: answered 304, the stored copy handed over
    server_.serveWithEntityTag("/logo.png", "PNG-2", "\"v2\"");
    loadAndSettle();  // changed: the fresh copy instead

    ASSERT_EQ(loads_.pictures.size(), 3u);
    EXPECT_FALSE(loads_.pictures[0].inCache);
    EXPECT_TRUE(loads_.pictures[1].inCache);
    EXPECT_EQ(loads_.pictures[1].picture, "PNG-1");
    EXPECT_FALSE(loads_.pictures[2].inCache);
    EXPECT_EQ(loads_.pictures[2].picture, "PNG-2");
    const auto requests = server_.requestsFor("/logo.png");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].header("If-None-Match"), "");
    EXPECT_EQ(requests[1].header("If-None-Match"), "\"v1\"");
    EXPECT_TRUE(loads_.errors.empty());
}

TEST_F(ImageEngineTest, PictureOfAServerWithoutCacheHeadersIsAnsweredOncePerLoad) {
    server_.serve("/plain.png", "PNG", "image/png");
    const std::string url = server_.url("/plain.png");
    for (int load = 1; load <= 2; ++load) {
        engine_->loadImage(url, recordPicture(), recordError());
        runUntil(
            [&] { return engine_->waitingGetCount() == 0 && loads_.pictures.size() == std::size_t(load); });
        drain();
    }
    ASSERT_EQ(loads_.pictures.size(), 2u);
    EXPECT_EQ(loads_.pictures[1].picture, "PNG");
    EXPECT_TRUE(loads_.errors.empty());

    server_.answerWithStatus("/plain.png", 500);  // unreachable: the stored copy, not an error
    engine_->loadImage(url, recordPicture(), recordError());
    runUntil([&] { return engine_->waitingGetCount() == 0 && loads_.pictures.size() == 3; });
    drain();
    EXPECT_EQ(loads_.pictures.size(), 3u);
    EXPECT_TRUE(loads_.pictures[2].inCache);
    EXPECT_TRUE(loads_.errors.empty());
}

TEST_F(ImageEngineTest, FreshPictureIsServedFromTheCacheAlone) {
    server_.serve("/fresh.png",
                  testing::Reply{200, "PNG", "image/png", {{"Cache-Control", "max-age=600"}}, {}, false});
    const std::string url = server_.url("/fresh.png");
    engine_->loadImage(url, recordPicture(), recordError());
    runUntil([&] { return loads_.pictures.size() == 1; });

    engine_->loadImage(url, recordPicture(), recordError());
    runUntil([&] { return loads_.pictures.size() == 2; });
    drain();

    EXPECT_TRUE(loads_.pictures[1].inCache);
    EXPECT_EQ(server_.requestsFor("/fresh.png").size(), 1u);
}

TEST_F(ImageEngineTest, EmptiedCacheSendsTheNextLoadToTheNetworkUnconditionally) {
    server_.serveWithEntityTag("/logo.png", "PNG-1", "\"v1\"");
    const std::string url = server_.url("/logo.png");
    engine_->loadImage(url, recordPicture(), recordError());
    runUntil([&] { return loads_.pictures.size() == 1; });

    engine_->emptyCache();
    engine_->loadImage(url, recordPicture(), recordError());
    runUntil([&] { return loads_.pictures.size() == 2; });

    EXPECT_FALSE(loads_.pictures[1].inCache);
    EXPECT_EQ(server_.requestsFor("/logo.png").at(1).header("If-None-Match"), "");
}

// Views asking for one picture at once share one download, and the cache writes its files once.
TEST_F(ImageEngineTest, OnePictureAskedTwiceAtOnceIsDownloadedAndWrittenOnce) {
    server_.serveWithEntityTag("/shared.png", "PNG-1", "\"v1\"");
    const std::string url = server_.url("/shared.png");
    engine_->loadImage(url, recordPicture(), recordError());
    engine_->loadImage(url, recordPicture(), recordError());
    runUntil([&] { return loads_.pictures.size() == 2; });
    EXPECT_EQ(server_.requestsFor("/shared.png").size(), 1u);
    EXPECT_EQ(loads_.pictures[1].picture, "PNG-1");

    testing::TempFolder folder;
    platform::ResponseCache cache(folder.path(), 4);
    const platform::CachedResponse reply{"PNG-1", "\"v1\"", "", std::nullopt};
    const auto files = [&] {
        return platform::FileManager::defaultManager().contentsOfDirectory(folder.path());
    };
    cache.store(url, reply);
    ASSERT_EQ(files().size(), 2u);  // the body and what is known of it
    for (const std::string& name : files()) {
        platform::FileManager::defaultManager().removeItem(folder.file(name));
    }
    cache.store(url, reply);
    EXPECT_TRUE(files().empty());  // the same reply again: nothing written
    cache.store(url, {"PNG-2", "\"v2\"", "", std::nullopt});
    EXPECT_EQ(files().size(), 2u);
    EXPECT_EQ(cache.lookup(url)->body, "PNG-2");
}

// The memory part keeps its newest replies within a bound of bytes as well as of entries: a reply
// longer than the whole bound is kept on disk only (the disk answers once the memory forgets).
TEST_F(ImageEngineTest, TheCacheMemoryKeepsItsNewestRepliesWithinItsBoundOfBytes) {
    testing::TempFolder folder;
    platform::ResponseCache cache(folder.path(), 10, {}, 100);
    const auto reply = [](std::size_t bytes, char fill) {
        return platform::CachedResponse{std::string(bytes, fill), "", "", std::nullopt};
    };
    cache.store("http://host/a.png", reply(60, 'a'));
    cache.store("http://host/b.png", reply(30, 'b'));
    cache.store("http://host/c.png", reply(30, 'c'));  // 120 bytes together: the oldest goes
    cache.store("http://host/d.png", reply(101, 'd'));
    cache.store("http://host/b.png", reply(500, 'B'));  // a longer copy replaces the one kept
    for (const std::string& name :
         platform::FileManager::defaultManager().contentsOfDirectory(folder.path())) {
        platform::FileManager::defaultManager().removeItem(folder.file(name));
    }
    const struct {
        const char* url;
        std::optional<std::string> kept;
    } cases[] = {
        {"http://host/a.png", std::nullopt},
        {"http://host/b.png", std::nullopt},
        {"http://host/c.png", std::string(30, 'c')},
        {"http://host/d.png", std::nullopt},
    };
    for (const auto& [url, kept] : cases) {
        const auto found = cache.lookup(url);
        EXPECT_EQ(found ? std::optional(found->body) : std::nullopt, kept) << url;
    }
}

// A picture longer than its bound is refused, and the refusal logged once with the address and why,
// however many views asked for it.
TEST_F(ImageEngineTest, APictureOverItsBoundIsRefusedWithOneLogLine) {
    server_.serve("/huge.jpg", std::string(platform::HttpEngine::kMaxPictureReplyBytes + 1, 'j'),
                  "image/jpeg");
    const std::string url = server_.url("/huge.jpg");
    ::testing::internal::CaptureStderr();
    engine_->loadImage(url, recordPicture(), recordError());
    engine_->loadImage(url, recordPicture(), recordError());
    settle(2);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(loads_.errors.size(), 2u);
    EXPECT_EQ(loads_.errors[0].first.code, HttpError::kDataLengthExceedsMaximum);
    EXPECT_EQ(log,
              platform::format("refused the reply of %@: the reply is longer than the limit of %d bytes\n",
                               url, platform::HttpEngine::kMaxPictureReplyBytes));
    EXPECT_EQ(engine_->pictureBytesInFlight(), 0u);
}

// The folder is kept within its bounds, the replies written longest ago going first, with the leftovers
// of writes that never finished; a trim is started in the background by stores, never by a start.
TEST_F(ImageEngineTest, TheCacheFolderIsTrimmedToItsNewestRepliesWithinItsBounds) {
    testing::TempFolder folder;
    const auto& files = platform::FileManager::defaultManager();
    platform::ResponseCache cache(folder.path(), 1);
    const auto now = std::filesystem::file_time_type::clock::now();
    std::set<std::string> written;
    for (int i = 0; i < 6; ++i) {
        // Reply i written i minutes after the first.
        cache.store("http://host/p" + std::to_string(i) + ".png",
                    {std::string(100, 'x'), "", "", std::nullopt});
        for (const std::string& name : files.contentsOfDirectory(folder.path())) {
            if (written.insert(name).second) {
                std::filesystem::last_write_time(folder.file(name), now - std::chrono::minutes(60 - i));
            }
        }
    }
    const std::string leftover = folder.write("0123456789abcdef.body.tmp.1.0", "x");
    std::filesystem::last_write_time(leftover, now - std::chrono::hours(1));
    const std::string other = folder.write("notes.txt", "x");
    struct Case {
        platform::DiskBound bound;
        std::size_t kept;
    };
    for (const Case& c : {Case{{0, 0}, 6}, Case{{4, 0}, 4}, Case{{0, 350}, 2}, Case{{3, 1000}, 2}}) {
        SCOPED_TRACE(c.kept);
        const platform::TrimResult trimmed = platform::trimCacheFolder(folder.path(), c.bound);
        EXPECT_EQ(trimmed.entriesKept, c.kept);
        EXPECT_FALSE(files.fileExists(leftover));
        EXPECT_TRUE(files.fileExists(other));  // not the cache's
        for (int i = 0; i < 6; ++i) {
            const std::string url = "http://host/p" + std::to_string(i) + ".png";
            EXPECT_EQ(cache.lookup(url).has_value() && cache.lookup(url)->body.size() == 100,
                      i >= 6 - static_cast<int>(c.kept))
                << url;
        }
    }
}

// A link in the cache folder's place is removed itself: nothing where it points goes, however its files
// are named.
TEST_F(ImageEngineTest, TheCacheRemovesNothingThroughALinkInPlaceOfItsFolder) {
    namespace fs = std::filesystem;
    const testing::TempFolder data;
    const std::string folder = data.file("cache");
    const struct {
        const char* removal;
        std::function<void()> run;
    } cases[] = {
        {"a trim",
         [&] {
             platform::trimCacheFolder(folder, {1, 0});
         }},
        {"emptying",
         [&] {
             platform::ResponseCache(folder, 1).empty();
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.removal);
        const testing::TempFolder person;
        const std::vector<std::string> kept = {
            person.write("0123456789abcdef.body", "a"), person.write("0123456789abcdef.meta", "b"),
            person.write("fedcba9876543210.body", "c"), person.write("notes.txt", "d"),
            person.write("trips/day1.jpg", "e"),        person.write("0123456789abcdef.body.tmp.1.0", "f")};
        fs::last_write_time(kept.back(), fs::file_time_type::clock::now() - std::chrono::hours(1));
        fs::remove(folder);
        fs::create_directory_symlink(person.path(), folder);

        test.run();
        for (const std::string& file : kept) {
            EXPECT_TRUE(fs::exists(file)) << file;
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    }
}

// A stored reply whose file is no small regular file (a damaged or hostile folder) is a miss, logged
// once: both its files go, so the next store writes it afresh.
TEST_F(ImageEngineTest, AStoredReplyThatIsNoSmallRegularFileIsAMissLoggedOnce) {
    const std::string url = "http://host/p.png";
    for (const testing::HostileFile kind : testing::kHostileFiles) {
        SCOPED_TRACE(testing::nameOf(kind));
        testing::TempFolder folder;
        platform::ResponseCache(folder.path(), 1).store(url, {"PNG-1", "\"v1\"", "", std::nullopt});
        for (const std::string& name :
             platform::FileManager::defaultManager().contentsOfDirectory(folder.path())) {
            if (platform::endsWith(name, ".body")) {
                testing::placeHostileFile(folder.file(name), kind);
            }
        }
        platform::ResponseCache cache(folder.path(), 1);  // a later start: nothing in memory
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(cache.lookup(url));
        EXPECT_FALSE(cache.lookup(url));
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_TRUE(platform::FileManager::defaultManager().contentsOfDirectory(folder.path()).empty());
    }
}

// A stored reply one of whose files cannot be opened or read for now (an I/O error) is a miss this time,
// and both its files stay for a later read.
TEST(StoredReplyTest, AReplyWhoseReadFailsForNowIsAMissAndStays) {
    const std::string url = "http://host/p.png";
    for (const auto& [unreadable, operation] : {std::pair{".body", platform::FileOperation::Open},
                                                {".body", platform::FileOperation::Read},
                                                {".meta", platform::FileOperation::Open},
                                                {".meta", platform::FileOperation::Read}}) {
        SCOPED_TRACE(unreadable);
        testing::TempFolder folder;
        platform::ResponseCache(folder.path(), 1).store(url, {"PNG-1", "\"v1\"", "", std::nullopt});
        for (const std::string& name :
             platform::FileManager::defaultManager().contentsOfDirectory(folder.path())) {
            if (platform::endsWith(name, unreadable)) {
                platform::injectFileFault(operation, folder.file(name), EIO);
            }
        }
        EXPECT_FALSE(platform::ResponseCache(folder.path(), 1).lookup(url));  // a later start
        platform::clearFileFaults();

        const auto found = platform::ResponseCache(folder.path(), 1).lookup(url);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->body, "PNG-1");
        EXPECT_EQ(found->entityTag, "\"v1\"");
    }
}

// The disk takes a new body but not its description (here a file-size limit in a child process, which
// the description of a long address passes): the stored copy is dropped, never kept as the reply the old
// description told of.
TEST(StoredReplyTest, ABodyWhoseDescriptionCannotFollowIsNotKeptUnderTheOldOne) {
    const std::string url = "http://host/p.png?" + std::string(800, 'q');
    testing::TempFolder folder;
    platform::ResponseCache(folder.path(), 1).store(url, {"OLD", "\"v1\"", "", std::nullopt});
    EXPECT_EQ(testing::exitStatusOfChild([&] {
                  std::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{512, 512};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                      return 1;
                  }
                  platform::ResponseCache(folder.path(), 1).store(url, {"NEW", "\"v2\"", "", std::nullopt});
                  return 0;
              }),
              0);
    const auto found = platform::ResponseCache(folder.path(), 1).lookup(url);
    if (found) {
        EXPECT_EQ(found->body == "NEW", found->entityTag == "\"v2\"")
            << found->body << " " << found->entityTag;
    }
}

TEST_F(ImageEngineTest, StoredPictureThatDoesNotDecodeIsFetchedAgainAndReplaced) {
    const std::string url = server_.url("/fresh.png");
    server_.serve("/fresh.png", testing::Reply{200, greenPng(), "image/png", kKeepTenMinutes, {}, false});
    engine_->loadPicture(url, recordDecoded(), recordError());
    settle(1);

    damageStoredPicturesAndRestart();
    engine_->loadPicture(url, recordDecoded(), recordError());
    settle(2);
    engine_->loadPicture(url, recordDecoded(), recordError());  // the good copy is kept again
    settle(3);

    EXPECT_TRUE(loads_.errors.empty());
    ASSERT_EQ(loads_.pictures.size(), 3u);
    EXPECT_EQ(loads_.pictures[1].picture, greenPng());
    EXPECT_EQ(server_.requestsFor("/fresh.png").size(), 2u);
    EXPECT_EQ(server_.requestsFor("/fresh.png").at(1).header("If-None-Match"), "");
}

// A picture is decoded off the main thread; until it is handed over it still counts as waiting, so
// that "nothing waiting" means every picture asked for has been answered.
TEST_F(ImageEngineTest, APictureCountsAsWaitingUntilItIsHandedOver) {
    const std::string url = server_.url("/green.png");
    server_.serve("/green.png", testing::Reply{200, greenPng(), "image/png", kKeepTenMinutes, {}, false});
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "from the cache" : "from the network");
        const std::size_t answered = loads_.pictures.size();
        engine_->loadPicture(url, recordDecoded(), recordError());
        runUntil([&] { return engine_->waitingGetCount() == 0; });
        EXPECT_EQ(loads_.pictures.size(), answered + 1);
    }
    EXPECT_EQ(server_.requestsFor("/green.png").size(), 1u);
}

// A picture's bytes count in the bound of picture bytes from their transfer until the picture is
// handed over: while it waits for its decoding too, and whether it decodes or not, from the network or
// from the cache. Nothing of the count stays behind.
TEST_F(ImageEngineTest, PictureBytesWaitingForTheirDecodingCountUntilThePictureIsAnswered) {
    const std::string damaged(kDamagedPng);
    server_.serve("/green.png", testing::Reply{200, greenPng(), "image/png", kKeepTenMinutes, {}, false});
    server_.serve("/damaged.png", testing::Reply{200, damaged, "image/png", {}, {}, false});
    const struct {
        const char* path;
        std::size_t bytes;
        bool decodes;
    } cases[] = {
        {"/green.png", greenPng().size(), true},  // from the network
        {"/green.png", greenPng().size(), true},  // from the cache
        {"/damaged.png", damaged.size(), false},
    };
    for (const auto& [path, bytes, decodes] : cases) {
        SCOPED_TRACE(path);
        const std::size_t answers = loads_.pictures.size() + loads_.errors.size();
        HeldDecoding held;
        engine_->loadPicture(server_.url(path), recordDecoded(), recordError());
        runUntil([&] { return engine_->pictureBytesInFlight() == bytes; });
        platform::RunLoop::main().runUntil([] { return false; }, platform::Duration(0.2));
        EXPECT_EQ(engine_->pictureBytesInFlight(), bytes);
        EXPECT_EQ(loads_.pictures.size() + loads_.errors.size(), answers);

        held.open();
        settle(answers + 1);
        EXPECT_EQ(engine_->pictureBytesInFlight(), 0u);
        EXPECT_EQ(loads_.errors.size(), decodes ? 0u : 1u);
    }
    EXPECT_EQ(server_.requestsFor("/green.png").size(), 1u);
}

// While the picture bytes held fill their bound, a further picture is not even asked for: it waits, and
// comes once the pictures before it are decoded.
TEST_F(ImageEngineTest, APictureWaitsForRoomWhileThePictureBytesFillTheirBound) {
    server_.serve("/first.png", testing::Reply{200, greenPng(), "image/png", kKeepTenMinutes, {}, false});
    server_.serve("/second.png", testing::Reply{200, greenPng(), "image/png", kKeepTenMinutes, {}, false});
    engine_->setMaxPictureBytesInFlight(greenPng().size());
    HeldDecoding held;
    engine_->loadPicture(server_.url("/first.png"), recordDecoded(), recordError());
    runUntil([&] { return engine_->pictureBytesInFlight() == greenPng().size(); });
    engine_->loadPicture(server_.url("/second.png"), recordDecoded(), recordError());
    platform::RunLoop::main().runUntil([] { return false; }, platform::Duration(0.2));
    EXPECT_EQ(server_.requestsFor("/second.png").size(), 0u);
    EXPECT_GT(engine_->waitingGetCount(), 0u);  // the waiting picture counts as waiting

    held.open();
    settle(2);
    EXPECT_EQ(loads_.pictures.size(), 2u);
    EXPECT_EQ(server_.requestsFor("/second.png").size(), 1u);
    EXPECT_EQ(engine_->pictureBytesInFlight(), 0u);
}

// When the server's copy is damaged too, the load ends in one error: no second fetch, nothing kept.
TEST_F(ImageEngineTest, PictureDamagedOnTheServerTooEndsInOneErrorWithoutALoop) {
    const std::string url = server_.url("/both.png");
    server_.serve("/both.png", testing::Reply{200, greenPng(), "image/png", kKeepTenMinutes, {}, false});
    engine_->loadPicture(url, recordDecoded(), recordError());
    settle(1);
    server_.serve("/both.png",
                  testing::Reply{200, std::string(kDamagedPng), "image/png", kKeepTenMinutes, {}, false});

    damageStoredPicturesAndRestart();
    engine_->loadPicture(url, recordDecoded(), recordError());
    settle(2);
    ASSERT_EQ(loads_.errors.size(), 1u);
    EXPECT_EQ(loads_.errors[0].first.code, HttpError::kCannotDecodeContentData);
    EXPECT_EQ(loads_.errors[0].second, url);
    EXPECT_EQ(server_.requestsFor("/both.png").size(), 2u);

    engine_->loadPicture(url, recordDecoded(), recordError());  // the damaged reply was not kept
    settle(3);
    EXPECT_EQ(loads_.errors.size(), 2u);
    EXPECT_EQ(server_.requestsFor("/both.png").size(), 3u);
    EXPECT_EQ(loads_.pictures.size(), 1u);
}

TEST_F(ImageEngineTest, FailedFetchReachesTheErrorCallbackWithTheAddress) {
    const std::string url = server_.url("/missing.png");
    engine_->loadImage(url, recordPicture(), recordError());
    runUntil([&] { return !loads_.errors.empty(); });

    EXPECT_EQ(loads_.errors[0].first.code, 404);
    EXPECT_EQ(loads_.errors[0].second, url);
    EXPECT_TRUE(loads_.pictures.empty());
}

}  // namespace
}  // namespace vorn
