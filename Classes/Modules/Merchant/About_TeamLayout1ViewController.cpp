/*
 * Builds the team list's rows and loads the list page by page. viewDidLoad ends in initData, which
 * sends the request; a usable reply goes to takeListReply, and any other outcome goes to failPage,
 * which is handed a way to show the stored first page. cellForRowAtIndex then gives a new or
 * reused row its record through setDataInfo. The row reads the same record again through
 * dataInfo() when its call button is tapped, so nothing else has to remember the number.
 */
#include "Classes/Modules/Merchant/About_TeamLayout1ViewController.h"

#include <initializer_list>

#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Classes/Screens/PhoneCall.h"
#include "Classes/Screens/PictureOrTitle.h"
#include "Classes/Screens/SkinPictures.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::merchant {
namespace {

constexpr const char* kTeamAction = "tabs_getAboutTeamByPage.action";

// The row's own layout; the screen sets only the labels' widths.
constexpr double kCellWidth = 320;
const platform::Rect kThumbnailFrame{10, 10, 70, 70};
const platform::Rect kNameFrame{90, 10, 188, 20};
const platform::Rect kJobFrame{90, 36, 188, 18};
const platform::Rect kMailFrame{90, 60, 230, 18};
const platform::Rect kCallFrame{kCellWidth - 46, 24, 36, 36};
// Labels start at x 90, so 224 lets name and job title run to 314, just short of the row's right
// edge at 320. The narrower width is for rows whose call button takes up that space.
constexpr double kWideLabel = 224;
constexpr double kLabelBesideCall = 188;
constexpr double kMailWidth = 230;
constexpr screens::ButtonTitle kCallTitle{"COMPANY_TELEPHONE_STRING", "电话"};

}  // namespace

About_TeamLayout1Cell::About_TeamLayout1Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, "Cell"),
      bgImageView_(std::make_shared<platform::ImageView>(platform::Rect{0, 0, kCellWidth, kRowHeight})),
      thumbnailImageView_(std::make_shared<VornBorderImageView>(kThumbnailFrame)),
      label1_(screens::makeLabel(kNameFrame, 15, platform::Color::black())),
      label2_(screens::makeLabel(kJobFrame, 12, platform::Color::black())),
      label3_(screens::makeLabel(kMailFrame, 12, platform::Color::black())),
      contactButton_(std::make_shared<platform::Button>(kCallFrame)) {
    setFrame({0, 0, kCellWidth, kRowHeight});
    contactButton_->setTitleColor(platform::Color::black());  // the title a bundle without the picture shows
    // The handler captures the bare cell pointer, so the button must not be kept alive or tapped
    // after its cell is gone.
    contactButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { contactButtonAction(); });
    // The background goes in first so that the other parts lie over it.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             bgImageView_, thumbnailImageView_, label1_, label2_, label3_, contactButton_}) {
        contentView().addSubview(part);
    }
}

void About_TeamLayout1Cell::setDataInfo(const platform::Dictionary& member) {
    // The base takes the record first; contactButtonAction later asks dataInfo() for the phone of
    // the person shown.
    VornBaseTableViewCell::setDataInfo(member);
    setBorderColor(platform::Color::white());
    setBorderWidth(0.5);
    label1_->setText(platform::stringForKey(member, "title"));
    label2_->setText(platform::stringForKey(member, "jobTitle"));
    label3_->setText(platform::stringForKey(member, "departmentEmail"));
    // A reused row still holds the previous person's picture; clearing it first keeps that face
    // from standing beside a new name while the picture loads.
    thumbnailImageView_->setImage(nullptr);
    thumbnailImageView_->setNetworkImageByLocalFirst(platform::stringForKey(member, "picture1"),
                                                     thumbnailImageView_->frame().size, true);
    // A missing and a blank phone count alike. The result decides the button's visibility, its
    // look and the label widths together, so these cannot disagree.
    const bool callable = !platform::isBlankValue(platform::valueForKey(member, "phone"));
    contactButton_->setHidden(!callable);
    screens::showPictureOrTitle(*contactButton_,
                                callable ? screens::skinImage("team-btn-tel-01.png") : nullptr,
                                callable ? kCallTitle : screens::ButtonTitle{});
    // The width is set in both cases because rows are reused: a row that last showed a person with
    // a phone has 188 and must grow back to 224 for one without.
    for (platform::Label* beside : {label1_.get(), label2_.get()}) {
        screens::setWidth(*beside, callable ? kLabelBesideCall : kWideLabel);
    }
    screens::setWidth(*label3_, kMailWidth);
}

void About_TeamLayout1Cell::contactButtonAction() {
    screens::callPhone(platform::valueForKey(dataInfo(), "phone"));
}

About_TeamLayout1ViewController::About_TeamLayout1ViewController() {
    setPullSetsLoading(true);
}

void About_TeamLayout1ViewController::viewDidLoad() {
    PagedListScreen::viewDidLoad();
    initView();
    // The load comes last, once the base and the view are set up, since its outcome has to be
    // shown in them.
    initData(true);
}

std::string About_TeamLayout1ViewController::tabIdText() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

// A reply that is nothing is a failure: the stored first page stays.
void About_TeamLayout1ViewController::initData(bool fresh) {
    // The request asks for the page after the current one: a fresh load resets the counter to 0
    // and sends "1", while a further load with the counter at 2 sends "3". Nothing in this method
    // advances the counter.
    if (fresh) {
        setCurrentPage(0);
    }
    platform::Dictionary params = {{"customizetabId", tabIdText()},
                                   {"current", std::to_string(currentPage() + 1)}};
    // Action and TabId are the same pair that takeListReply gets below. The two must stay equal,
    // or a page stored under one key would be looked up under another. The TabId keeps the lists
    // of different team tabs apart.
    const auto showStored = [this] {
        return showStoredListReply(kTeamAction, tabIdText());
    };
    requestPage(
        kTeamAction, std::move(params),
        [this, fresh, showStored](platform::Dictionary&& reply) {
            // A reply that is null, an array or a plain value takes the same path as a failed
            // request. The check has to come before takeListReply, which is handed the reply
            // together with the storing key.
            if (!reply.is_object()) {
                failPage(fresh, showStored);
                return;
            }
            takeListReply(fresh, std::move(reply), kTeamAction, tabIdText());
        },
        [fresh, showStored, this] { failPage(fresh, showStored); });
}

// Tapping a row does nothing: only the call button acts.
std::shared_ptr<platform::TableViewCell> About_TeamLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    // "Cell" must match the identifier the cell's constructor passes to its base, or no row would
    // be found for reuse.
    std::shared_ptr<platform::TableViewCell> cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    if (!cell) {
        cell = std::make_shared<About_TeamLayout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const platform::Dictionary& record = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    // An index with no record leaves the row without new data instead of filling it from nothing.
    // The cast is needed because the table hands back the general cell type, which has no
    // setDataInfo.
    if (auto* row = dynamic_cast<VornBaseTableViewCell*>(cell.get()); row && !platform::isAbsent(record)) {
        row->setDataInfo(record);
    }
    return cell;
}

}  // namespace vorn::merchant
