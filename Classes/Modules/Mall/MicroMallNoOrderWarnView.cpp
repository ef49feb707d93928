/*
 * Lays out a centred warning box from the height of its list. Lines given to setDataSource are
 * appended, the table is reloaded, and layOut then reads the content height to size the list, the
 * rule, the button and the box. Row heights come from filling a spare cell with the same text, so
 * measuring and drawing share one calculation. The view has to be held by a shared pointer before
 * show or dismiss is called, since both ask for one to itself.
 */
#include "Classes/Modules/Mall/MicroMallNoOrderWarnView.h"

#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn::mall {
namespace {

constexpr double kSideMargin = 10;
constexpr double kHeaderHeight = 40;
constexpr double kButtonHeight = 45;
// The limit counts the button too: 320 less 45 for the button leaves the 275 of kCutList. A
// content height of 275 is kept as it is, while 276 is cut to 275.
constexpr double kLongestList = 320;  // a longer list is cut to kCutList and does not scroll
constexpr double kCutList = 275;
constexpr double kRowInset = 10;

// A row of the warning: a product name on as many lines as it needs, and a separator under every row
// but the last.
class MicroMallNoOrderTitleCell final : public platform::TableViewCell {
  public:
    // The identifier must match the one cellForRow asks for, or no row would be found for reuse.
    MicroMallNoOrderTitleCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "Cell") {
        setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        orderTitleLabel_->setFont(platform::Font::systemFont(14));
        orderTitleLabel_->setNumberOfLines(0);
        contentView().addSubview(orderTitleLabel_);
        separator_->setBackgroundColor(ruleGrey());
        contentView().addSubview(separator_);
    }
    std::string_view kind() const override { return "MicroMallNoOrderTitleCell"; }

    // Fills the row and sets its height, which heightForRow reads back. With a list 300 wide the
    // text gets 280. A text 17 high ends at 27, the separator lies at 36 and the row is 37 high.
    void setCellItem(const VornCartItem& line, const platform::Rect& listFrame, bool showLine) {
        const double width = listFrame.width() - 2 * kRowInset;
        orderTitleLabel_->setText(textOrEmpty(line.title));
        // The width is fixed and the height is left open as 0, so the answer is the height of the
        // wrapped name.
        const double height = orderTitleLabel_->sizeThatFits({width, 0}).height;
        orderTitleLabel_->setFrame({kRowInset, kRowInset, width, height});
        separator_->setFrame({kRowInset, height + 19, width, 1});
        separator_->setHidden(!showLine);
        setFrame({0, 0, listFrame.width(), height + 20});
    }

  private:
    std::shared_ptr<platform::Label> orderTitleLabel_ = std::make_shared<platform::Label>();
    std::shared_ptr<platform::View> separator_ = std::make_shared<platform::View>();
};

// The rule takes the last point of the 40 point header, directly above the first row.
std::shared_ptr<platform::View> headerOf(double width) {
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(platform::Color::white());
    auto text = std::make_shared<platform::Label>(platform::Rect{10, 5, width - 20, 30});
    text->setText("以下商品已下架,请更新购物车");
    text->setFont(platform::Font::systemFont(14));
    header->addSubview(text);
    addRule(*header, {0, 39, width, 1});
    return header;
}

}  // namespace

MicroMallNoOrderWarnView::MicroMallNoOrderWarnView()
    : platform::View(platform::Screen::main().bounds()),
      box_(std::make_shared<platform::View>()),
      list_(std::make_shared<platform::TableView>()),
      line_(std::make_shared<platform::View>()),
      backButton_(std::make_shared<platform::Button>()) {
    setBackgroundColor(platform::Color(0, 0, 0, 0.3));
    // A screen 320 wide gives a box 300 wide. The width stays fixed from here on, and layOut
    // changes just heights and positions.
    const double boxWidth = bounds().width() - 2 * kSideMargin;
    box_->setFrame({kSideMargin, 0, boxWidth, 0});
    box_->setBackgroundColor(platform::Color::white());
    box_->setCornerRadius(3);
    box_->setClipsToBounds(true);
    list_->setFrame({0, 0, boxWidth, kHeaderHeight});
    list_->setSeparatorStyle(platform::TableViewSeparatorStyle::None);
    list_->setShowsVerticalScrollIndicator(false);
    list_->setScrollEnabled(false);
    list_->setBackgroundColor(platform::Color::clear());
    list_->setTableHeaderView(headerOf(boxWidth));
    list_->setDataSource(this);
    list_->setDelegate(this);
    line_->setBackgroundColor(ruleGrey());
    backButton_->setTitle("返回购物车");
    backButton_->setTitleColor(platform::Color::black());
    backButton_->setTitleColor(platform::Color::black(), platform::ControlState::Highlighted);
    backButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { dismiss(); });
    box_->addSubview(list_);
    box_->addSubview(line_);
    box_->addSubview(backButton_);
    addSubview(box_);
    // Gives the box a proper size even before lines arrive, when the list holds its header alone.
    layOut();
}

