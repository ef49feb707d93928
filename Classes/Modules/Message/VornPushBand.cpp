/*
 * Builds the push registration request from the device token, project and position, sends it, and
 * judges the reply. The token, server prefix and project id are only stored when they are set; a
 * registration goes out when postDeviceToken is called, directly or through a change to the active
 * state. It checks that all three are present, builds the query and passes the address to submit,
 * which lets one transfer run at a time. The outcome lives in a shared state that the transfer's
 * callback updates.
 */
#include "Classes/Modules/Message/VornPushBand.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"

namespace vorn {

using platform::escapeQueryValue;
using platform::format;

namespace {

// The server names no callback for this action, so it wraps its JSON as "null(" + JSON + ")". Only that
// wrapper is removed: a ")" inside the JSON stays.
std::string unwrapNullCallback(std::string_view body) {
    constexpr std::string_view prefix = "null(";
    constexpr std::string_view suffix = ")";
    const std::string text = platform::trim(body);
    // The length check keeps the subtraction below from wrapping round. For null({"status":1}), 18
    // characters long, the 12 after the first 5 are returned; text without the wrapper passes
    // through unchanged.
    if (text.size() >= prefix.size() + suffix.size() && text.starts_with(prefix) && text.ends_with(suffix)) {
        return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    }
    return text;
}

}  // namespace

VornPushBand& VornPushBand::sharedBand() {
    return sharedInstanceOfEnvironment<VornPushBand>();
}

VornPushBand::VornPushBand() : state_(std::make_shared<State>()) {}

std::string VornPushBand::registrationPrefix(std::string_view serverHost) {
    const std::string override = platform::Bundle::mainBundle().setting(kPushRegistrationServerSetting);
    // The scheme is removed because the format below puts it back, so a host given with or without
    // it yields the same prefix. The closing "?" lets the query be appended directly.
    const std::string host = platform::replaceAll(override.empty() ? serverHost : override, "http://", "");
    return format("http://%@/%@?", format("%@/Vornia", host), kPushRegistrationAction);
}

std::string VornPushBand::registrationQuery(const PushRegistration& registration) {
    // The same joined text serves as both uuid and token: token "ab12" in project "7" gives
    // "ab12_7".
    const std::string joinedToken = format("%@_%@", registration.deviceToken, registration.projectId);
    const platform::Coordinate position = registration.position.value_or(platform::Coordinate{});
    const std::string projectId = format("%@", registration.projectId);
    return format(
        "uuid=%@&token=%@&projectId=%@&platform=2&latitude=%@&longitude=%@&projectVersion=%@"
        "&projectName=%@&appId=%@",
        escapeQueryValue(joinedToken), escapeQueryValue(joinedToken), escapeQueryValue(projectId),
        escapeQueryValue(format("%f", position.latitude)), escapeQueryValue(format("%f", position.longitude)),
        escapeQueryValue(registration.projectVersion), escapeQueryValue(registration.projectName),
        escapeQueryValue(projectId));
}

bool VornPushBand::isConfirmingReply(std::string_view body) {
    if (body.empty()) {
        return false;
    }
    const platform::Dictionary reply = platform::parseJson(unwrapNullCallback(body));
    // JSON that is not an object counts as unconfirmed, as does an object with any other status.
    return reply.is_object() && platform::integerForKey(reply, "status") == 1;
}

void VornPushBand::initDeviceToken(std::string_view tokenBytes) {
    std::string token = platform::dataDescription(tokenBytes);
    // The description groups the digits in angle brackets and spaces, so "<0a1b2c3d 4e5f6071>" is
    // kept as "0a1b2c3d4e5f6071".
    std::erase_if(token, [](char c) { return c == '<' || c == '>' || c == ' '; });
    deviceToken_ = std::move(token);
}

void VornPushBand::postDeviceToken() {
    if (!deviceToken_ || deviceToken_->empty()) {
        return;
    }
    if (!server_ || server_->empty()) {
        platform::logLine("regsiter server is nil");
        return;
    }
    if (!projectId_ || projectId_->empty()) {
        // The server files a device under its project: without one the address would be filed nowhere.
        platform::logLine("push registration skipped: the project description has no projectID");
        return;
    }
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    std::optional<platform::Coordinate> position;
    // A provider that was never set and one that has no location both leave the position empty,
    // which the query sends as 0, 0.
    if (const auto location = locationProvider_ ? locationProvider_() : std::nullopt) {
        position = location->coordinate;
    }
    const PushRegistration registration{*deviceToken_, projectId_, position,
                                        bundle.infoString("CFBundleVersion"),
                                        bundle.infoString("CFBundleDisplayName")};
    submit(platform::escapeUrlString(*server_ + registrationQuery(registration)));
}

// Only the step from inactive to active registers, and going inactive arms it again. A token
// stored while the application is already active is not sent from here; that takes a direct call
// to postDeviceToken.
void VornPushBand::setApplicationActive(bool active) {
    if (!active) {
        applicationActive_ = false;
        return;
    }
    if (!applicationActive_) {
        applicationActive_ = true;
        postDeviceToken();
    }
}

void VornPushBand::submit(const std::string& url) {
    bool idle = false;
    // Test and set happen in one atomic step, so of two simultaneous callers only one goes on.
    if (!state_->submitting.compare_exchange_strong(idle, true)) {
        return;  // one registration at a time: this one is dropped, not queued
    }
    platform::TransferRequest request;
    request.url = url;
    request.timeout = kRegistrationTimeout;
    request.headers = {"Connection: close"};  // a registration is a one-off exchange: no connection is kept
    // The address carries the token and the position: the log only says that it goes out.
    platform::logLine("registering the device for push notifications");
    transfers_.start(std::move(request),
                     {.finished = [state = state_](const platform::TransferResult& result) {
                         if (!result.error && isConfirmingReply(result.body)) {
                             state->submitSuccess = true;
                         }
                         // Cleared on failure as well, or every later registration would be
                         // dropped. It comes after the success flag, so whoever sees the band idle
                         // also sees the result.
                         state->submitting = false;
                         if (!result.error) {
                             platform::logFormat("成功提交token : %d", state->submitSuccess.load());
                         }
                     }});
}

}  // namespace vorn
