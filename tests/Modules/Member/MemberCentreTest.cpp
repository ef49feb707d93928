// The member centre's page: its groups, the member's record on every appearance, the pictures and the
// rows that need the record.
#include <gtest/gtest.h>

#include "Classes/Modules/Member/VornMemberShareContentViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {
namespace {

using member::MemberLayout1ViewController;

// Shows the centre for a member who is already logged in and reads back frames, labels, session
// values and recorded requests. A record travels from the server into the session and onto the
// page; a new picture goes the other way, from the picker through an upload and an update request,
// and reaches the session only when both succeed. Replies come in later, so a case waits with
// settle() or runUntil() before it checks. The project description helps decide which groups show
// and is installed before the page is made.
class MemberCentreTest : public MemberTest {
  protected:
    void SetUp() override {
        MemberTest::SetUp();
        // Logs the member in without the form, so the page opens on its centre. The id 5001 is the
        // one that the record and update requests have to carry.
        session().setLogin(std::string("demo"), std::string("5001"), std::string("tea123456"), true);
    }
    // The background is empty on purpose: it has to reach the session as an empty text, not as a
    // missing value. The joinphone and scoreRule values are what the hotline and benefits rows
    // depend on.
    static Dictionary record() {
        return {{"surname", "茶友"}, {"email", "a@tea.cn"},   {"headPortrait", "http://pics.example/h.jpg"},
                {"background", ""},  {"joinphone", "0571-1"}, {"scoreRule", "<p>积分规则</p>"}};
    }
    // The groups that show, by number, with their tops and heights, and the logout button's top.
    static std::vector<std::array<double, 3>> shownGroups(const MemberLayout1ViewController& page) {
        std::vector<std::array<double, 3>> shown;
        for (int group = 1; group <= 4; ++group) {
            if (!page.infoView(group).isHidden()) {
                shown.push_back({static_cast<double>(group), page.infoView(group).frame().y(),
                                 page.infoView(group).frame().height()});
            }
        }
        // No group has the number 0, so this last entry cannot be taken for one; its height is not
        // measured.
        shown.push_back({0, page.logoutButton().frame().y(), 0});
        return shown;
    }
};

TEST_F(MemberCentreTest, GroupsThatDoNotShowLeaveNoGap) {
    using Groups = std::vector<std::array<double, 3>>;
    {
        SCOPED_TRACE("no forum");
        const auto page = showMemberTab();
        // Each top is the one before plus its height plus a gap of 10: 170 + 132 + 10 = 312, 312 +
        // 88 + 10 = 410 and 410 + 88 + 10 = 508. Group 3 is hidden, and group 4 moves up into its
        // place.
        EXPECT_EQ(shownGroups(*page), (Groups{{1, 170, 132}, {2, 312, 88}, {4, 410, 88}, {0, 508, 0}}));
    }
    {
        SCOPED_TRACE("member-centre mode 1, with a forum");
        Dictionary data = memberDescription();
        // This entry is what brings group 3 onto the page.
        data["dataList"].push_back({{"sysTabName", "Quonforum"},
                                    {"layout", "layout1"},
                                    {"customizeId", "50"},
                                    {"data", {{"tabTitle", "论坛"}}}});
        installDescription(data);
        session().setMemberCenterMode(1);
        const auto page = showMemberTab();
        // Mode 1 hides group 1, so group 2 starts at 170 and the rest follow: 170 + 88 + 10 = 268,
        // then 366 and 464.
        EXPECT_EQ(shownGroups(*page), (Groups{{2, 170, 88}, {3, 268, 88}, {4, 366, 88}, {0, 464, 0}}));
        // The mode lives in the shared session and would otherwise hide group 1 in the next block
        // too.
        session().setMemberCenterMode(2);
    }
    {
        SCOPED_TRACE("display-only edition");
        platform::writePropertyList(bundle_.file("Settings.plist"), {{"XVORNIAX_tmEdition", "1"}});
        // Installs the description without the forum entry again, so group 3 is gone once more.
        installDescription(memberDescription());
        const auto page = showMemberTab();
        // Group 1 shrinks from 132 to 44 and what follows moves up by the same 88: group 2 from
        // 312 to 224, the logout button from 508 to 420.
        EXPECT_EQ(shownGroups(*page), (Groups{{1, 170, 44}, {2, 224, 88}, {4, 322, 88}, {0, 420, 0}}));
        // The favourites row starts at the very top of group 1, so the rows that are left out
        // leave no gap inside it either.
        EXPECT_EQ(page->rowWithTag(MemberLayout1ViewController::kFavouritesTag)->frame().y(), 0);
    }
}

TEST_F(MemberCentreTest, EveryAppearanceAsksForTheRecordWhichSetsTheSession) {
    serve(member::kMemberAction, record());
    Dictionary data = memberDescription();
    // The request for the record names this entry: its customizeId of 90 is sent as
    // customizetabId.
    data["dataList"].push_back({{"sysTabName", "QuonApplyFor_About_Merchant"},
                                {"layout", "layout1"},
                                {"customizeId", "90"},
                                {"data", {{"tabTitle", "申请"}}}});
    installDescription(data);
    // An older value, there to show that the record replaces it.
    session().setCurrentEmail(std::string("old@tea.cn"));
    const auto page = showMemberTab();
    EXPECT_TRUE(page->loginView().isHidden());
    settle();
    ASSERT_EQ(requestsOf(member::kMemberAction).size(), 1u);
    EXPECT_EQ(requestsOf(member::kMemberAction).at(0).queryValue("memberId"), "5001");
    EXPECT_EQ(requestsOf(member::kMemberAction).at(0).queryValue("customizetabId"), "90");
    EXPECT_EQ(session().getCurrentNibName(), "茶友");
    EXPECT_EQ(session().getCurrentEmail(), "a@tea.cn");
    EXPECT_EQ(session().getCurrentUserImageUrlStr(), "http://pics.example/h.jpg");
    EXPECT_EQ(session().getBackGroundImageUrlStr(), "");
    EXPECT_EQ(page->nibNameLabel().text(), "茶友");
    EXPECT_FALSE(page->phoneTagImageView().isHidden());

    // A thinner record: the e-mail is missing altogether, and a joinphone of one blank counts as
    // no number, which hides the phone picture.
    serve(member::kMemberAction, {{"surname", "老茶客"}, {"joinphone", " "}});
    page->viewWillAppear(false);
    settle();
    EXPECT_EQ(requestsOf(member::kMemberAction).size(), 2u);
    EXPECT_EQ(page->nibNameLabel().text(), "老茶客");
    EXPECT_FALSE(session().getCurrentEmail().has_value());  // a key the record lacks goes
    EXPECT_TRUE(page->phoneTagImageView().isHidden());

    // A failed read must not wipe the page: the name from the last good record stays.
    fail(member::kMemberAction);
    page->initUserInfo();
    settle();
    EXPECT_EQ(alertShown().first, "加载失败");
    EXPECT_EQ(page->nibNameLabel().text(), "老茶客");
}

TEST_F(MemberCentreTest, TheBenefitsAndHotlineRowsNeedTheirValues) {
    // This record has no scoreRule, so the tap on the benefits row below must leave the page on
    // top.
    serve(member::kMemberAction, {{"surname", "茶友"}});
    const auto page = showMemberTab();
    settle();
    page->buttonAction(MemberLayout1ViewController::kBenefitsTag);
    advance(1);
    EXPECT_EQ(topScreen(), page.get());

    serve(member::kMemberAction, record());
    // Reads the record again without a new appearance, now with a scoreRule to show.
    page->initUserInfo();
    settle();
    page->buttonAction(MemberLayout1ViewController::kBenefitsTag);
    advance(1);
    auto* benefits = dynamic_cast<member::VornMemberShareContentViewController*>(topScreen());
    ASSERT_NE(benefits, nullptr);
    EXPECT_EQ(benefits->title(), "会员权益");
    EXPECT_EQ(benefits->contentWebView().html(), "<p>积分规则</p>");
    // The text has nothing to fetch: it is in place and the indicator gone.
    EXPECT_FALSE(benefits->contentWebView().isLoading());
    EXPECT_EQ(benefits->contentWebView().displayedText(), "积分规则");
    EXPECT_TRUE(benefits->indicatorView().isHidden());
}

TEST_F(MemberCentreTest, ANewHeadPictureIsUploadedStoredAndCachedUnderItsAddress) {
    serve(member::kMemberAction, record());
    serveUpload(R"({"status":true,"url":"http://pics.example/new.jpg","msg":""})");
    serve(member::kUpdateMemberAction, {{"status", 1}});
    const auto page = showMemberTab();
    settle();
    // The page reads the member again when the picker goes; that read, sent before the change, comes
    // back last with the older record, which must not undo the change.
    Reply slowRead;
    // Built by hand because the reply needs a delay. The record still has the old picture's
    // address and is wrapped in the vorniacallback(...) call.
    slowRead.body = "vorniacallback(" + record().dump() + ")";
    slowRead.delay = std::chrono::milliseconds(300);
    server_->serve("/Vornia/" + std::string(member::kMemberAction), slowRead);
    page->buttonAction(MemberLayout1ViewController::kHeadPictureTag);
    // This puts the picker on display; pickPicture() fails when none is presented, so the order
    // matters.
    page->pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
    pickPicture();
    // The server sees the update before its reply reaches the page: wait for the page to take it.
    runUntil([&] { return session().getCurrentUserImageUrlStr() == "http://pics.example/new.jpg"; });
    // Lets the delayed read come in too. The address is compared again below for that reason: only
    // after this wait could the old h.jpg have replaced the new one.
    settle();
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads().at(0).files.count("file"), 1u);
    const RecordedRequest update = requestsOf(member::kUpdateMemberAction).at(0);
    EXPECT_EQ(update.queryValue("memberId"), "5001");
    EXPECT_EQ(update.queryValue("headPortrait"), "http://pics.example/new.jpg");
    // Only the picture that changed is sent, so the update cannot overwrite the other one.
    EXPECT_EQ(update.query.count("background"), 0u);
    EXPECT_EQ(session().getCurrentUserImageUrlStr(), "http://pics.example/new.jpg");
    EXPECT_TRUE(
        VornLocalManager::sharedManager().getImageFromLocal("http://pics.example/new.jpg").has_value());
    // With the update accepted nothing is pending, so neither the uploaded address nor the upload
    // flag may remain.
    EXPECT_FALSE(page->selectFilePath().has_value());
    EXPECT_FALSE(page->uploadSuccess());
}

TEST_F(MemberCentreTest, ARefusedUploadOrUpdateKeepsTheOldPicture) {
    serve(member::kMemberAction, record());
    const auto page = showMemberTab();
    settle();
    serveUpload(R"({"status":0,"url":"","msg":"image upload too many"})");
    page->buttonAction(MemberLayout1ViewController::kBackgroundTag);
    page->pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
    pickPicture();
    // Both conditions are needed: isUploading() alone could be false before the upload has begun.
    runUntil([&] { return !uploads().empty() && !page->pictureFlow()->isUploading(); });
    settle();
    EXPECT_EQ(hudOf(*page), "上传太多");
    EXPECT_FALSE(page->selectFilePath().has_value());
    // A refused upload gives no address to store, so no update may follow.
    EXPECT_TRUE(requestsOf(member::kUpdateMemberAction).empty());

    serveUpload(R"({"status":true,"url":"http://pics.example/bg.jpg","msg":""})");
    // Now the upload succeeds and the second step is refused, this time with a reason that is
    // shown as it came.
    serve(member::kUpdateMemberAction, {{"status", 0}, {"reason", "图片不合规"}});
    // The background row is not tapped again. The page still knows which picture is being changed,
    // as the "background" value in the update shows.
    page->pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
    pickPicture();
    runUntil([&] { return hudOf(*page) == "图片不合规"; });
    settle();
    EXPECT_EQ(requestsOf(member::kUpdateMemberAction).at(0).queryValue("background"),
              "http://pics.example/bg.jpg");
    EXPECT_EQ(hudOf(*page), "图片不合规");
    EXPECT_EQ(session().getBackGroundImageUrlStr(), "");
    EXPECT_EQ(page->selectFilePath(), "http://pics.example/bg.jpg");  // kept for another try

    for (const RequestFailure& failure : requestFailures("SUBMIT_ERROR_STRING")) {
        SCOPED_TRACE(failure.status);
        fail(member::kUpdateMemberAction, failure.status);
        // The recorded requests pile up over the rounds, so the wait below is for one more than
        // before and not for a fixed number.
        const std::size_t sent = requestsOf(member::kUpdateMemberAction).size();
        page->pictureFlow()->pickFrom(platform::ImagePickerSource::PhotoLibrary);
        pickPicture();
        runUntil([&] { return requestsOf(member::kUpdateMemberAction).size() == sent + 1; });
        settle();
        EXPECT_EQ(hudOf(*page), failure.said);
        EXPECT_EQ(session().getBackGroundImageUrlStr(), "");
    }
}

}  // namespace
}  // namespace vorn::testing
