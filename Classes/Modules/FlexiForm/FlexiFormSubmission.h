// What a form sends and what the device keeps of it. The titles and the values travel as two lists, one
// part per field in form order, each part percent-encoded so that a "," inside it never splits a list; a
// field without a value sends one blank. An accepted form is kept as a sent-form record whose body pairs
// each title with its value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn::form {

inline constexpr const char* kSaveFormAction = "tabs_saveFlexiForm.action";
inline constexpr const char* kGetFormAction = "tabs_getFlexiForm.action";
// Between the pairs of a sent form's body.
inline constexpr const char* kBodySeparator = " #^*+# ";
inline constexpr const char* kUnansweredTitle = "未回复";

struct SentLists {
    std::string fieldKey;
    std::string fieldValue;
};

// The two lists of the fields' titles and values.
SentLists buildSentLists(const std::vector<std::pair<std::string, std::optional<std::string>>>& fields);
// The body of the sent record, from the two lists as they were sent.
std::string parseSendBody(const std::string& fieldKey, const std::string& fieldValue);
// The record the device keeps of an accepted form; `formId` is the id the server gave it.
platform::Dictionary sentFormRecord(const std::string& body, const std::string& formId,
                                    const std::string& tabId);
// The description key of a tab in the user defaults.
std::string storedDescriptionKey(const std::string& tabId);
// A file name safe to keep in the documents folder for a picture's address: its last path component,
// with anything but letters, digits, "-", "_" and "." replaced; none for an address without a usable name.
std::optional<std::string> localPictureName(const std::string& address);

}  // namespace vorn::form
