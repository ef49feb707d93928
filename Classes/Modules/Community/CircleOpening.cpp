/*
 * Pushes the circle's screens from an opening screen, each by its registered name through
 * screens::pushScreen. What the new screen needs travels in a hand-over record, and its callback
 * sets the values that belong to one screen type. Callbacks that set something first cast the
 * screen to the type they expect and leave it untouched if the cast fails. Several callbacks hold
 * references to the caller's arguments or to locals, so they may run only while the opening
 * function is still on the stack.
 */
#include "Classes/Modules/Community/CircleOpening.h"

#include "Classes/Modules/Community/CircleLayout1DetailViewController.h"
#include "Classes/Modules/Community/CircleLayout1PublishViewController.h"
#include "Classes/Modules/Community/CircleLayout1ViewController.h"
#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

namespace vorn::community {
namespace {

// The first field stays empty here; openCirclePost fills in dataInfo afterwards.
screens::ScreenHandOver handOverOf(VornBaseViewController& opener,
                                   std::function<void(platform::ViewController&)> prepare) {
    return {std::nullopt, opener.controllerInfo(), opener.title(), std::move(prepare)};
}

}  // namespace

void openCircleTimeline(VornBaseViewController& opener, CirclePage page, const std::string& memberId) {
    screens::pushScreen(opener, kCircleTimelineScreen,
                        handOverOf(opener, [page, &memberId](platform::ViewController& screen) {
                            if (auto* timeline = dynamic_cast<CircleLayout1ViewController*>(&screen)) {
                                timeline->setCirclePage(page);
                                // Only this page reads the stored id; the timeline's other pages
                                // take the member from the session.
                                if (page == CirclePage::MemberPage) {
                                    timeline->setMemberId(memberId);
                                }
                            }
                        }));
}

// With member 7 logged in, author 7 opens the own page, where the background can be changed, and
// author 8 opens a member page for 8. With nobody logged in, self is empty and even one's own post
// leads to a member page.
void openCircleAuthor(VornBaseViewController& opener, const std::string& memberId) {
    const auto self = VornSessionCenter::defaultCenter().getCurrentMemberId();
    if (self && *self == memberId) {
        openCircleTimeline(opener, CirclePage::OwnPage);
    } else {
        openCircleTimeline(opener, CirclePage::MemberPage, memberId);
    }
}

// The flag comes from the caller because it belongs to the member record, not to the post.
void openCirclePost(VornBaseViewController& opener, const platform::Dictionary& post,
                    std::int64_t isNoComment) {
    screens::ScreenHandOver handOver = handOverOf(opener, [isNoComment](platform::ViewController& screen) {
        if (auto* detail = dynamic_cast<CircleLayout1DetailViewController*>(&screen)) {
            detail->setIsNoComment(isNoComment);
        }
    });
    handOver.dataInfo = post;
    screens::pushScreen(opener, kCirclePostScreen, handOver);
}

void openCirclePicture(VornBaseViewController& opener, const std::string& address) {
    screens::pushScreen(
        opener, kCirclePictureScreen,
        {std::nullopt, std::nullopt, std::nullopt, [&address](platform::ViewController& screen) {
             if (auto* viewer = dynamic_cast<DataResourceReceiver*>(&screen)) {
                 // The viewer takes a list, so the single address is wrapped as a list of one
                 // record.
                 platform::Dictionary pictures = platform::Dictionary::array();
                 pictures.push_back({{"pictureURL", address}});
                 viewer->setDataResource(pictures);
             }
         }});
}

// Writing needs a logged-in member: without one the login prompt shows instead.
void openCirclePublishing(VornBaseViewController& opener, const std::optional<std::string>& commentedPostId) {
    if (!screens::requireMember()) {
        return;
    }
    const std::optional<std::string> memberId = VornSessionCenter::defaultCenter().getCurrentMemberId();
    screens::pushScreen(opener, kCirclePublishScreen,
                        handOverOf(opener, [&memberId, &commentedPostId](platform::ViewController& screen) {
                            auto* publish = dynamic_cast<CircleLayout1PublishViewController*>(&screen);
                            if (publish == nullptr) {
                                return;
                            }
                            // The optional itself selects the mode: nullopt starts a new post with
                            // pictures allowed, while "42" makes a comment on post 42 without
                            // them. An empty string still counts as a comment.
                            publish->setIsToComment(commentedPostId.has_value());
                            publish->setMemberId(memberId);
                            if (commentedPostId) {
                                publish->setCommentId(*commentedPostId);
                            }
                            publish->canSendDiscussionWithImage(!commentedPostId);
                        }));
}

void openCircleProfile(VornBaseViewController& opener) {
    screens::pushScreen(opener, kCircleProfileScreen, handOverOf(opener, [](platform::ViewController&) {}));
}

}  // namespace vorn::community
