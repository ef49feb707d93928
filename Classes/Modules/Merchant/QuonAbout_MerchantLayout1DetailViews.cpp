// The merchant detail's page: the branch's header, the link buttons, the framed panel of three sections
// and the bottom bar, and how the panel follows the section shown.
#include <initializer_list>

#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1DetailViewController.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DescriptionWebView.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"

namespace vorn::merchant {
namespace {

using Detail = QuonAbout_MerchantLayout1DetailViewController;

// The page's own layout, from the top of the scrolling page.
constexpr double kWidth = 320;
constexpr double kMargin = 10;
const platform::Rect kPictureFrame{0, 0, kWidth, 160};
// Lies over the picture's lower right corner: x runs from 250 to 310 and y from 120 to 150.
// buildHeader adds it after the picture, so it is drawn on top.
const platform::Rect kGalleryButtonFrame{kWidth - 70, 120, 60, 30};
const platform::Rect kNameFrame{kMargin, 166, 230, 22};
const platform::Rect kMarkFrame{kWidth - 80, 166, 70, 20};
const platform::Rect kPhoneFrame{kMargin, 190, 300, 18};
const platform::Rect kAddressFrame{kMargin, 210, 300, 18};
constexpr double kLinkRowTop = 234;
constexpr double kLinkRowHeight = 34;
// The link row ends at 234 + 34 = 268, so the panel starts 8 below it. initView takes this top off
// the page's height too.
constexpr double kPanelTop = 276;
constexpr double kSectionButtonHeight = 36;
constexpr double kPanelWidth = kWidth - 2 * 5;
constexpr double kStorePictureSide = 24;
constexpr double kStorePictureInset = 4;

// The link row, left to right.
constexpr std::array<std::pair<int, const char*>, 6> kLinkButtons = {
    std::pair{Detail::kWebButton, "官网"},     std::pair{Detail::kIosButton, "iOS"},
    std::pair{Detail::kAndroidButton, "安卓"}, std::pair{Detail::kRouteButton, "路线"},
    std::pair{Detail::kCallButton, "电话"},    std::pair{Detail::kDownloadButton, "下载"}};
// middleButtonAction accepts the tags from kIntroduction to kInformation, so the products' tag
// must lie between those two.
constexpr std::array<std::pair<int, const char*>, 3> kSectionButtons = {
    std::pair{Detail::kIntroduction, "简介"}, std::pair{Detail::kProducts, "产品"},
    std::pair{Detail::kInformation, "详情"}};
// The order is tied to the tag values: buildBottomBar finds the favourite button's left edge from
// kStoreButton - kShareButton, so that difference must equal the button's place in this row,
// counted from 0.
constexpr std::array<std::pair<int, const char*>, 4> kBarButtons = {
    std::pair{Detail::kShareButton, "分享"}, std::pair{Detail::kMessageButton, "短信"},
    std::pair{Detail::kStoreButton, "收藏"}, std::pair{Detail::kFormButton, "预约"}};

platform::Color colour(const char* text) {
    return screens::colorOfText(Text(text));
}

}  // namespace

// Callers chain addTarget to the returned pointer and then drop it, so the button relies on its
// parent to stay alive.
std::shared_ptr<platform::Button> Detail::addButton(platform::View& parent, const platform::Rect& frame,
                                                    const char* title, int tag) {
    auto made = std::make_shared<platform::Button>(frame);
    made->setTag(tag);
    made->setTitle(title);
    made->setTitleColor(platform::Color::black());
    parent.addSubview(made);
    return made;
}

// Looks on the scrolling page first and then in the bottom bar, so a tag used in both would find
// the page's view. The tag must belong to a button in one of them.
platform::Button& Detail::button(int tag) const {
    platform::View* found = containerScrollView_->viewWithTag(tag);
    return static_cast<platform::Button&>(found != nullptr ? *found : *bottomView_->viewWithTag(tag));
}

// The scroll view must exist before the header and the sections are put into it. The bottom bar
// goes into the root view instead, so it stays in place while the page scrolls.
void Detail::loadView() {
    VornPageViewController::loadView();
    containerScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    view()->addSubview(containerScrollView_);
    buildHeader(*containerScrollView_);
    buildSections(*containerScrollView_);
    buildBottomBar(*view());
}

void Detail::buildHeader(platform::View& page) {
    showImage_ = std::make_shared<VornImageView>(kPictureFrame);
    merchantLabel_ = screens::makeLabel(kNameFrame, 17, platform::Color::black());
    phoneLabel_ = screens::makeLabel(kPhoneFrame, 13, platform::Color::black());
    addressLabel_ = screens::makeLabel(kAddressFrame, 13, platform::Color::black());
    tagView_ = std::make_shared<platform::View>(kMarkFrame);
    auto tagLabel =
        screens::makeLabel({0, 0, kMarkFrame.width(), kMarkFrame.height()}, 11, platform::Color::black());
    tagLabel->setText("认证商家");
    tagLabel->setTextAlignment(platform::TextAlignment::Center);
    tagLabel->setTextColor(platform::Color::white());
    tagView_->setBackgroundColor(colour("#f8515c"));
    tagView_->addSubview(tagLabel);
    tagView_->setHidden(true);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             showImage_, merchantLabel_, phoneLabel_, addressLabel_, tagView_}) {
        page.addSubview(part);
    }
    addButton(page, kGalleryButtonFrame, "相册", 0)
        ->addTarget(this, platform::ControlEvent::TouchUpInside,
                    [this](platform::Control&) { showImagesButtonAction(); });
    const double width = kWidth / static_cast<double>(kLinkButtons.size());
    for (std::size_t i = 0; i < kLinkButtons.size(); ++i) {
        const auto [tag, title] = kLinkButtons[i];
        addButton(page, {width * static_cast<double>(i), kLinkRowTop, width, kLinkRowHeight}, title, tag)
            ->addTarget(this, platform::ControlEvent::TouchUpInside,
                        [this, tag = tag](platform::Control&) { topButtonAction(tag); });
    }
}

