// What a person sees, as text, and lookups of views: the runtime's console and the tests read the
// view tree through these.
//
// The dump has one line per visible view (not hidden, not transparent, with all its ancestors
// visible), indented two blanks per level:
//     Kind (x,y,w,h) "text" [picture] #tag
// with the frame in the superview's coordinates, to a tenth of a point; the text, picture and tag parts
// appear only when the view has them, control characters in them written out as the log writes them. A
// table's rows are listed top to bottom; a view placed wholly off the window is listed without its
// insides.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/View.h"

namespace vorn::platform {

std::string dumpViewTree(const View& root);
// The same, with a word after each line `remark` gives one for (none: the empty text).
using ViewRemark = std::function<std::string(const View&)>;
std::string dumpViewTree(const View& root, const ViewRemark& remark);
// The key window's tree; the empty text when there is no key window.
std::string dumpKeyWindow();
// One line of the dump, without indentation.
std::string describeView(const View& view);
// "(x,y,w,h)" as the dump writes a frame, and one of its numbers.
std::string formatRect(const Rect& rect);
std::string formatCoordinate(double value);

// Visible views below `root` (itself included) that match, in dump order (back to front).
std::vector<View*> findViews(View& root, const std::function<bool(const View&)>& matches);
// The front-most visible view showing exactly the text; none when there is none.
View* findViewByText(View& root, std::string_view text);
View* findViewByTag(View& root, int tag);
std::vector<View*> findViewsByKind(View& root, std::string_view kind);

}  // namespace vorn::platform
