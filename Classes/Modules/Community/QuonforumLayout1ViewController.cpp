/*
 * Shows the forum's sections and opens the topic list of the one that is tapped. Two notifications
 * leave marks while other screens are in front: a new topic sets isUpdate_, a reply sets
 * quonforum1IsChange_. Neither handler loads anything; viewWillAppear reads both marks and starts
 * one fresh load if either is set or the list is empty.
 */
#include "Classes/Modules/Community/QuonforumLayout1ViewController.h"

#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Modules/Community/ForumScreenNames.h"
#include "Classes/Modules/Community/QuonforumLayout1Cell.h"
#include "Classes/Modules/Community/QuonforumLayout1ListViewController.h"
#include "Classes/Screens/ScreenOpening.h"

namespace vorn::community {

void QuonforumLayout1ViewController::viewDidLoad() {
    ForumPagedList::viewDidLoad();
    initView();
}

void QuonforumLayout1ViewController::initView() {
    ForumPagedList::initView();
    observations_.observe(kForumTopicPosted, [this](const platform::Notification&) { changeStatus(); });
    observations_.observe(kForumReplyPostedForSections,
                          [this](const platform::Notification&) { changeQuonforum1(); });
}

void QuonforumLayout1ViewController::viewWillAppear(bool animated) {
    ForumPagedList::viewWillAppear(animated);
    // A topic and a reply posted during the same absence still cause a single load, since the
    // marks are tested together.
    if (dataSource_.empty() || isUpdate_ == "update" || quonforum1IsChange_) {
        initData(true);
    }
    // initData clears isUpdate_ but not this mark, so it is reset here, after the test. Resetting
    // it before the test would lose the reload after a reply. A load started elsewhere leaves it
    // set until the next appearance.
    quonforum1IsChange_ = false;
}

void QuonforumLayout1ViewController::initData(bool fresh) {
    ForumPagedList::initData(fresh);
    isUpdate_.clear();
}

const char* QuonforumLayout1ViewController::pageAction() const {
    return kSectionListAction;
}

// The tab's id is not sent: it only keys the stored pages.
std::optional<platform::Dictionary> QuonforumLayout1ViewController::pageParameters() const {
    return platform::Dictionary{{"projectDB", kForumDatabase}};
}

std::shared_ptr<platform::TableViewCell> QuonforumLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<QuonforumLayout1Cell>(
        tableView.dequeueReusableCellWithIdentifier(QuonforumLayout1Cell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<QuonforumLayout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDataInfo(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)));
    return cell;
}

double QuonforumLayout1ViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/,
                                                           int /*index*/) {
    return QuonforumLayout1Cell::kRowHeight;
}

void QuonforumLayout1ViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    const platform::Dictionary& section =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    // A row without data opens nothing, so no topic list is pushed with an empty section.
    if (platform::isAbsent(section)) {
        return;
    }
    const std::string sectionId = platform::stringForKey(section, "id");
    // The section's name goes along with the push, and the callback hands over the id. It holds
    // sectionId by reference, so it must run before this method returns. If the screen is of
    // another type, the cast gives null and no id is set.
    screens::pushScreen(*this, kForumTopicListScreen,
                        {std::nullopt, controllerInfo(), platform::stringForKey(section, "sectionName"),
                         [&sectionId](platform::ViewController& screen) {
                             if (auto* topics = dynamic_cast<QuonforumLayout1ListViewController*>(&screen)) {
                                 topics->setSectionId(sectionId);
                             }
                         }});
}

}  // namespace vorn::community
