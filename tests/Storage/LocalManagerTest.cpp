/*
 * Exercises the store that keeps settings and downloaded pictures on disk, from an address turned
 * into a file name and format, through saving, reading and removing a picture, to the check that
 * empties a folder grown to its limit. The tests drive the shared manager and its static helpers
 * against real files under the fixture's data folder, then look at the files themselves as well as
 * at the answers. Settings are read back after the environment is configured again on the same
 * paths. The folder check is also run on a folder given by path, where a stop request, leftovers
 * of an earlier removal and symbolic links can be set up beforehand.
 */
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stop_token>

#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileFaults.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;
using platform::FileManager;

// A picture whose encoding is the format it was asked for, so a test can read which one was chosen.
class FakePicture : public EncodablePicture {
  public:
    // The text ends in the quality as std::to_string prints it, six decimals, so a picture saved
    // at quality 1 reads back as "jpeg at 1.000000". It never answers nullopt, so a refused save
    // in these tests can't come from the encoding.
    std::optional<std::string> encoded(PictureFormat format, double quality) const override {
        return std::string(format == PictureFormat::Png ? "png" : "jpeg") + " at " + std::to_string(quality);
    }
};

class LocalManagerTest : public testing::EnvironmentTest {
  protected:
    VornLocalManager& manager() { return VornLocalManager::sharedManager(); }
    // Fills the picture folder to exactly `bytes`, in files of at most 1 MiB lying directly in it,
    // so that no subfolder's own size enters the sum. For 20971519 bytes it writes 19 full files
    // and a last one of 1048575.
    static void fillImageFolder(std::uint64_t bytes) {
        const std::string folder = VornLocalManager::imageFolderPath();
        FileManager::defaultManager().createDirectory(folder);
        constexpr std::uint64_t kChunk = 1024 * 1024;
        for (int n = 0; bytes > 0; ++n) {
            // The size is capped at what is left because `bytes` is unsigned: taking off a whole
            // chunk at the end would wrap round and the loop would go on writing.
            const std::uint64_t size = std::min(bytes, kChunk);
            FileManager::defaultManager().writeAtomically(folder + "/file" + std::to_string(n),
                                                          std::string(size, 'x'));
            bytes -= size;
        }
    }
};

TEST_F(LocalManagerTest, SettingsSurviveARestart) {
    manager().saveData(Dictionary{{"name", "Ann"}, {"tags", {1, 2}}}, "receiveName");
    manager().saveData("kept", "welcomewords");
    // Saving null over a stored value must remove it, and the removal must reach the disk like the
    // value did: the check after the reopening finds the key absent.
    manager().saveData(nullptr, "welcomewords");

    platform::Environment::configure(bundle_.path(), data_.path());  // the stores reopen from disk
    EXPECT_EQ(manager().getDataByKey("receiveName"), (Dictionary{{"name", "Ann"}, {"tags", {1, 2}}}));
    EXPECT_TRUE(platform::isAbsent(manager().getDataByKey("welcomewords")));
}

TEST(PictureFileNames, FollowTheAddress) {
    const struct {
        const char* address;
        const char* name;
        PictureFormat format;
    } cases[] = {
        {"http://host/img/1.jpg", "host~###~img~###~1.jpg", PictureFormat::Jpeg},
        {"HTTP://HOST/X.PNG", "HOST~###~X.PNG", PictureFormat::Png},
        {"http://HOST/X.PNG", "HOST~###~X.PNG", PictureFormat::Png},
        {"http://host/getpng?id=1", "host~###~getpng?id=1", PictureFormat::Png},
        {"https://h/a.jpg", "https:~###~~###~h~###~a.jpg", PictureFormat::Jpeg},
        {"abc.jpg", "abc.jpg", PictureFormat::Png},  // 7 characters: unchanged, always PNG
    };
    for (const auto& test : cases) {
        EXPECT_EQ(pictureFileName(test.address), test.name) << test.address;
        EXPECT_EQ(pictureFormat(test.address), test.format) << test.address;
    }
}

