/*
 * Checks how the picture folder is put in order at start-up. A missing folder or a link in its
 * place is dealt with inside start(), while a folder that has reached its size limit is emptied
 * only after a delay. The delay passes on the test clock, and the emptying is then waited for on
 * the main run loop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Shell/PictureFolderCheck.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Duration;
using platform::FileManager;
using shell::PictureFolderCheck;

class PictureFolderCheckTest : public testing::EnvironmentTest {
  protected:
    // Files that the file system sizes at `bytes` in all, never written out.
    static void fillPictureFolder(std::uint64_t bytes) {
        const std::string file = VornLocalManager::imageFolderPath() + "/large.jpg";
        // resize_file fails on a file that does not exist, so a one-byte file is written first and
        // then stretched to the wanted size.
        ASSERT_TRUE(FileManager::defaultManager().writeAtomically(file, "x"));
        std::filesystem::resize_file(file, bytes);
    }
    static std::uint64_t pictureBytes() {
        return VornLocalManager::folderSizeAtPath(VornLocalManager::imageFolderPath());
    }
};

TEST_F(PictureFolderCheckTest, AMissingFolderIsMadeAtTheStart) {
    PictureFolderCheck check;
    check.start();
    EXPECT_TRUE(FileManager::defaultManager().isDirectory(VornLocalManager::imageFolderPath()));
}

// A link in the folder's place goes at the start, before a picture could be written through it; the
// folder it points to is left as it was.
TEST_F(PictureFolderCheckTest, ALinkInPlaceOfTheFolderIsReplacedByAFolderAtTheStart) {
    const testing::TempFolder person;
    const std::string photo = person.write("photo.jpg", "mine");
    const std::string folder = VornLocalManager::imageFolderPath();
    std::filesystem::create_directory_symlink(person.path(), folder);
    PictureFolderCheck check;
    check.start();
    // symlink_status does not follow links, so a link to a folder left in place would fail here,
    // where a plain is_directory(folder) would pass.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(folder)));
    EXPECT_EQ(FileManager::defaultManager().contentsOfDirectory(person.path()),
              std::vector<std::string>{"photo.jpg"});
    EXPECT_EQ(FileManager::defaultManager().readFile(photo), "mine");
}

TEST_F(PictureFolderCheckTest, AFullFolderIsLeftToTheStartAndEmptiedAWhileAfter) {
    // Exactly at the limit already counts as full.
    fillPictureFolder(VornLocalManager::kImageCacheLimit);
    PictureFolderCheck check;
    check.start();
    EXPECT_EQ(pictureBytes(), VornLocalManager::kImageCacheLimit);
    // One second short of the delay nothing may have changed; the second added below completes it.
    clock().advance(PictureFolderCheck::kDelay - Duration(1));
    EXPECT_EQ(pictureBytes(), VornLocalManager::kImageCacheLimit);

    clock().advance(Duration(1));
    const std::string aside = VornLocalManager::imageFolderPath() + ".removing";
    // Waits for two things: the folder reads as empty, and the ".removing" entry beside it is
    // gone. An empty folder alone would not show that the old pictures were deleted.
    EXPECT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return pictureBytes() == 0 && !FileManager::defaultManager().fileExists(aside); },
        Duration(15)));
    EXPECT_TRUE(FileManager::defaultManager().isDirectory(VornLocalManager::imageFolderPath()));
}

TEST_F(PictureFolderCheckTest, ACheckGoneBeforeItsTimeLeavesTheFolder) {
    fillPictureFolder(VornLocalManager::kImageCacheLimit);
    {
        // Destroyed at the end of this block, before the clock reaches the delay.
        PictureFolderCheck check;
        check.start();
    }
    clock().advance(PictureFolderCheck::kDelay + Duration(1));
    // Gives work already queued on the main loop a turn, so that a late emptying would show in the
    // size below.
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(pictureBytes(), VornLocalManager::kImageCacheLimit);
}

}  // namespace
}  // namespace vorn
