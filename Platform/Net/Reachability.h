// Whether the device's network can be reached, as the HTTP client hears it from the system. This machine
// has no network monitor of the phone's kind: the runtime and the tests switch the status, and each change
// is posted as the system's would be, "NetworkReachable" (by Wi-Fi or mobile data) or
// "NetworkNotReachable", without object, on the thread that made the change. The status is the network's
// own, not only its report: while it is not reachable, every transfer over the device's network (requests,
// picture downloads, uploads) fails at once with `HttpError::networkOff`, and those under way when it goes
// end so too.
#pragma once

namespace vorn::platform {

inline constexpr const char* kNetworkReachableNotification = "NetworkReachable";
inline constexpr const char* kNetworkNotReachableNotification = "NetworkNotReachable";

class Reachability {
  public:
    enum class Status { NotReachable, ReachableViaWiFi, ReachableViaWWAN };

    static Reachability& shared();

    Status status() const { return status_; }
    bool isReachable() const { return status_ != Status::NotReachable; }

    // Posts the change; setting the status the network already has posts nothing.
    void setStatus(Status status);

    // Reachable by Wi-Fi again, without a notification (between tests).
    void reset() { status_ = Status::ReachableViaWiFi; }

  private:
    Status status_ = Status::ReachableViaWiFi;
};

}  // namespace vorn::platform
