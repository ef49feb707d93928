/*
 * Lists the topics of one forum section and decides when they are loaded again. The base class
 * drives the paging and gets the action, parameters and empty text from the overrides here, while
 * the rows are built from dataSource_. A posted reply only sets isUpdate_; the reload waits for
 * viewWillAppear, and initData clears the mark. The new-topic form is built in loadView and set up
 * later, when viewDidLoad runs initView.
 */
#include "Classes/Modules/Community/QuonforumLayout1ListViewController.h"

#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Modules/Community/ForumOpening.h"
#include "Classes/Modules/Community/ForumScreenNames.h"
#include "Classes/Modules/Community/QuonforumLayout1ListCell.h"

namespace vorn::community {

void QuonforumLayout1ListViewController::loadView() {
    ForumPagedList::loadView();
    buildForm();
}

void QuonforumLayout1ListViewController::viewDidLoad() {
    ForumPagedList::viewDidLoad();
    initView();
}

void QuonforumLayout1ListViewController::initView() {
    ForumPagedList::initView();
    initForm();
    observations_.observe(kForumReplyPostedForTopics,
                          [this](const platform::Notification&) { changeUpdateStatus(); });
}

void QuonforumLayout1ListViewController::viewWillAppear(bool animated) {
    ForumPagedList::viewWillAppear(animated);
    // With rows present and no mark this override starts no load, so coming back from a topic
    // keeps the loaded pages. An empty section is asked for again at each appearance.
    if (dataSource_.empty() || isUpdate_ == "update") {
        initData(true);
    }
}

void QuonforumLayout1ListViewController::initData(bool fresh) {
    ForumPagedList::initData(fresh);
    isUpdate_.clear();
}

std::string QuonforumLayout1ListViewController::emptyListText() const {
    return kNoTopicsText;
}

const char* QuonforumLayout1ListViewController::pageAction() const {
    return kTopicPageAction;
}

std::optional<platform::Dictionary> QuonforumLayout1ListViewController::pageParameters() const {
    // The section id goes out with the page request, so setSectionId has to be called before the
    // first load.
    return platform::Dictionary{{"projectDB", kForumDatabase}, {"sectionId", sectionId_}};
}

std::shared_ptr<platform::TableViewCell> QuonforumLayout1ListViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<QuonforumLayout1ListCell>(
        tableView.dequeueReusableCellWithIdentifier(QuonforumLayout1ListCell::kIdentifier));
    // The cast gives null both when no cell could be reused and when the reused one has another
    // type.
    if (!cell) {
        cell = std::make_shared<QuonforumLayout1ListCell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDataInfo(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)));
    return cell;
}

double QuonforumLayout1ListViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/,
                                                               int /*index*/) {
    return QuonforumLayout1ListCell::kRowHeight;
}

void QuonforumLayout1ListViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    textViewResignFirstResponder();
    const platform::Dictionary& topic = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (!platform::isAbsent(topic)) {
        openForumTopic(*this, platform::stringForKey(topic, "id"), sectionId_);
    }
}

}  // namespace vorn::community
