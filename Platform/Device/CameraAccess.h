// Whether the application may use the camera: not yet asked, refused, restricted or allowed. The tests
// and the console set the answer; the device starts allowed.
#pragma once

namespace vorn::platform {

enum class CameraAuthorization { NotDetermined, Restricted, Denied, Authorized };

class CameraAccess {
  public:
    static CameraAccess& shared();

    CameraAuthorization authorizationStatus() const { return status_; }
    void setAuthorizationStatus(CameraAuthorization status) { status_ = status; }
    void reset() { status_ = CameraAuthorization::Authorized; }

  private:
    CameraAuthorization status_ = CameraAuthorization::Authorized;
};

}  // namespace vorn::platform
