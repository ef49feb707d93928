// The merchant detail's products: page by page under the products section, merged by id, with a last
// row that asks for the next page while pages remain; the first page kept for display offline.
#include <algorithm>

#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1DetailViewController.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/VornLoadMoreCell.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"

namespace vorn::merchant {
namespace {

using Detail = QuonAbout_MerchantLayout1DetailViewController;

// Names both the request and the stored first page, so storing and reading back must use this same
// constant.
constexpr const char* kProductsAction = "tabs_getWJProductListByCategory.action";
constexpr const char* kProductRow = "QuonAbout_MerchantLayout1DetailCell";
constexpr double kProductRowHeight = 110;

// Used both as a request parameter and as the start of the cache key; it is an empty string while
// no data info is loaded.
std::string productModuleTabId() {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? platform::stringForKey(dataInfo->getQuonProductList(), "TabId") : std::string();
}

// The band an empty product section shows.
std::shared_ptr<platform::View> noProductBand(double width) {
    auto band = std::make_shared<platform::View>(platform::Rect{0, 0, width, Detail::kNoProductBandHeight});
    band->setBackgroundColor(platform::Color::clear());
    auto text = std::make_shared<platform::Label>(band->bounds());
    text->setText("暂无内容");
    text->setTextAlignment(platform::TextAlignment::Center);
    text->setFont(platform::Font::systemFont(16));
    text->setTextColor(platform::Color::black());
    band->addSubview(text);
    return band;
}

}  // namespace

// The branch id follows the tab id directly: tab "12" and branch "345" give "12345". Each branch
// under the tab thus keeps its own first page.
std::string Detail::productsCacheKey() const {
    return productModuleTabId() +
           platform::stringForKey(merchantInfomation_.value_or(platform::Dictionary()), "id");
}

// A page is asked once: while one loads, the last row does nothing.
void Detail::initData(bool fresh) {
    // The flag is cleared in dismiss(), which takeProducts and failProducts both end with. A new
    // way out of the request must also reach it, or no further page could ever be asked for.
    if (loading()) {
        return;
    }
    setLoading(true);
    if (fresh) {
        // Only the counter goes back here; the rows stay on screen until a reply arrives, so a
        // failed refresh does not empty the list.
        setCurrentPage(0);
    }
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    const platform::Dictionary& branch = merchantInfomation_.value_or(platform::Dictionary::object());
    // Pages are asked for counting from 1: at current page 0 the request says "1", at 2 it says
    // "3".
    platform::Dictionary params = {{"customizeTabId", productModuleTabId()},
                                   {"current", std::to_string(currentPage() + 1)},
                                   {"branchInfoId", platform::stringForKey(branch, "id")}};
    sendRequest(
        kProductsAction, std::move(params),
        [this, fresh](const platform::Dictionary& reply) {
            // A reply that is not an object is handled just like a failed request.
            if (reply.is_object()) {
                takeProducts(fresh, reply);
            } else {
                failProducts();  // nothing came: the stored page stays
            }
        },
        [this](const platform::HttpError& /*error*/) { failProducts(); });
}

void Detail::takeProducts(bool fresh, const platform::Dictionary& reply) {
    const platform::Dictionary page = VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
    filterPageInfomation(page);
    const platform::Dictionary& records = platform::arrayForKey(page, "DataList");
    // The old rows go only now that the new ones are in hand, and before the merge below, so that
    // a fresh load does not mix with them.
    if (fresh) {
        clearDataSource();
        // The parsed page is stored, not the raw reply, so failProducts can read "DataList"
        // straight from it. Only a fresh load stores, so later pages never replace the first; an
        // empty first page is not kept.
        screens::storeReplyOrForget(kProductsAction, productsCacheKey(), page, !records.empty());
    }
    filterCachedData(records);
    // The reload has to come before dismiss(), which measures the table's content height.
    productTableView_->reloadData();
    dismiss();
}

void Detail::failProducts() {
    // The stored page is looked up only when there are no rows yet. If page 2 fails with page 1 on
    // display, this stays empty, the rows remain and the alert is shown.
    const platform::Dictionary stored = dataSource_.empty()
                                            ? screens::storedReply(kProductsAction, productsCacheKey())
                                            : platform::Dictionary();
    const platform::Dictionary& records = platform::arrayForKey(stored, "DataList");
    if (!records.empty()) {
        filterPageInfomation(stored);
        appendDataSource(records);
        productTableView_->reloadData();
    } else {
        screens::showLoadErrorAlert();
    }
    dismiss();
}

// Common end of a load, good or bad: it frees the loading flag and fits the table to its rows.
void Detail::dismiss() {
    setLoading(false);
    progressHUD()->dismiss();
    // The band stands in as the table's header while there are no products; passing null takes it
    // away once rows exist.
    productTableView_->setTableHeaderView(
        dataSource_.empty() ? noProductBand(productTableView_->frame().width()) : nullptr);
    // contentHeight_ is the least height. Where it is 400, three products of 110 make 330 and the
    // table stays at 400, while eight make 880 and it grows to that.
    screens::setHeight(*productTableView_, std::max(productTableView_->contentSize().height, contentHeight_));
    // While another section is on show, the page must not be laid out around the hidden table;
    // only the table's own height changes.
    if (!productTableView_->isHidden()) {
        layOutContent(*productTableView_);
    }
}

int Detail::numberOfRows(platform::TableView& /*tableView*/, int /*section*/) {
    if (dataSource_.empty()) {
        return 0;
    }
    // With 20 products on page 1 of 2 there are 21 rows, the last asking for more; on the last
    // page there are 20. An empty list has no such row either.
    return static_cast<int>(dataSource_.size()) + (isLastPage() ? 0 : 1);
}

std::shared_ptr<platform::TableViewCell> Detail::cellForRow(platform::TableView& tableView,
                                                            platform::IndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the products is the load-more row. heightForRow and didSelectRow make the same
    // test, and all three must agree with numberOfRows.
    if (row >= dataSource_.size()) {
        return std::make_shared<VornLoadMoreCell>();
    }
    std::shared_ptr<platform::TableViewCell> cell = tableView.dequeueReusableCell("Cell");
    if (!cell) {
        cell = screens::createCellOrPlaceholder(kProductRow);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // A placeholder of another type is shown without data rather than failing.
    if (auto* product = dynamic_cast<VornBaseTableViewCell*>(cell.get())) {
        product->setDataInfo(dataSource_.at(row));
    }
    return cell;
}

std::optional<double> Detail::heightForRow(platform::TableView& /*tableView*/,
                                           platform::IndexPath indexPath) {
    return static_cast<std::size_t>(indexPath.row) < dataSource_.size() ? kProductRowHeight
                                                                        : VornLoadMoreCell::kHeight;
}

void Detail::didSelectRow(platform::TableView& /*tableView*/, platform::IndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataSource_.size()) {
        // A tap on the load-more row asks for the next page; repeated taps are stopped by the
        // loading check in initData.
        initData(false);
        return;
    }
    // The id is copied because a reload may replace dataSource_, so neither the row nor a
    // reference to it is kept.
    const std::string productId = platform::stringForKey(dataSource_.at(row), "id");
    screens::pushScreen(*this, "QuonProductListLayout1DetailViewController",
                        {.prepare = [productId](platform::ViewController& detail) {
                            // The two roles are asked for separately, so a detail screen may take
                            // either one without the other.
                            if (auto* hides = dynamic_cast<HideGoShopReceiver*>(&detail)) {
                                hides->setHideGoShop(true);
                            }
                            if (auto* receiver = dynamic_cast<ProductIdReceiver*>(&detail)) {
                                receiver->setProductId(productId);
                            }
                        }});
}

}  // namespace vorn::merchant