TEST_F(LocalManagerTest, UnsafeAddressesKeepTheirPicturesInsideTheFolder) {
    const std::string unsafe[] = {
        "a/../b",
        "..",
        "",
        ".",
        "http://../../../etc/passwd",
        "http://h/" + std::string(300, 'p') + ".png",
        std::string("http://h/a\0b.jpg", 16),
    };
    const FakePicture picture;
    for (const std::string& address : unsafe) {
        const std::string path = VornLocalManager::imagePathForAddress(address);
        EXPECT_EQ(platform::deletingLastPathComponent(path), VornLocalManager::imageFolderPath()) << address;
        // Such an address gets a name of fixed length, 68 characters, whether it was empty or over
        // 300 characters long.
        EXPECT_EQ(pictureFileName(address).size(), 64u + 4u) << address;
        EXPECT_TRUE(manager().saveImageToLocal(address, picture)) << address;
        EXPECT_TRUE(manager().getImageFromLocal(address).has_value()) << address;
    }
    // As many files as addresses: no two of them share a name, so one picture can't be answered
    // for another.
    EXPECT_EQ(FileManager::defaultManager().contentsOfDirectory(VornLocalManager::imageFolderPath()).size(),
              std::size(unsafe));
    EXPECT_FALSE(FileManager::defaultManager().fileExists(data_.path() + "/Documents/b"));
}

TEST_F(LocalManagerTest, APictureIsWrittenOnceInItsFormat) {
    const FakePicture picture;
    EXPECT_TRUE(manager().saveImageToLocal("http://host/photo.jpg", picture));
    EXPECT_TRUE(manager().saveImageToLocal("http://host/getpng?id=1", picture));
    // A second save for the same address answers false and leaves the stored file alone; the read
    // below still finds the first encoding.
    EXPECT_FALSE(manager().saveImageToLocal("http://host/photo.jpg", picture));

    EXPECT_EQ(manager().getImageFromLocal("http://host/photo.jpg"), "jpeg at 1.000000");
    EXPECT_EQ(manager().getImageFromLocal("http://host/getpng?id=1"), "png at 1.000000");
    EXPECT_TRUE(FileManager::defaultManager().isExcludedFromBackup(
        VornLocalManager::imagePathForAddress("http://host/photo.jpg")));

    manager().removeImageFromLocal("http://host/photo.jpg");
    EXPECT_FALSE(manager().imageExists("http://host/photo.jpg"));
    EXPECT_FALSE(manager().getImageFromLocal("http://host/photo.jpg").has_value());

    // A downloaded picture is kept as the bytes that came, whatever its address's extension, once.
    const std::string downloaded = "\xFF\xD8\xFF a JPEG's bytes";
    EXPECT_TRUE(manager().saveImageBytesToLocal("http://host/banner.png", downloaded));
    EXPECT_FALSE(manager().saveImageBytesToLocal("http://host/banner.png", "other bytes"));
    // Both ways of saving share one file per address, so an encoded picture can't replace
    // downloaded bytes either.
    EXPECT_FALSE(manager().saveImageToLocal("http://host/banner.png", picture));
    EXPECT_EQ(manager().getImageFromLocal("http://host/banner.png"), downloaded);
    EXPECT_TRUE(FileManager::defaultManager().isExcludedFromBackup(
        VornLocalManager::imagePathForAddress("http://host/banner.png")));
}

// A damaged folder may hold anything in a picture's place: it is no picture, is dropped with one log
// line, and the picture is kept again when it comes.
TEST_F(LocalManagerTest, AStoredPictureThatIsNoSmallRegularFileIsAMissLoggedOnceAndReplaced) {
    const std::string address = "http://host/splash.png";
    for (const testing::HostileFile kind : testing::kHostileFiles) {
        SCOPED_TRACE(testing::nameOf(kind));
        testing::placeHostileFile(VornLocalManager::imagePathForAddress(address), kind);
        ::testing::internal::CaptureStderr();
        // Two reads under one capture: the first meets the hostile entry, drops it and logs, the
        // second finds nothing there and stays silent. A read that left the entry in place would
        // log twice.
        EXPECT_FALSE(manager().getImageFromLocal(address).has_value());
        EXPECT_FALSE(manager().getImageFromLocal(address).has_value());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;  // one line
        EXPECT_FALSE(manager().imageExists(address));

        // Answers true only because the entry is gone: a save onto a picture that exists is
        // refused.
        EXPECT_TRUE(manager().saveImageBytesToLocal(address, "\x89PNG kept again"));
        EXPECT_EQ(manager().getImageFromLocal(address), "\x89PNG kept again");
    }
}

