/*
 * Fills and sizes a table of comments whose rows live in the owning screen's data source, not
 * here. A load clears that data source and sends the request; a good reply is shown and then
 * stored, while a failure may fall back to the stored one. Both ways end the loading state before
 * the caller's callback runs, which makes that callback the place to call layOut, since layOut
 * measures the table as last reloaded.
 */
#include "Classes/Screens/CommentPreview.h"

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"

namespace vorn::screens {

CommentPreview::CommentPreview(VornPageViewController& screen, QuonDiscussListCellDelegate* cells,
                               double width, double footerHeight)
    : screen_(screen),
      cells_(cells),
      box_(std::make_shared<platform::View>(platform::Rect{0, 0, width, 0})),
      table_(std::make_shared<platform::TableView>(platform::Rect{0, 0, width, 0})),
      footer_(std::make_shared<platform::View>(platform::Rect{0, 0, width, footerHeight})) {
    table_->setDataSource(this);
    table_->setDelegate(this);
    box_->addSubview(table_);
    box_->addSubview(footer_);
    box_->setHidden(true);
}

CommentPreview::~CommentPreview() {
    // The table is shared and may outlive this object through the box handed out by view(), so its
    // raw pointers back here are cleared first.
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
}

void CommentPreview::load(bool fresh, platform::Dictionary params, const std::string& cacheKey,
                          std::function<void()> done) {
    screen_.progressHUD()->show(languageText("LOADING_STRING"));
    // Since showPage appends, rows left from an earlier load would be listed again above the new
    // ones.
    screen_.clearDataSource();
    // The handlers copy the key and the callback because load's own parameters are gone if the
    // reply comes after it returns.
    screen_.sendRequest(
        kAction, std::move(params),
        [this, cacheKey, done](const platform::Dictionary& reply) {
            didLoad(reply, cacheKey);
            done();
        },
        [this, fresh, cacheKey, done](const platform::HttpError& /*error*/) {
            didFail(fresh, cacheKey);
            done();
        });
}

void CommentPreview::didLoad(const platform::Dictionary& reply, const std::string& cacheKey) {
    showPage(reply);
    // Stores the reply as received, not the parsed page, so didFail can pass it through the same
    // showPage.
    storeReply(kAction, cacheKey, reply);
    screen_.setLoading(false);
    screen_.progressHUD()->dismiss();
}

void CommentPreview::didFail(bool fresh, const std::string& cacheKey) {
    screen_.setLoading(false);
    screen_.progressHUD()->dismiss();
    // The cache is read only for a fresh load with nothing listed; otherwise the value stays null,
    // and a null value leads to the alert.
    const platform::Dictionary stored =
        fresh && screen_.dataSource().empty() ? storedReply(kAction, cacheKey) : platform::Dictionary();
    if (stored.is_null()) {
        showLoadErrorAlert();
    } else {
        showPage(stored);
    }
}

void CommentPreview::showPage(const platform::Dictionary& reply) {
    const platform::Dictionary page = VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
    screen_.filterPageInfomation(page);
    screen_.appendDataSource(platform::arrayForKey(page, "DataList"));
    table_->reloadData();
}

// Works from the inside out, as each step needs the one before. The table and footer are placed in
// the box's coordinates, the box in the page's. With a table content of 200, a footer of 40 and
// `above` ending at 300, the footer starts at 200, the box is 240 high and the page's content ends
// at 540.
void CommentPreview::layOut(platform::ScrollView& page, const platform::View& above) {
    const double width = page.frame().width();
    if (screen_.dataSource().empty()) {
        box_->setHidden(true);
        page.setContentSize({width, bottomOf(above) + 3});
        return;
    }
    box_->setHidden(false);
    // At its full content height the table has nothing left to scroll, which leaves the scrolling
    // to the page.
    setHeight(*table_, table_->contentSize().height);
    setTop(*footer_, bottomOf(*table_));
    setTop(*box_, bottomOf(above));
    setHeight(*box_, bottomOf(*footer_));
    page.setContentSize({width, bottomOf(*box_)});
}

int CommentPreview::numberOfRows(platform::TableView& /*tableView*/, int /*section*/) {
    return static_cast<int>(screen_.dataSource().size());
}

std::shared_ptr<platform::TableViewCell> CommentPreview::cellForRow(platform::TableView& /*tableView*/,
                                                                    platform::IndexPath indexPath) {
    return QuonDiscussListCell::rowCell(
        table_->dequeueReusableCell(QuonDiscussListCell::kIdentifier),
        platform::valueAtIndex(screen_.dataSource(), static_cast<std::size_t>(indexPath.row)), cells_,
        indexPath.row);
}

// Uses the same record as cellForRow for a given row, so height and content agree as long as the
// table is reloaded after the data changes.
std::optional<double> CommentPreview::heightForRow(platform::TableView& /*tableView*/,
                                                   platform::IndexPath indexPath) {
    return QuonDiscussListCell::rowHeight(
        platform::valueAtIndex(screen_.dataSource(), static_cast<std::size_t>(indexPath.row)));
}

}  // namespace vorn::screens
