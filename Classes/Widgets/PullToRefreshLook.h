// The one look and vocabulary of pull-to-refresh, shared by the list widgets and the stand-alone
// refresh header: a 60-point band above the content with the arrow picture "pull.png", a spinner, a
// prompt and a last-update line, all texts fetched from the language table when they are shown.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::refresh {

// How far the content is pulled (or dragged past its end) before a release loads.
inline constexpr double kBandHeight = 60;
inline constexpr double kArrowTurnSeconds = 0.2;

// Language keys of the prompts.
inline constexpr std::string_view kPullPrompt = "UPDATE_PULL_STRING";
inline constexpr std::string_view kReleasePrompt = "UPDATE_REFRESH_STRING";
inline constexpr std::string_view kRefreshingPrompt = "UPDATE_REFRESHING_STRING";
inline constexpr std::string_view kDragMorePrompt = "UPDATE_DRAG_STRING";
inline constexpr std::string_view kLastPagePrompt = "UPDATE_LAST_PAGE_STRING";

using vorn::languageText;
// The last-update line: "UPDATE_TIME_STRING_TEMPLATE" with the local time "yyyy-MM-dd HH:mm:ss".
std::string updateStamp();

// A clear, centred label in the bold system font, white, with no text.
std::shared_ptr<platform::Label> makePromptLabel(const platform::Rect& frame, double fontSize);
// The arrow picture, unturned.
std::shared_ptr<platform::ImageView> makeArrow(const platform::Rect& frame);
// A white spinner, hidden while stopped.
std::shared_ptr<platform::ActivityIndicatorView> makeSpinner(const platform::Rect& frame);

// Turns the arrow to `degrees` over the given time (0: at once).
void turnArrow(platform::View& arrow, double degrees, double seconds = kArrowTurnSeconds);

}  // namespace vorn::refresh