// A picture whose open or read fails for now (an I/O error) is a miss this time, and the file stays for the
// next showing.
TEST_F(LocalManagerTest, APictureWhoseReadFailsForNowIsAMissAndStays) {
    const std::string address = "http://host/splash.png";
    ASSERT_TRUE(manager().saveImageBytesToLocal(address, "\x89PNG kept"));
    for (const platform::FileOperation operation :
         {platform::FileOperation::Open, platform::FileOperation::Read}) {
        // The fault is tied to this picture's path and stays until cleared, so it has to be
        // cleared before the read that shows the file survived. Dropping the file here, as is done
        // for an entry that is no picture, would lose a good picture to a passing error.
        platform::injectFileFault(operation, VornLocalManager::imagePathForAddress(address), EIO);
        EXPECT_FALSE(manager().getImageFromLocal(address).has_value());
        platform::clearFileFaults();
        EXPECT_EQ(manager().getImageFromLocal(address), "\x89PNG kept");
    }
}

// The limit itself counts as full: 20971519 bytes stay, and the one byte added next brings
// 20971520 and empties the folder.
TEST_F(LocalManagerTest, ImageFolderIsPurgedAtExactlyTheLimit) {
    const std::string folder = VornLocalManager::imageFolderPath();
    fillImageFolder(VornLocalManager::kImageCacheLimit - 1);
    ASSERT_EQ(VornLocalManager::folderSizeAtPath(folder), 20971519u);
    manager().checkImageCaches();
    EXPECT_EQ(VornLocalManager::folderSizeAtPath(folder), 20971519u);

    FileManager::defaultManager().writeAtomically(folder + "/one-more", "x");
    ASSERT_EQ(VornLocalManager::folderSizeAtPath(folder), 20971520u);
    manager().checkImageCaches();
    EXPECT_TRUE(FileManager::defaultManager().isDirectory(folder));
    EXPECT_EQ(VornLocalManager::folderSizeAtPath(folder), 0u);
    // The folder made anew must carry the backup exclusion again, as the mark belongs to the
    // folder and not to its path.
    EXPECT_TRUE(FileManager::defaultManager().isExcludedFromBackup(folder));
}

// The check a thread of its own runs on a folder named beforehand: a full folder is moved aside and made
// again at once, so nothing written while the old pictures are removed is lost with them.
TEST_F(LocalManagerTest, FullImageFolderIsMovedAsideThenRemoved) {
    const std::string folder = data_.path() + "/pictures";
    const std::string aside = folder + ".removing";
    for (int n = 0; n < 3; ++n) {
        const std::string file = folder + "/file" + std::to_string(n);
        FileManager::defaultManager().writeAtomically(file, "x");
        std::filesystem::resize_file(file, 7 * 1024 * 1024);  // sparse: sized, never written
    }
    const ImageFolderCheck check = VornLocalManager::checkImageFolder(folder);
    // Three files of 7 MiB give 21 MiB, just over the 20 MiB limit. Sizes are taken from the
    // files' lengths, not from the blocks they occupy, which is why sparse files will do.
    EXPECT_EQ(check.bytes, 21u * 1024 * 1024);
    EXPECT_TRUE(check.emptied);
    EXPECT_TRUE(check.finished);
    EXPECT_TRUE(FileManager::defaultManager().isDirectory(folder));
    EXPECT_EQ(VornLocalManager::folderSizeAtPath(folder), 0u);
    EXPECT_FALSE(FileManager::defaultManager().fileExists(aside));
}

TEST_F(LocalManagerTest, ImageFolderCheckLeavesWhatItWasStoppedFrom) {
    const std::string folder = data_.path() + "/pictures";
    const std::string aside = folder + ".removing";
    FileManager::defaultManager().writeAtomically(folder + "/kept.png", "picture");
    // A removal stopped at the end of a run left the old pictures aside.
    FileManager::defaultManager().writeAtomically(aside + "/old.png", std::string(4096, 'x'));

    std::stop_source stopped;
    // Stopped before the check starts, so the outcome doesn't depend on timing: nothing has been
    // removed yet when the check gives up.
    stopped.request_stop();
    const ImageFolderCheck interrupted = VornLocalManager::checkImageFolder(folder, stopped.get_token());
    EXPECT_FALSE(interrupted.finished);
    EXPECT_FALSE(interrupted.emptied);
    EXPECT_TRUE(FileManager::defaultManager().fileExists(aside + "/old.png"));
    EXPECT_TRUE(FileManager::defaultManager().fileExists(folder + "/kept.png"));

    // The next check removes what was left aside and keeps a folder under the limit as it is.
    const ImageFolderCheck next = VornLocalManager::checkImageFolder(folder);
    EXPECT_TRUE(next.finished);
    EXPECT_FALSE(next.emptied);
    // The 7 bytes of "picture" alone: the 4096 bytes left aside don't count towards the folder's
    // size.
    EXPECT_EQ(next.bytes, 7u);
    EXPECT_FALSE(FileManager::defaultManager().fileExists(aside));
    EXPECT_TRUE(FileManager::defaultManager().fileExists(folder + "/kept.png"));
}

