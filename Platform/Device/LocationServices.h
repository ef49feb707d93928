// The device's location system: whether location services are on, what the user allowed, and the
// positions the device finds. The runtime and the tests play the device: they switch services, answer
// permission requests and deliver fixes, which reach every running location manager.
#pragma once

#include <string>
#include <vector>

#include "Platform/Device/Location.h"
#include "Platform/Device/LocationManager.h"
#include "Platform/Foundation/WriteRetry.h"

namespace vorn::platform {

// Posted (no object) when an application's request for permission puts the system's question on
// display; it stays there, and later requests add nothing, until the user answers it.
inline constexpr const char* kLocationQuestionShownNotification = "VornLocationQuestionShownNotification";

class LocationServices {
  public:
    static LocationServices& shared();
    LocationServices();

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    AuthorizationStatus authorizationStatus() const { return status_; }
    // The user's decision, as the question's answer or in the device's settings: the question leaves the
    // screen and every manager's delegate hears of a change. A refusal also ends, with a Denied failure,
    // what the updating managers wait for, as the system tells them.
    void setAuthorizationStatus(AuthorizationStatus status);
    // How many permission requests the applications made while nothing was decided.
    int authorizationRequestCount() const { return authorizationRequests_; }
    // Whether the question is on display, waiting for the user's answer.
    bool isAsking() const { return asking_; }

    // From now on the user's decisions are kept in the file at `path`, as a phone remembers them, and the
    // decision it holds (none while it is missing) is taken at once: an application allowed once is not
    // asked again. A file that cannot be read for now is read again when an application asks, before the
    // question shows; an answer given meanwhile is the decision, written over it. A decision whose write
    // fails is written again while the run lasts (WriteRetry.h); one that allows less than before also
    // takes the older decision away at once, so that a later start never allows what the user refused: it
    // asks again.
    void rememberDecisionsIn(std::string path);
    // The end of the run: a decision not written yet gets its last tries; a refusal that still cannot be
    // written takes the older decision away. Answers whether the next start knows the decision in force,
    // or asks again (false: it may find an older one, which the log says).
    bool finishWrites();

    // A fix of the device: it reaches every updating manager whose distance filter lets it through,
    // while services are on and the user allowed them.
    void deliver(const Location& location);
    // A failure of the device's positioning: it reaches every updating manager.
    void fail(const LocationError& error);

    // Services on, nothing decided, no request counted, no question showing, no decision kept in a file;
    // the managers themselves stay attached.
    void reset();

  private:
    friend class LocationManager;
    void attach(LocationManager* manager);
    void detach(LocationManager* manager);
    void noteAuthorizationRequest();
    // Reads a kept decision the start could not read; answers whether it decides the matter now (the
    // managers heard of it).
    bool readKeptDecisionAgain();
    void keepDecision();
    bool writeDecision() const;
    // Removes the kept decision; answers whether none is kept now.
    bool forgetKeptDecision() const;
    template <typename Action>
    void forEachManager(Action action);

    bool enabled_ = true;
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    int authorizationRequests_ = 0;
    bool asking_ = false;
    std::string decisionsPath_;  // empty: decisions last for the run only
    bool decisionUnwritten_ = false;
    bool decisionUnread_ = false;  // the file could not be read at the start, and nothing was answered since
    WriteRetry retry_;
    std::vector<LocationManager*> managers_;
};

}  // namespace vorn::platform
