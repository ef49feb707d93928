/*
 * Fills in what the paged forum list leaves open: the action and parameters of a page request, and
 * the look and reactions of a row. Rows are read by index from dataSource_, and the topic's "id"
 * taken there is used both to open a topic and to delete it. A deletion runs from
 * commitEditingStyle through the question to deletePost, and status 1 in the reply starts the list
 * again with initData(true) instead of taking the row out locally.
 */
#include "Classes/Modules/Community/QuonforumMyPostLayout1ViewController.h"

#include "Classes/Modules/Community/ForumDeleteQuestion.h"
#include "Classes/Modules/Community/ForumOpening.h"
#include "Classes/Modules/Community/ForumScreenNames.h"
#include "Classes/Modules/Community/QuonforumMyPostLayout1Cell.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

namespace vorn::community {

QuonforumMyPostLayout1ViewController::QuonforumMyPostLayout1ViewController() {
    setTitle("我的帖子");
}

void QuonforumMyPostLayout1ViewController::viewDidLoad() {
    ForumPagedList::viewDidLoad();
    initView();
    initData(true);
}

void QuonforumMyPostLayout1ViewController::initView() {
    ForumPagedList::initView();
    dataTableView().setEnableEdit(true);
    dataTableView().setEditText(screens::languageText("DELETE_STRING"));
}

const char* QuonforumMyPostLayout1ViewController::pageAction() const {
    return kTopicPageAction;
}

// A missing id and an empty one are treated alike: both give nullopt, never a dictionary that
// lacks "memberId".
std::optional<platform::Dictionary> QuonforumMyPostLayout1ViewController::pageParameters() const {
    const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId();
    if (!member || member->empty()) {
        return std::nullopt;
    }
    return platform::Dictionary{{"projectDB", kForumDatabase}, {"memberId", *member}};
}

std::shared_ptr<platform::TableViewCell> QuonforumMyPostLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<QuonforumMyPostLayout1Cell>(
        tableView.dequeueReusableCellWithIdentifier(QuonforumMyPostLayout1Cell::kIdentifier));
    // The cast gives null both when no cell is waiting for reuse and when the waiting one is of
    // another class, so either case makes a new cell. A reused cell still shows its former topic
    // until setDataInfo below replaces it.
    if (!cell) {
        cell = std::make_shared<QuonforumMyPostLayout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDataInfo(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)));
    return cell;
}

double QuonforumMyPostLayout1ViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/,
                                                                 int /*index*/) {
    return QuonforumMyPostLayout1Cell::kRowHeight;
}

void QuonforumMyPostLayout1ViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    const platform::Dictionary& topic = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    // An index without an entry in dataSource_ gives an absent value, and the tap then does
    // nothing.
    if (!platform::isAbsent(topic)) {
        openForumTopic(*this, platform::stringForKey(topic, "id"),
                       platform::stringForKey(topic, "sectionId"));
    }
}

// The row is named by its topic, not its place: the rows may change while the question shows.
void QuonforumMyPostLayout1ViewController::commitEditingStyle(VornSimpleTableView& /*tableView*/,
                                                              platform::TableViewCellEditingStyle style,
                                                              int index) {
    const platform::Dictionary& topic = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (style != platform::TableViewCellEditingStyle::Delete || platform::isAbsent(topic)) {
        return;
    }
    // The id is taken out before the question shows and the callback owns its copy; `topic` is a
    // mere reference and must not be captured in its place.
    askToDelete(shared_from_this(),
                [this, topicId = platform::stringForKey(topic, "id")] { deletePost(topicId); });
}

void QuonforumMyPostLayout1ViewController::deletePost(const std::string& topicId) {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    sendRequest(
        kDeleteTopicAction, {{"topicId", topicId}},
        [this](const platform::Dictionary& reply) {
            progressHUD()->dismiss();
            // Status 1 alone counts as deleted; with another status the rows stay as they are.
            if (platform::integerForKey(reply, "status") == 1) {
                initData(true);
                progressHUD()->showSuccess("删除成功!");
            }
        },
        [this](const platform::HttpError& /*error*/) {
            progressHUD()->dismiss();
            screens::showLoadErrorAlert();
        });
}

}  // namespace vorn::community
