#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <ostream>
#include <vector>

#include "Classes/Screens/PictureUpload.h"
#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Server/VornNetworkEngine.h"
#include "Platform/Foundation/FileFaults.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/Startup/StartupFixture.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;

// Folders of the data folder's own layout at which links are planted together before a start.
struct PlantedLinks {
    std::vector<std::string> folders;
};

void PrintTo(const PlantedLinks& links, std::ostream* out) {
    for (const std::string& folder : links.folders) {
        *out << folder << ' ';
    }
}

// Every name below a folder, with what each file holds.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> found;
    const auto& files = platform::FileManager::defaultManager();
    for (const std::string& name : files.subpathsOfDirectory(folder)) {
        found[name] = files.readFile(folder + "/" + name).value_or("(a folder)");
    }
    return found;
}

unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class StartupDataFolderTest : public StartupTest, public ::testing::WithParamInterface<PlantedLinks> {};

// The start makes its own folders real ones before anything reads or writes them: the settings the
// start-up saves, the member's secrets, and every engine's cache land in the data folder, and nothing
// where a link pointed (a damaged-looking settings file, secrets, cached replies) is read, renamed,
// written or removed.
TEST_P(StartupDataFolderTest, LinksAtTheDataFoldersOwnFoldersAreRemovedBeforeAnythingGoesThroughThem) {
    const TempFolder person;
    for (const std::string name : {"defaults.plist", "secrets.plist", "a.body", "Preferences/defaults.plist",
                                   "Keychain/secrets.plist", "Caches/JsonEngineCache/a.body"}) {
        person.write(name, "the person's own " + name);
    }
    const auto before = filesBelow(person.path());
    for (const std::string& folder : GetParam().folders) {
        fs::create_directories(fs::path(data_.file(folder)).parent_path());
        fs::create_directory_symlink(person.path(), data_.file(folder));
    }

    start();
    settleRequests();
    platform::UserDefaults::standardUserDefaults().setString("k", "v");
    ASSERT_TRUE(platform::UserDefaults::standardUserDefaults().synchronize());
    ASSERT_TRUE(platform::Keychain::defaultKeychain().setSecret("member", "k", "secret"));
    const auto& files = platform::FileManager::defaultManager();
    for (const std::string& cache : {VornJsonEngine::sharedEngine()->cacheDirectoryName(),
                                     VornImageEngine::sharedEngine()->cacheDirectoryName(),
                                     VornNetworkEngine::sharedEngine()->cacheDirectoryName()}) {
        ASSERT_TRUE(files.writeCacheFile(cache + "/a.body", "x"));
    }

    EXPECT_EQ(filesBelow(person.path()), before);
    for (const std::string& folder : GetParam().folders) {
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(data_.file(folder)))) << folder;
        EXPECT_EQ(modeOf(data_.file(folder)), 0700u) << folder;
    }
    EXPECT_EQ(platform::UserDefaults(data_.file("Library/Preferences/defaults.plist")).stringForKey("k"),
              "v");
    EXPECT_EQ(platform::Keychain(data_.file("Library/Keychain/secrets.plist")).secret("member", "k"),
              "secret");
}

// The copies of picked pictures that uploads of an earlier run left (a removal that failed, a run ended
// during an upload) are removed at the next start; no other file of the documents folder is.
TEST_F(StartupTest, CopiesOfUploadedPicturesAnEarlierRunLeftAreRemovedAtStart) {
    const std::vector<std::string> leftovers{"Documents/uploadFeedbackImage-1.jpg",
                                             "Documents/uploadFeedbackImage-18446744073709551615.jpg"};
    const std::vector<std::string> kept{"Documents/uploadFeedbackImage.png",
                                        "Documents/uploadFeedbackImage-2.png",
                                        "Documents/my-uploadFeedbackImage-3.jpg"};
    for (const std::string& name : leftovers) {
        data_.write(name, "JPEG");
    }
    for (const std::string& name : kept) {
        data_.write(name, "the person's");
    }
    // One leftover's removal fails this time: it is said, and the next start takes it.
    const std::string stuck = data_.write("Documents/uploadFeedbackImage-7.jpg", "JPEG");
    platform::injectFileFault(platform::FileOperation::Remove, stuck, EIO);

    ::testing::internal::CaptureStderr();
    start();
    const std::string log = ::testing::internal::GetCapturedStderr();

    for (const std::string& name : leftovers) {
        EXPECT_FALSE(fs::exists(data_.file(name))) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(data_.file(name))) << name;
    }
    EXPECT_TRUE(fs::exists(stuck));
    EXPECT_NE(log.find("could not be removed (Input/output error), the next start removes it: " + stuck),
              std::string::npos)
        << log;
    screens::removeLeftoverUploadCopies();  // as the next start does
    EXPECT_FALSE(fs::exists(stuck));
}

INSTANTIATE_TEST_SUITE_P(AtEachFolder, StartupDataFolderTest,
                         ::testing::Values(PlantedLinks{{"Library"}}, PlantedLinks{{"Library/Caches"}},
                                           PlantedLinks{{"Library/Preferences", "Library/Keychain",
                                                         "Library/Caches/HttpEngineCache",
                                                         "Library/Caches/JsonEngineCache",
                                                         "Library/Caches/cache_dir"}}));

}  // namespace
}  // namespace vorn::testing
