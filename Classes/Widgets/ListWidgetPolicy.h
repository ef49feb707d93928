// The points on which the list widget's twins differ from the list of paged server replies. The
// widget is one class; each twin is one of these policies.
#pragma once

#include <optional>
#include <string>

namespace vorn {

struct ListWidgetPolicy {
    enum class LastPageTest {
        Logged,  // a release past the end loads only before the last page; each test writes a debug line
        Quiet,   // the same test, without the debug line
        None     // no pages: a release past the end always loads
    };

    // Items shown in one row (the grid shows four).
    int itemsPerRow = 1;
    // A release further than this past the end loads more.
    double loadMoreDistance = 60;
    LastPageTest lastPageTest = LastPageTest::Logged;
    // Only the spinners show: prompts, time line and arrows stay transparent, and the footer's spinner
    // fades in while a drag past the end is armed.
    bool spinnersOnly = false;
    bool footerClipsContents = false;
    // setHeight: resizes the widget itself (else only the inner table), and switches separators off.
    bool heightResizesWidget = true;
    bool heightSwitchesSeparatorsOff = true;
    // The footer rests below the widget's own height rather than the height given with setHeight.
    bool footerBelowWidgetHeight = false;
    // The delete button's fixed title (else the widget's editText, else the platform's own).
    std::optional<std::string> deleteTitle;
    // Whether the delegate may decide, per row, that a row cannot be deleted.
    bool delegateDecidesEditing = false;

    static ListWidgetPolicy pagedList() { return {}; }
    static ListWidgetPolicy chatMessages() {
        ListWidgetPolicy policy;
        policy.loadMoreDistance = 25;
        policy.lastPageTest = LastPageTest::None;
        policy.spinnersOnly = true;
        policy.heightResizesWidget = false;
        policy.footerBelowWidgetHeight = true;
        policy.deleteTitle = "删除";
        policy.delegateDecidesEditing = true;
        return policy;
    }
    static ListWidgetPolicy pictureGrid() {
        ListWidgetPolicy policy;
        policy.itemsPerRow = 4;
        policy.lastPageTest = LastPageTest::Quiet;
        policy.footerClipsContents = true;
        policy.heightSwitchesSeparatorsOff = false;
        return policy;
    }
};

}  // namespace vorn
