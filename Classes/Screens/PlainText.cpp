/*
 * Strips markup from server text by a fixed series of regex removals, or decodes a fixed set of
 * entities by plain replacements. Each pass works on the result of the one before, so the order of
 * the lists is part of the behaviour.
 */
#include "Classes/Screens/PlainText.h"

#include <array>
#include <utility>

#include "Platform/Foundation/Strings.h"

namespace vorn::screens {
namespace {

template <std::size_t N>
std::string removeAll(std::string text, const std::array<std::string_view, N>& patterns) {
    for (const std::string_view pattern : patterns) {
        text = platform::regexReplace(text, pattern, "");
    }
    return text;
}

}  // namespace

std::string plainShareText(std::string_view text) {
    // Returned before any pattern runs, so a text of line breaks alone keeps them although
    // "\p{Cntrl}" would remove them.
    if (platform::isBlank(text)) {
        return std::string(text);
    }
    // Entities go before tags: "&lt;b&gt;" ends as "b" and never becomes a tag. Line breaks are
    // control characters and leave no space behind.
    static constexpr std::array<std::string_view, 5> kPatterns = {"\\&[a-zA-Z]{1,10};", "<[^>]+>",
                                                                  "\\p{Cntrl}", "<br/>", "<br>"};
    return removeAll(std::string(text), kPatterns);
}

std::string plainCellText(const platform::Dictionary& value) {
    if (platform::isAbsent(value) || value.is_null()) {
        return {};
    }
    const std::string text = platform::stringValue(value);
    // Tested before trimming, so a blank text keeps its spaces.
    if (platform::isBlank(text)) {
        return text;
    }
    static constexpr std::array<std::string_view, 3> kPatterns = {"\\p{Cntrl}", "<(S*?)[^>]*>", "<.*?/>"};
    return removeAll(platform::trim(text), kPatterns);
}

std::string decodeCommonEntities(std::string_view text) {
    // "&amp;" stands after the quotes and before the rest: "&amp;quot;" ends as "&quot;", since
    // the pass for quotes is already over.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kEntities{{
        {"&quot;", "\""},
        {"&apos;", "'"},
        {"&amp;", "&"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&nbsp;", ""},
        {"&middot;", "·"},
        {"&hellip;", "……"},
        {"&ldquo;", "“"},
        {"&rdquo;", "”"},
        {"&rsquo;", "’"},
        {"&lsquo;", "‘"},
    }};
    std::string decoded(text);
    for (const auto& [entity, character] : kEntities) {
        decoded = platform::replaceAll(decoded, entity, character);
    }
    return decoded;
}

}  // namespace vorn::screens
