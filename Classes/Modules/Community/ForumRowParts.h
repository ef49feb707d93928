// The parts the forum's topic rows share: the pinned mark, the caption of the counts of readings and
// replies and the small pictures beside them, and the separator lines.
#pragma once

#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::community {

// "置顶" in white on orange, hidden until the row shows a pinned topic.
std::shared_ptr<platform::Label> makePinnedMark(const platform::Rect& frame);
// "人气" in the rows' grey, before the counts of readings and replies.
std::shared_ptr<platform::Label> makeCountCaption(const platform::Rect& frame);
std::shared_ptr<platform::ImageView> makeCountPicture(const platform::Rect& frame, const char* picture);
std::shared_ptr<platform::View> makeSeparator(const platform::Rect& frame, const char* colour);

}  // namespace vorn::community
