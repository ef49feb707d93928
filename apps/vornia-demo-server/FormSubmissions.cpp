#include "apps/vornia-demo-server/FormSubmissions.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/RequestLog.h"

namespace vorn::demo {
namespace {

constexpr std::string_view kSaveFormAction = "tabs_saveFlexiForm.action";

// The parts of one list, each decoded once more (the query decoding was the first).
std::vector<std::string> decodedParts(const std::string& list) {
    std::vector<std::string> parts = platform::split(list, ",");
    for (std::string& part : parts) {
        part = platform::unescapePercent(part);
    }
    return parts;
}

// The form as the log shows it: its answers are a person's own data and stay out (the field titles show
// what was asked). The sender's token stays: the demo's chat agent answers the form to that account.
platform::Dictionary loggedForm(platform::Dictionary form) {
    for (platform::Dictionary& field : form["fields"]) {
        field[1] = std::string(kHiddenValue);
    }
    return form;
}

}  // namespace

std::optional<platform::Dictionary> FormSubmissions::answer(const ActionRequest& request) {
    if (request.action != kSaveFormAction) {
        return std::nullopt;
    }
    const std::vector<std::string> keys = decodedParts(request.value("fieldKey"));
    const std::vector<std::string> values = decodedParts(request.value("fieldValue"));
    // A form whose lists do not pair up was damaged on the way: refused, not half kept.
    if (keys.size() != values.size() || platform::isBlank(request.value("customizeTabId"))) {
        return platform::Dictionary{{"isSuccess", false}};
    }
    platform::Dictionary fields = platform::Dictionary::array();
    for (std::size_t index = 0; index < keys.size(); ++index) {
        fields.push_back(platform::Dictionary::array({keys[index], values[index]}));
    }
    const std::lock_guard lock(mutex_);
    const auto id = static_cast<std::int64_t>(forms_.size() + 1);
    // The sender's token is the device's chat account: the demo's chat agent answers the form there.
    platform::Dictionary form = {{"id", id},
                                 {"customizeTabId", request.value("customizeTabId")},
                                 {"fields", fields},
                                 {"token", request.value("token")}};
    platform::logLine("form received: " +
                      loggedForm(form).dump(-1, ' ', false, platform::Dictionary::error_handler_t::replace));
    forms_.push_back(std::move(form));
    return platform::Dictionary{{"isSuccess", true}, {"id", id}};
}

std::vector<platform::Dictionary> FormSubmissions::forms() const {
    const std::lock_guard lock(mutex_);
    return forms_;
}

}  // namespace vorn::demo
