#include "Platform/Sdk/SocialShare.h"

namespace vorn::platform {

WeChatApi& WeChatApi::shared() {
    static WeChatApi api;
    return api;
}

void WeChatApi::registerApp(std::string appId, std::string description) {
    appId_ = std::move(appId);
    description_ = std::move(description);
}

bool WeChatApi::sendReq(WeChatRequest request) {
    if (!appId_) {
        return false;
    }
    sent_.push_back(std::move(request));
    return true;
}

void WeChatApi::reset() {
    appId_.reset();
    description_.clear();
    sent_.clear();
}

QQApi& QQApi::shared() {
    static QQApi api;
    return api;
}

void QQApi::registerApp(std::string appId) {
    appId_ = std::move(appId);
}

bool QQApi::sendReq(QQRequest request) {
    if (!appId_) {
        return false;
    }
    sent_.push_back(std::move(request));
    return true;
}

void QQApi::reset() {
    appId_.reset();
    sent_.clear();
}

}  // namespace vorn::platform
