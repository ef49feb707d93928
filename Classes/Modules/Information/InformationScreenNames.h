// The screens the information module opens by class name, and the two ways every comment list opens a
// comment's picture and the report screen.
#pragma once

#include <string>

#include "Classes/Screens/QuonDiscussListCell.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ViewController.h"

namespace vorn::information {

inline constexpr const char* kCommentList = "QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController";
inline constexpr const char* kReportScreen = "QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController";

using screens::openCommentPicture;
// For a logged-in member, the report screen on `itemId` (the article or product, whichever comment was
// tapped) with the member's id; otherwise the login prompt.
void openReport(platform::ViewController& opener, const std::string& itemId);

}  // namespace vorn::information
