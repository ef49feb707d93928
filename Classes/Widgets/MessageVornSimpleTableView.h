// The chat screen's message list: the list widget paging through the local message store. Pulling down
// loads older messages and a drag 25 points past the end newer ones, whatever was loaded before; only
// the spinners show, the delete button reads "删除", and the delegate may forbid deleting a message.
#pragma once

#include "Classes/Widgets/VornSimpleTableView.h"

namespace vorn {

class MessageVornSimpleTableView : public VornSimpleTableView {
  public:
    explicit MessageVornSimpleTableView(const platform::Rect& frame)
        : VornSimpleTableView(frame, ListWidgetPolicy::chatMessages()) {}

    std::string_view kind() const override { return "MessageVornSimpleTableView"; }

    void setDelegate(MessageVornSimpleTableViewDelegate* delegate) {
        VornSimpleTableView::setDelegate(delegate);
    }
};

}  // namespace vorn
