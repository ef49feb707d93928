// Asking for the one record a detail screen shows, with the response cache standing in for the server:
// a reply with keys replaces the stored record and is shown; any other reply forgets the stored one and
// shows nothing; when the server cannot be reached the stored record is shown, or nothing when there is
// none. The screen's progress indicator goes in every case.
#pragma once

#include <functional>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"

namespace vorn::screens {

struct StoredRecordHandlers {
    std::function<void(const platform::Dictionary& record)> show;
    // Nothing to show; `unreachable` when the server could not be reached.
    std::function<void(bool unreachable)> showNothing;
};

// The record's content fades in (0.4 s) over the hidden no-data panel.
void revealRecordContent(VornBaseViewController& screen, platform::View& content);
// No record: the content hides behind the no-data panel.
void hideRecordContent(VornBaseViewController& screen, platform::View& content);

void requestStoredRecord(VornBaseViewController& screen, const std::string& action,
                         platform::Dictionary params, const std::string& cacheKey,
                         StoredRecordHandlers handlers);

}  // namespace vorn::screens