void Detail::buildSections(platform::View& page) {
    // The height of 100, here and in the section frame, is provisional: initView sizes the
    // sections and layOutContent the panel.
    contentView_ = std::make_shared<platform::View>(platform::Rect{5, kPanelTop, kPanelWidth, 100});
    const double width = kPanelWidth / static_cast<double>(kSectionButtons.size());
    for (std::size_t i = 0; i < kSectionButtons.size(); ++i) {
        const auto [tag, title] = kSectionButtons[i];
        addButton(*contentView_, {width * static_cast<double>(i), 0, width, kSectionButtonHeight}, title, tag)
            ->addTarget(this, platform::ControlEvent::TouchUpInside,
                        [this, tag = tag](platform::Control&) { middleButtonAction(tag); });
    }
    // The three sections take the same place under the buttons, in the panel's own coordinates;
    // middleButtonAction leaves one of them visible.
    const platform::Rect section{0, kSectionButtonHeight, kPanelWidth, 100};
    introduceWebView_ = std::make_shared<platform::WebView>(section);
    infoWebView_ = std::make_shared<platform::WebView>(section);
    productTableView_ = std::make_shared<platform::TableView>(section);
    for (platform::WebView* web : {introduceWebView_.get(), infoWebView_.get()}) {
        // The delegate brings a finished load to didFinishLoad, which fits the height. With
        // JavaScript off, scripts in a description do not run.
        web->setDelegate(this);
        web->setJavaScriptEnabled(false);
    }
    productTableView_->setDataSource(this);
    productTableView_->setDelegate(this);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             introduceWebView_, productTableView_, infoWebView_}) {
        contentView_->addSubview(part);
    }
    page.addSubview(contentView_);
}

