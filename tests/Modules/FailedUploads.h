// The upload replies a picture screen takes as a failed upload, with what the screen must say of each: the
// server's refusal of a further picture today (in the words of the fixture's "UPLOAD_FAILURE_MESSAGE"),
// any other refusal, and a server error page, which is no upload answer and reaches the screens as a
// failure without a reply, as a transfer that failed does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

inline constexpr const char* kPictureUploadPath = "/Vornia/imageUpload_uploadImage.action";

struct FailedUpload {
    std::string name;
    Reply reply;
    std::string said;
};

// A screen on display and the picture flow it uploads with.
struct PictureScreen {
    std::shared_ptr<VornBaseViewController> screen;
    screens::PictureUpload* flow = nullptr;
};

inline std::vector<FailedUpload> failedUploads(const std::string& quotaText) {
    Reply quota;
    quota.body = R"({"status":0,"url":"","msg":"image upload too many"})";
    Reply refused;
    refused.body = R"({"status":false,"msg":"unsupported picture"})";
    Reply broken;
    broken.status = 500;
    broken.contentType = "text/html";
    broken.body = "<html><body>Internal Server Error</body></html>";
    return {{"the day's quota", quota, quotaText},
            {"a refusal", refused, "上传图片失败"},
            {"a server error", broken, "上传图片失败"}};
}

}  // namespace vorn::testing