// A person's folder a link points to is never measured nor emptied: a link where the picture folder or
// the folder set aside should be is removed itself, and one inside either is unlinked, not entered.
TEST_F(LocalManagerTest, NothingIsMeasuredOrRemovedThroughALink) {
    namespace fs = std::filesystem;
    // Over the limit by itself, so a check that measured through the link would take the folder
    // for full and `emptied` would come out true where the case expects false.
    constexpr std::uintmax_t kLarge = 21 * 1024 * 1024;
    const std::string folder = data_.path() + "/pictures";
    const std::string aside = folder + ".removing";
    const struct {
        const char* where;
        std::string link;
        bool fullFolder;
    } cases[] = {
        {"in place of the folder set aside", aside, false},
        {"in place of the picture folder", folder, false},
        {"inside a full picture folder", folder + "/album", true},
        {"inside the folder set aside", aside + "/album", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.where);
        const testing::TempFolder person;
        const std::string photo = person.write("photo.jpg", "x");
        fs::resize_file(photo, kLarge);  // sparse: sized, never written
        const std::string trip = person.write("trips/day1.jpg", "day one");
        // Clears what the case before left behind. remove_all takes away a link itself without
        // following it, which also holds for one whose target folder is already gone.
        fs::remove_all(folder);
        fs::remove_all(aside);
        if (test.fullFolder) {
            fs::resize_file(data_.write("pictures/old.png", "x"), kLarge);
        }
        // Makes the folder that is to hold the link: for "album" that is the picture folder or the
        // one set aside, for the other cases the data folder, so the link's own place stays free.
        fs::create_directories(fs::path(test.link).parent_path());
        fs::create_directory_symlink(person.path(), test.link);

        const ImageFolderCheck check = VornLocalManager::checkImageFolder(folder);
        EXPECT_TRUE(check.finished);
        EXPECT_EQ(check.emptied, test.fullFolder);
        EXPECT_EQ(VornLocalManager::fileSizeWithPath(photo), kLarge);
        EXPECT_EQ(FileManager::defaultManager().readFile(trip), "day one");
        // symlink_status looks at the entry itself; plain status would follow a link left in the
        // folder's place and accept the person's folder as a directory. In the cases that start
        // without a picture folder, the check has to make one.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
        EXPECT_EQ(VornLocalManager::folderSizeAtPath(folder), 0u);
        // Asked without following, so a leftover link counts as existing even if its target
        // doesn't.
        EXPECT_FALSE(fs::exists(fs::symlink_status(aside)));
    }
}

TEST_F(LocalManagerTest, SizesCountEveryEntryBelowTheFolder) {
    const std::string folder = data_.path() + "/sized";
    FileManager::defaultManager().writeAtomically(folder + "/a/b/deep", std::string(10, 'x'));
    FileManager::defaultManager().writeAtomically(folder + "/top", std::string(5, 'x'));
    // Subfolders count with their own sizes, which differ between file systems, so they are asked
    // for here instead of written down. The sum is 10 + 5 bytes of files plus "a" and "a/b"; the
    // measured folder itself isn't counted, so an empty one gives 0.
    const std::uint64_t folders = VornLocalManager::fileSizeWithPath(folder + "/a") +
                                  VornLocalManager::fileSizeWithPath(folder + "/a/b");
    EXPECT_EQ(VornLocalManager::folderSizeAtPath(folder), 15 + folders);
    EXPECT_EQ(VornLocalManager::folderSizeAtPath(folder + "/missing"), 0u);
    EXPECT_EQ(VornLocalManager::fileSizeWithPath(folder + "/missing"), 0u);
}

}  // namespace
}  // namespace vorn
