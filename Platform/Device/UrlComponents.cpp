/*
 * Splits an address into its pieces with curl's URL parser, then reads name and value pairs out of
 * the query on request. The curl handle lives only for the length of parse, and the pieces are
 * copied out of it as plain strings.
 */
#include "Platform/Device/UrlComponents.h"

#include <curl/curl.h>

#include <memory>

#include "Platform/Foundation/Strings.h"

namespace vorn::platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using ParsedUrl = std::unique_ptr<CURLU, UrlDeleter>;

// One piece of a parsed address, empty when the address has none.
std::string pieceOf(const ParsedUrl& url, CURLUPart piece) {
    char* text = nullptr;
    if (curl_url_get(url.get(), piece, &text, 0) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string copy(text);
    // curl allocated the text, so it must be given back with curl_free once copied.
    curl_free(text);
    return copy;
}

}  // namespace

std::optional<UrlComponents> UrlComponents::parse(std::string_view url) {
    const ParsedUrl parsed(curl_url());
    // curl reads up to the first NUL, so the length check below refuses text holding one instead
    // of parsing only its beginning.
    const std::string text(url);
    // Any scheme: the application is opened with its own ones, which curl does not speak.
    if (!parsed || text.size() != std::char_traits<char>::length(text.c_str()) ||
        curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    UrlComponents parts;
    parts.scheme = pieceOf(parsed, CURLUPART_SCHEME);
    parts.userInfo = pieceOf(parsed, CURLUPART_USER);
    // An empty password adds no colon.
    if (const std::string password = pieceOf(parsed, CURLUPART_PASSWORD); !password.empty()) {
        parts.userInfo += ":" + password;
    }
    parts.host = pieceOf(parsed, CURLUPART_HOST);
    parts.port = pieceOf(parsed, CURLUPART_PORT);
    parts.path = pieceOf(parsed, CURLUPART_PATH);
    parts.query = pieceOf(parsed, CURLUPART_QUERY);
    return parts;
}

UrlComponents::QueryValues UrlComponents::queryValues() const {
    QueryValues values;
    for (const std::string& pair : split(query, "&")) {
        // Splits at the first "=" and decodes afterwards, so an escaped "&" or "=" stays part of
        // its value: "a=1&b&c=x=y" gives a as "1" and c as "x=y", while b, having no "=", is left
        // out.
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            values[unescapePercent(pair.substr(0, equals))] = unescapePercent(pair.substr(equals + 1));
        }
    }
    return values;
}

}  // namespace vorn::platform