// The table is shared and could outlive this view, so its plain pointers back to it are cleared.
MicroMallNoOrderWarnView::~MicroMallNoOrderWarnView() {
    list_->setDataSource(nullptr);
    list_->setDelegate(nullptr);
}

// Calling it twice lists both sets, duplicates included. The reload must come before layOut, which
// depends on the new content height.
void MicroMallNoOrderWarnView::setDataSource(const std::vector<VornCartItem>& lines) {
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    list_->reloadData();
    layOut();
}

// Sizes the list first, since the rule, the button and the box are placed from its height.
void MicroMallNoOrderWarnView::layOut() {
    const double content = list_->contentSize().height;
    const double listHeight = content + kButtonHeight > kLongestList ? kCutList : content;
    const double width = box_->frame().width();
    list_->setFrame({0, 0, width, listHeight});
    line_->setFrame({0, listHeight, width, 1});
    backButton_->setFrame({0, listHeight + 1, width, kButtonHeight});
    const double boxHeight = listHeight + 1 + kButtonHeight;
    // Centres the box. With bounds 480 high and a list of 114, the box is 114 + 1 + 45 = 160 high
    // and starts at (480 - 160) / 2 = 160.
    box_->setFrame({kSideMargin, (bounds().height() - 1 - kButtonHeight - listHeight) / 2, width, boxHeight});
}

// Without a key window nothing is shown and the delegate hears nothing. The view is made
// transparent before it is added, so it does not flash up ahead of the fade.
void MicroMallNoOrderWarnView::show() {
    const auto& window = platform::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    setAlpha(0);
    window->addSubview(shared_from_this());
    platform::Animation::animate(platform::Duration(kFadeSeconds), [this] { setAlpha(1); });
}

void MicroMallNoOrderWarnView::dismiss() {
    const auto keep = shared_from_this();  // the delegate may let go of this view
    if (delegate_ != nullptr) {
        delegate_->microMallNoOrderWarnViewDismiss();
    }
    removeFromSuperview();
}

int MicroMallNoOrderWarnView::numberOfRows(platform::TableView& /*tableView*/, int /*section*/) {
    return static_cast<int>(lines_.size());
}

std::shared_ptr<platform::TableViewCell> MicroMallNoOrderWarnView::cellForRow(platform::TableView& tableView,
                                                                              platform::IndexPath indexPath) {
    // Nothing to reuse, or a cell of another type, both end as null here and lead to a new cell.
    auto cell = std::dynamic_pointer_cast<MicroMallNoOrderTitleCell>(tableView.dequeueReusableCell("Cell"));
    if (!cell) {
        cell = std::make_shared<MicroMallNoOrderTitleCell>();
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < lines_.size()) {
        // The separator is shown while another line follows, so the last row has none.
        cell->setCellItem(lines_[row], list_->frame(), row + 1 < lines_.size());
    }
    return cell;
}

// Measures with a throwaway cell that never enters the table. Leaving the separator out does not
// matter, because its point is counted in the height either way. A row past the end is 0 high.
std::optional<double> MicroMallNoOrderWarnView::heightForRow(platform::TableView& /*tableView*/,
                                                             platform::IndexPath indexPath) {
    MicroMallNoOrderTitleCell measure;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= lines_.size()) {
        return 0.0;
    }
    measure.setCellItem(lines_[row], list_->frame(), false);
    return measure.frame().height();
}

}  // namespace vorn::mall
