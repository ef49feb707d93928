/*
 * Looks up a key in a parsed JSON object and hands back the value only if its type fits.
 * descriptionTextList gets its list through descriptionList, so a wrong type is logged there and
 * it just returns no texts. The object and list readers return pointers to the value they found,
 * not copies, so these hold only while the source object lives unchanged.
 */
#include "Classes/Vornia_Foundation/Config/DescriptionFields.h"

#include "Platform/Foundation/Log.h"

namespace vorn {
namespace {

void logWrongType(std::string_view key, std::string_view expected) {
    platform::logFormat("project description: \"%@\" is not %@, ignored", key, expected);
}

}  // namespace

Text descriptionText(const platform::Dictionary& object, std::string_view key) {
    const platform::Dictionary& value = platform::valueForKey(object, key);
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean()) {
        return platform::stringValue(value);
    }
    // A null or missing value falls through without a log line; only a list or an object is
    // reported.
    if (value.is_array() || value.is_object()) {
        logWrongType(key, "a text");
    }
    return std::nullopt;
}

std::vector<std::string> descriptionTextList(const platform::Dictionary& object, std::string_view key) {
    std::vector<std::string> texts;
    if (const platform::Dictionary* list = descriptionList(object, key)) {
        for (const platform::Dictionary& element : *list) {
            texts.push_back(platform::stringValue(element));
        }
    }
    return texts;
}

const platform::Dictionary* descriptionObject(const platform::Dictionary& object, std::string_view key) {
    const platform::Dictionary& value = platform::valueForKey(object, key);
    if (value.is_object()) {
        return &value;
    }
    if (!value.is_discarded() && !value.is_null()) {
        logWrongType(key, "an object");
    }
    return nullptr;
}

const platform::Dictionary* descriptionList(const platform::Dictionary& object, std::string_view key) {
    const platform::Dictionary& value = platform::valueForKey(object, key);
    if (value.is_array()) {
        return &value;
    }
    if (!value.is_discarded() && !value.is_null()) {
        logWrongType(key, "a list");
    }
    return nullptr;
}

}  // namespace vorn