void Detail::buildBottomBar(platform::View& root) {
    bottomView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kBottomBarHeight});
    const double width = kWidth / static_cast<double>(kBarButtons.size());
    for (std::size_t i = 0; i < kBarButtons.size(); ++i) {
        const auto [tag, title] = kBarButtons[i];
        addButton(*bottomView_, {width * static_cast<double>(i), 0, width, kBottomBarHeight}, title, tag)
            ->addTarget(this, platform::ControlEvent::TouchUpInside,
                        [this, tag = tag](platform::Control&) { bottomButtonAction(tag); });
        // Each button but the first gets a line on its left edge: at 80, 160 and 240 for four
        // buttons. lines_ needs a place for each of them, since at() throws past the end.
        if (i > 0) {
            lines_.at(i - 1) = std::make_shared<platform::View>(
                platform::Rect{width * static_cast<double>(i), 8, 0.5, kBottomBarHeight - 16});
            bottomView_->addSubview(lines_.at(i - 1));
        }
    }
    // The favourite's picture lies at the left of its button, beside the title.
    const double storeLeft = width * static_cast<double>(Detail::kStoreButton - Detail::kShareButton);
    // With the favourite third in the row, the picture starts at 160 + 4 = 164 and is centred in
    // the bar's height. It is added after the buttons, so it is drawn over its own.
    storeImageView_ = std::make_shared<platform::ImageView>(
        platform::Rect{storeLeft + kStorePictureInset, (kBottomBarHeight - kStorePictureSide) / 2,
                       kStorePictureSide, kStorePictureSide});
    bottomView_->addSubview(storeImageView_);
    root.addSubview(bottomView_);
}

void Detail::initView() {
    noDataView()->setTextColor(platform::Color::black());
    const double pageHeight = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    // This least height makes the page fill the scroll view exactly. With a page of 460 and a bar
    // of 44 it is 460 - 44 - 10 - 276 - 36 = 94; the panel then ends at 276 + 36 + 94 = 406, and
    // the 10 below it gives 416, the scroll view's own height.
    contentHeight_ = pageHeight - kBottomBarHeight - 10 - kPanelTop - kSectionButtonHeight;
    bottomView_->setBackgroundColor(colour("#e1e1e1"));
    for (const auto& line : lines_) {
        line->setBackgroundColor(colour("#d0d0d0"));
    }
    contentView_->setCornerRadius(3);
    contentView_->setBorderColor(colour("#bdbcbd"));
    contentView_->setBorderWidth(0.8);
    containerScrollView_->setFrame({0, 0, kWidth, pageHeight - kBottomBarHeight});
    screens::setTop(*bottomView_, pageHeight - kBottomBarHeight);
    for (platform::View* section : {static_cast<platform::View*>(introduceWebView_.get()),
                                    static_cast<platform::View*>(infoWebView_.get()),
                                    static_cast<platform::View*>(productTableView_.get())}) {
        screens::setHeight(*section, contentHeight_);
    }
    // Comes last because it lays out the panel from the section's height, which has to be set by
    // now.
    middleButtonAction(kIntroduction);
}

// The panel ends with the section shown, and the page scrolls to the panel's end.
void Detail::layOutContent(const platform::View& shown) {
    // The section's frame is in the panel's coordinates, so its bottom is the panel's height. This
    // goes first, as the next line measures the panel's new bottom.
    screens::setHeight(*contentView_, screens::bottomOf(shown));
    containerScrollView_->setContentSize({kWidth, screens::bottomOf(*contentView_) + 10});
}

void Detail::middleButtonAction(int tag) {
    if (tag < kIntroduction || tag > kInformation) {
        return;
    }
    shownSection_ = tag;
    for (const auto& [sectionTag, title] : kSectionButtons) {
        button(sectionTag).setEnabled(sectionTag != tag);
    }
    introduceWebView_->setHidden(tag != kIntroduction);
    productTableView_->setHidden(tag != kProducts);
    infoWebView_->setHidden(tag != kInformation);
    // Products are asked for when their section is opened, and again at a later opening if the
    // list is still empty.
    if (tag == kProducts && dataSource_.empty()) {
        initData(true);
    }
    // The cast gives the web views and the table a common type, so the choice yields a reference
    // to the view itself.
    const platform::View& shown = tag == kIntroduction ? *introduceWebView_
                                  : tag == kProducts ? static_cast<const platform::View&>(*productTableView_)
                                                     : *infoWebView_;
    layOutContent(shown);
}

// A description in place grows to its content, at least the section's least height.
void Detail::didFinishLoad(platform::WebView& webView) {
    screens::showLoadedDescription(webView);
    // With contentHeight_ at 94, a frame 60 high becomes 94 and one 300 high stays as it is.
    screens::setHeight(webView, std::max(webView.frame().height(), contentHeight_));
    // A hidden view just keeps its new height; middleButtonAction lays out the panel from it when
    // that section is opened.
    if (!webView.isHidden()) {
        layOutContent(webView);
    }
}

}  // namespace vorn::merchant
