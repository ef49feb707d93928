// The one holder of the device's push token. It keeps the token as plain lower-case hexadecimal,
// registers it with the application server ("tabs_firstInstall.action", with the project, the device's
// position and the build's version and display name) and hands it to every screen and queue that sends
// "token". The shell drives it: the registration address once at start-up, every token the system
// delivers, every activation and every move to the background.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Device/Location.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Net/TransferClient.h"

namespace vorn {

// Settings.plist: a server host that receives push registrations in place of the project's server.
inline constexpr std::string_view kPushRegistrationServerSetting = "PushRegistrationServer";
inline constexpr std::string_view kPushRegistrationAction = "tabs_firstInstall.action";

struct PushRegistration {
    std::string deviceToken;
    std::optional<std::string> projectId;
    std::optional<platform::Coordinate> position;  // 0, 0 without one
    std::string projectVersion;
    std::string projectName;
};

class VornPushBand {
  public:
    static constexpr platform::Duration kRegistrationTimeout{60.0};

    // One per data folder (a fresh one per test).
    static VornPushBand& sharedBand();

    // "http://<server base>/tabs_firstInstall.action?", the server base being "<host>/Vornia" of the
    // server host without "http://"; the build setting PushRegistrationServer, when set, stands for the
    // host.
    static std::string registrationPrefix(std::string_view serverHost);
    // The query of one registration; every value escaped on its own.
    static std::string registrationQuery(const PushRegistration& registration);
    // Whether a reply, "null(" + JSON + ")", confirms the registration with a "status" of 1.
    static bool isConfirmingReply(std::string_view body);

    VornPushBand();

    void setServer(std::optional<std::string> prefix) { server_ = std::move(prefix); }
    const std::optional<std::string>& server() const { return server_; }

    // The project id the registration carries; the shell hands it over once the project is read.
    void setProjectId(std::optional<std::string> projectId) { projectId_ = std::move(projectId); }
    const std::optional<std::string>& projectId() const { return projectId_; }

    // Where the registration's position comes from: the location service of the map module, which
    // the shell hands over at start-up. None sends no position.
    using LocationProvider = std::function<std::optional<platform::Location>()>;
    void setLocationProvider(LocationProvider provider) { locationProvider_ = std::move(provider); }

    // The token bytes the system delivered, kept as lower-case hexadecimal.
    void initDeviceToken(std::string_view tokenBytes);
    // Stores a text as the token as it is.
    void setDeviceToken(std::optional<std::string> token) { deviceToken_ = std::move(token); }
    // None before the first delivery of the run.
    const std::optional<std::string>& deviceToken() const { return deviceToken_; }

    // Registers the token held; returns at once. Nothing is sent without a token, an address or a project id,
    // and a registration that starts while another is under way is dropped.
    void postDeviceToken();

    // Becoming active registers the token held; staying active does nothing.
    void setApplicationActive(bool active);
    bool applicationActive() const { return applicationActive_; }

    bool isSubmitting() const { return state_->submitting; }
    // Set once a reply confirmed a registration; never cleared.
    bool submitSuccess() const { return state_->submitSuccess; }

  private:
    LocationProvider locationProvider_;
    // Shared with the transfer's callbacks, which may outlive the band.
    struct State {
        std::atomic<bool> submitting{false};
        std::atomic<bool> submitSuccess{false};
    };

    void submit(const std::string& url);

    std::optional<std::string> deviceToken_;
    std::optional<std::string> server_;
    std::optional<std::string> projectId_;
    bool applicationActive_ = false;
    std::shared_ptr<State> state_;
    platform::TransferClient transfers_;
};

}  // namespace vorn
