/*
 * Keeps the device-wide location permission and spreads fixes, failures and permission changes to
 * the attached managers. A decision is stored in memory, then written to the file if one is set,
 * and only then announced. A failed write leaves decisionUnwritten_ set, which the retry action
 * and finishWrites() act on; a failed read leaves decisionUnread_ set, which makes the next
 * permission request read the file before the user is asked.
 */
#include "Platform/Device/LocationServices.h"

#include <algorithm>
#include <cerrno>

#include "Platform/Foundation/FileCalls.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/PropertyList.h"

namespace vorn::platform {
namespace {

constexpr std::string_view kStatusKey = "whenInUse";

// Restricted counts as a refusal too, so updating managers get the Denied failure for either
// status.
bool isRefusal(AuthorizationStatus status) {
    return status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted;
}

// The decision a kept record holds; a record of no known decision (damaged, or from elsewhere) decides
// nothing, so the application is asked again.
AuthorizationStatus decisionIn(const Dictionary& record) {
    const Dictionary& status = valueForKey(record, kStatusKey);
    if (!status.is_number_integer()) {
        return AuthorizationStatus::NotDetermined;
    }
    const auto value = status.get<int>();
    // The range check relies on the statuses running from 0 to 4 without gaps: 4 becomes
    // AuthorizedWhenInUse, while 5 decides nothing.
    return value >= static_cast<int>(AuthorizationStatus::NotDetermined) &&
                   value <= static_cast<int>(AuthorizationStatus::AuthorizedWhenInUse)
               ? static_cast<AuthorizationStatus>(value)
               : AuthorizationStatus::NotDetermined;
}

}  // namespace

LocationServices& LocationServices::shared() {
    static NoDestructor<LocationServices> device;
    return device.get();
}

LocationServices::LocationServices()
    : retry_(
          "location decision",
          [this] {
              // The flag is checked again because finishWrites() or reset() may have settled the
              // matter since the failure.
              if (decisionUnwritten_) {
                  keepDecision();
              }
          },
          "not kept") {}

void LocationServices::setAuthorizationStatus(AuthorizationStatus status) {
    // Cleared ahead of the comparison below, since an answer that changes nothing still takes the
    // question off the screen.
    asking_ = false;
    decisionUnread_ = false;  // the user's answer is the decision now, whatever the file held
    if (status == status_) {
        return;
    }
    status_ = status;
    // Kept before the managers hear of it, because a delegate may react by calling back into this
    // object.
    keepDecision();
    forEachManager([status](LocationManager& manager) { manager.receiveAuthorization(status); });
    if (isRefusal(status)) {
        fail({LocationError::Code::Denied, "the user denied the application the location"});
    }
}

void LocationServices::rememberDecisionsIn(std::string path) {
    decisionsPath_ = std::move(path);
    const StoredDictionary stored = readDataFile(decisionsPath_, "location decisions");
    decisionUnread_ = stored.unreadable;
    // An empty record leaves the status as it was. The managers are not told of a decision taken
    // here, unlike one that is read later.
    if (!stored.values.empty()) {
        status_ = decisionIn(stored.values);
    }
}

bool LocationServices::readKeptDecisionAgain() {
    if (!decisionUnread_) {
        return false;
    }
    const StoredDictionary stored = readDataFile(decisionsPath_, "location decisions");
    if (stored.unreadable) {
        return false;
    }
    // Once the file reads, later requests do not go back to it, even when it holds no decision and
    // the question has to be shown.
    decisionUnread_ = false;
    const AuthorizationStatus kept = decisionIn(stored.values);
    if (kept == AuthorizationStatus::NotDetermined) {
        return false;
    }
    logFormat("location: the decision kept in %@ reads now; the application is not asked again",
              decisionsPath_);
    status_ = kept;
    forEachManager([kept](LocationManager& manager) { manager.receiveAuthorization(kept); });
    return true;
}

void LocationServices::noteAuthorizationRequest() {
    // A decision the start could not read (an I/O error of the moment) is read again before the user is
    // asked what they may have decided already.
    if (readKeptDecisionAgain()) {
        return;
    }
    // Counts each request that gets this far, while the notification goes out once per question:
    // two requests before an answer give a count of 2 and one post.
    ++authorizationRequests_;
    if (!asking_) {
        // Set before the post, so that an answer given by an observer during it is not overwritten
        // afterwards.
        asking_ = true;
        NotificationCenter::defaultCenter().post(kLocationQuestionShownNotification);
    }
}

void LocationServices::keepDecision() {
    if (decisionsPath_.empty()) {
        return;
    }
    if (writeDecision()) {
        decisionUnwritten_ = false;
        retry_.succeeded();
        return;
    }
    // Set before the retry is told of the failure, as the retry action does nothing without this
    // flag.
    decisionUnwritten_ = true;
    // The file may still allow what the user now refuses: without it the next start asks again.
    if (!isAuthorized(status_) && removeFile(decisionsPath_)) {
        logFormat("location: the refusal could not be kept in %@; the older decision is removed",
                  decisionsPath_);
    }
    retry_.failed();
}

bool LocationServices::writeDecision() const {
    return writePropertyList(decisionsPath_, Dictionary{{kStatusKey, static_cast<int>(status_)}});
}

// A file that is already missing counts as forgotten. errno is looked at only after removeFile
// fails, and no other call may come between the two.
bool LocationServices::forgetKeptDecision() const {
    return removeFile(decisionsPath_) || errno == ENOENT;
}

bool LocationServices::finishWrites() {
    // With nothing pending or no file in use, the short circuit answers true without touching the
    // disk.
    if (!decisionUnwritten_ || decisionsPath_.empty() ||
        tryBeforeTheRunEnds([this] { return writeDecision(); })) {
        decisionUnwritten_ = false;
        return true;
    }
    // An unwritten permission does not remove the older record. The answer is false because the
    // next start may then go by a different decision.
    if (isAuthorized(status_)) {
        logFormat(
            "location: the permission still could not be kept in %@ as the run ends; the next "
            "start keeps the older decision, or asks",
            decisionsPath_);
        return false;
    }
    // Removing the record is enough for a refusal: without one the next start finds nothing
    // decided and asks, so the answer is true.
    if (tryBeforeTheRunEnds([this] { return forgetKeptDecision(); })) {
        logFormat(
            "location: the refusal still could not be kept in %@ as the run ends; no older decision "
            "is kept, so the next start asks again",
            decisionsPath_);
        return true;
    }
    logFormat(
        "location: neither the refusal could be kept in %@ nor the older decision removed; the next "
        "start may find an older permission",
        decisionsPath_);
    return false;
}

// A fix that arrives while services are off or permission is lacking is dropped, not held back for
// later.
void LocationServices::deliver(const Location& location) {
    if (!enabled_ || !isAuthorized(status_)) {
        return;
    }
    forEachManager([&location](LocationManager& manager) { manager.receive(location); });
}

void LocationServices::fail(const LocationError& error) {
    forEachManager([&error](LocationManager& manager) { manager.receiveFailure(error); });
}

// Sets the status directly instead of through setAuthorizationStatus(), so no file is written and
// no delegate is told. Clearing the path detaches the file without deleting it.
void LocationServices::reset() {
    enabled_ = true;
    status_ = AuthorizationStatus::NotDetermined;
    authorizationRequests_ = 0;
    asking_ = false;
    decisionsPath_.clear();
    decisionUnwritten_ = false;
    decisionUnread_ = false;
}

void LocationServices::attach(LocationManager* manager) {
    managers_.push_back(manager);
}

void LocationServices::detach(LocationManager* manager) {
    std::erase(managers_, manager);
}

template <typename Action>
void LocationServices::forEachManager(Action action) {
    // A delegate may create or destroy managers while it is told: walk a copy and skip the gone ones.
    const std::vector<LocationManager*> snapshot = managers_;
    for (LocationManager* manager : snapshot) {
        // Looked up anew before each call, since the action just run may have destroyed a manager
        // further along in the snapshot.
        if (std::ranges::find(managers_, manager) != managers_.end()) {
            action(*manager);
        }
    }
}

}  // namespace vorn::platform
