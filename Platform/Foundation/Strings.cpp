/*
 * Works on UTF-8 text for the rest of the platform: trimming, splitting, number parsing, percent
 * escaping, path pieces, printf-like formatting and regular expressions. The formatter reads a
 * pattern once from left to right, checks each directive against its argument and only then prints
 * it, mostly through snprintf; one refused directive leaves the whole pattern unformatted.
 * Escaping goes through curl or through a table built at compile time. Regular expressions go
 * through ICU, which works on UTF-16, so texts are converted on the way in and results on the way
 * out.
 */
#include "Platform/Foundation/Strings.h"

#include <curl/curl.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Value.h"

namespace vorn::platform {
namespace {

// Six ASCII characters and nothing else, whatever the locale: a no-break space in UTF-8 (bytes C2
// A0) is not blank.
bool isBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The unreserved set of RFC 3986. Bytes from 0x80 up are outside it, so a UTF-8 letter such as "é"
// is escaped byte by byte, as "%C3%A9".
constexpr bool isUnreserved(unsigned char c) {
    const bool isAsciiAlphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return isAsciiAlphanumeric || c == '-' || c == '.' || c == '_' || c == '~';
}

constexpr bool isUrlStructural(unsigned char c) {
    // "%" is kept so that escapes already in a URL are not escaped again: "%20" does not become
    // "%2520". A lone "%" stays as it is too.
    constexpr std::string_view kept = ":/?#[]@!$&'()*+,;=%";
    return isUnreserved(c) || kept.find(static_cast<char>(c)) != std::string_view::npos;
}

// Which bytes `keep` keeps, looked up rather than tested byte by byte.
template <bool (*keep)(unsigned char)>
constexpr std::array<bool, 256> keptBytes() {
    std::array<bool, 256> kept{};
    for (std::size_t byte = 0; byte < kept.size(); ++byte) {
        kept[byte] = keep(static_cast<unsigned char>(byte));
    }
    return kept;
}

// Appends `text` with every byte `keep` refuses written as "%XX"; runs of kept bytes go in at once.
template <bool (*keep)(unsigned char)>
void appendPercentEscaped(std::string& escaped, std::string_view text) {
    static constexpr std::array<bool, 256> kept = keptBytes<keep>();
    static constexpr char hex[] = "0123456789ABCDEF";
    // The first byte not yet copied. For "a b", the space at index 1 appends "a" and then "%20"
    // (0x20 gives the hex digits 2 and 0), runStart becomes 2, and the append after the loop adds
    // "b".
    std::size_t runStart = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (kept[byte]) {
            continue;
        }
        escaped.append(text.substr(runStart, index - runStart));
        const char triple[] = {'%', hex[byte >> 4], hex[byte & 0x0F]};
        escaped.append(triple, sizeof triple);
        runStart = index + 1;
    }
    escaped.append(text.substr(runStart));
}

template <bool (*keep)(unsigned char)>
std::string percentEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    appendPercentEscaped<keep>(escaped, text);
    return escaped;
}

// curl takes lengths as int; longer texts do not come to a phone's escaping.
int curlLength(std::string_view text) {
    return static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
}

// The text curl allocated, copied and freed; `length` when it may hold NUL bytes.
std::string copyOfCurlText(char* text, const int* length) {
    if (text == nullptr) {
        return {};
    }
    std::string copy = length ? std::string(text, static_cast<std::size_t>(*length)) : std::string(text);
    curl_free(text);
    return copy;
}

// "a/b/" names the folder "b", as "a/b" does.
std::filesystem::path withoutTrailingSlash(std::string_view text) {
    std::filesystem::path path(text);
    // A path ending in "/" has no filename part. The second test spares the root: "/" has no
    // relative path either and stays "/".
    return !path.has_filename() && path.has_relative_path() ? path.parent_path() : path;
}

std::unique_ptr<icu::RegexPattern> compilePattern(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
        0, parseError, status));
    if (U_FAILURE(status)) {
        logLine("regular expression does not compile: " + std::string(pattern));
        return nullptr;
    }
    return compiled;
}

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// One "%..." conversion of a format, already split from the literal text.
struct Conversion {
    std::string flags;  // flags, width and precision, without length modifiers
    char kind = 0;
};

// The directives printed; any other (a width or precision taken from an argument, "%n", an argument by
// its position as "%2$s") is refused with its format, as is a "%" that ends it.
constexpr std::string_view kPrintedKinds = "@diuxXocfFeEgGs";
// Only worded into the refusal message. A new directive needs a place here, in kPrintedKinds and
// in the switch of formatConversion.
constexpr std::string_view kPrintedKindsNamed = "%@ %d %i %u %x %X %o %c %f %F %e %E %g %G %s %%";

// The character "%c" (or "%lc") prints: its argument as a Unicode character in UTF-8; none for a missing
// argument or a number that is no character, which never become a NUL or a byte that is no UTF-8.
std::optional<std::string> characterText(const FormatArg* arg) {
    const std::int64_t code = arg ? arg->integer() : 0;
    // Tested on the 64-bit number, before the narrowing cast below could turn a large one into
    // some valid character.
    if (code <= 0 || code > 0x10FFFF || U_IS_SURROGATE(code)) {
        return std::nullopt;
    }
    std::array<char, U8_MAX_LENGTH> bytes{};
    std::size_t length = 0;
    // This ICU macro checks nothing itself and relies on the test above. U+20AC becomes the bytes
    // E2 82 AC, with length 3.
    U8_APPEND_UNSAFE(bytes.data(), length, static_cast<UChar32>(code));
    return std::string(bytes.data(), length);
}

// Wider than any line a screen shows. A wider field or a longer precision only comes from a damaged text
// (a language file's "%.999999999f" keeps the printer busy for minutes and takes gigabytes).
constexpr std::size_t kMaxFieldWidth = 1000;

// The number written at `at` in `text`, moved past; false when it has more digits than any width within
// kMaxFieldWidth has, or is larger.
bool readFieldNumber(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    // Stays 0 when there are no digits, since from_chars then leaves it alone; a missing width or
    // precision thus passes.
    std::size_t value = 0;
    const auto digits = text.substr(start, at - start);
    // The largest width, 1000, has four digits. Longer runs are refused unread, even "00005", so
    // the conversion below cannot overflow.
    if (digits.size() > 4) {
        return false;
    }
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value <= kMaxFieldWidth;
}

// Whether a directive's flags, width and precision ("-08.3") read as such, within kMaxFieldWidth.
bool isPrintableDirective(std::string_view flags) {
    // "-08.3" skips "-0" as flags, reads 8, steps over the dot and reads 3. When there is nothing
    // but flags, the search finds no position and the size is used instead.
    std::size_t at = std::min(flags.find_first_not_of("-+ #0"), flags.size());
    if (!readFieldNumber(flags, at)) {
        return false;
    }
    if (at < flags.size() && flags[at] == '.') {
        ++at;
        if (!readFieldNumber(flags, at)) {
            return false;
        }
    }
    // Anything left over, such as a second dot or a flag after the width ("5-"), refuses the
    // directive.
    return at == flags.size();
}

// `directive` printed with `value`, however long the result.
template <typename Value>
std::string printed(const std::string& directive, Value value) {
    // Most fit the buffer and print once; a longer one is printed again at its length.
    std::array<char, 512> buffer{};
    // The directive is built at run time, so the compiler cannot check it against Value: callers
    // must pair the "ll" kinds with long long, the "f", "e" and "g" kinds with double, and "s"
    // with a C string.
    const int needed = std::snprintf(buffer.data(), buffer.size(), directive.c_str(), value);
    if (needed <= 0) {
        return {};
    }
    // needed leaves out the final NUL, so 511 characters still fit and 512 are printed a second
    // time.
    if (static_cast<std::size_t>(needed) < buffer.size()) {
        return std::string(buffer.data(), static_cast<std::size_t>(needed));
    }
    std::string out(static_cast<std::size_t>(needed), '\0');
    std::snprintf(out.data(), out.size() + 1, directive.c_str(), value);
    return out;
}

// Expects a directive that whyNotPrintable has let through. For "%@" the flags and width are
// accepted but not applied.
std::string formatConversion(const Conversion& conversion, const FormatArg* arg) {
    if (conversion.kind == '@') {
        return arg ? arg->objectText() : "(null)";
    }
    const std::string directive = "%" + conversion.flags;
    switch (conversion.kind) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            // "%u", "%x", "%X" and "%o" read the 64 bits as unsigned, so -1 under "%x" prints
            // sixteen times "f".
            return printed(directive + "ll" + conversion.kind,
                           static_cast<long long>(arg ? arg->integer() : 0));
        case 'c':
            // The optional is read unchecked because whyNotPrintable has already refused an
            // argument without a character. Printing it as "%s" lets one character take several
            // bytes, and the width then counts bytes.
            return printed(directive + 's', characterText(arg)->c_str());
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            return printed(directive + conversion.kind, arg ? arg->number() : 0.0);
        case 's': {
            const std::string text = arg ? arg->objectText() : "(null)";
            return printed(directive + 's', text.c_str());
        }
        default:
            return "%" + conversion.flags + conversion.kind;
    }
}

// Why a directive cannot be printed, or nothing when it can.
std::optional<std::string> whyNotPrintable(const Conversion& conversion, const FormatArg* arg) {
    if (!isPrintableDirective(conversion.flags)) {
        return format("a field of more than %d characters, or no field at all", kMaxFieldWidth);
    }
    if (kPrintedKinds.find(conversion.kind) == std::string_view::npos) {
        return "\"%" + conversion.flags + conversion.kind + "\" is no directive it prints (" +
               std::string(kPrintedKindsNamed) + ")";
    }
    if (conversion.kind == 'c' && !characterText(arg)) {
        return std::string("%c of no character (no argument, 0, a surrogate or past U+10FFFF)");
    }
    return std::nullopt;
}

}  // namespace

// The result points into the given text and must not outlive its storage. A text of blanks only
// gives an empty view.
std::string_view trimmedView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlankChar(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlankChar(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string trim(std::string_view text) {
    return std::string(trimmedView(text));
}

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isBlankChar);
}

bool isBlankValue(const Dictionary& value) {
    if (value.is_discarded() || value.is_null()) {
        return true;
    }
    // Numbers, booleans, arrays and objects are not blank, even when empty or zero.
    return value.is_string() && isBlank(value.get_ref<const std::string&>());
}

bool equalsIgnoringCase(std::string_view left, std::string_view right) {
    // The sizes come first because std::equal reads as many characters from right as left has.
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string toLower(std::string_view text) {
    // The "C" locale's mapping (the process never sets another), without a library call per letter.
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

std::string toUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::optional<double> parseFiniteNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: "+1", " 1" and "1.5x" give none. from_chars does read
    // "inf" and "nan", which the last test refuses.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty text is found at every position without moving on, so the loop below would not end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t position = 0;
    while (true) {
        const std::size_t found = text.find(from, position);
        if (found == std::string_view::npos) {
            break;
        }
        result.append(text.substr(position, found - position));
        result.append(to);
        // Continues after the match and does not search the replacement: "aaa" with "aa" replaced
        // by "b" gives "ba".
        position = found + from.size();
    }
    result.append(text.substr(position));
    return result;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t position = 0;
    while (true) {
        const std::size_t found = text.find(separator, position);
        if (found == std::string_view::npos) {
            // There is one part more than there are separators, and empty parts are kept: ",a,"
            // gives three parts with "a" in the middle, and an empty text gives one empty part.
            parts.emplace_back(text.substr(position));
            return parts;
        }
        parts.emplace_back(text.substr(position, found - position));
        position = found + separator.size();
    }
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result.append(separator);
        }
        result.append(parts[i]);
    }
    return result;
}

FormatArg::FormatArg(const Dictionary& value) {
    switch (value.type()) {
        case Dictionary::value_t::discarded:
            break;
        case Dictionary::value_t::null:
            // A JSON null prints as "<null>", unlike a missing argument, which prints as "(null)".
            value_ = std::optional<std::string>("<null>");
            break;
        case Dictionary::value_t::string:
            value_ = std::optional<std::string>(value.get<std::string>());
            break;
        case Dictionary::value_t::number_float:
            value_ = value.get<double>();
            break;
        case Dictionary::value_t::number_integer:
        case Dictionary::value_t::number_unsigned:
        case Dictionary::value_t::boolean:
            value_ = integerValue(value);
            break;
        default:
            value_ = std::optional<std::string>(value.dump());
            break;
    }
}

std::string FormatArg::objectText() const {
    if (const auto* text = std::get_if<std::optional<std::string>>(&value_)) {
        return text->value_or("(null)");
    }
    if (const auto* integerValue = std::get_if<std::int64_t>(&value_)) {
        return std::to_string(*integerValue);
    }
    if (const auto* doubleValue = std::get_if<double>(&value_)) {
        return formatNumber(*doubleValue);
    }
    return "(null)";
}

// A directive and its argument need not agree: "%d" converts a double or a text, where C's printf
// would misread the argument. Absent text gives 0.
std::int64_t FormatArg::integer() const {
    if (const auto* integerValue = std::get_if<std::int64_t>(&value_)) {
        return *integerValue;
    }
    if (const auto* doubleValue = std::get_if<double>(&value_)) {
        return integerOfNumber(*doubleValue);
    }
    if (const auto* text = std::get_if<std::optional<std::string>>(&value_); text && *text) {
        return integerValueOfText(**text);
    }
    return 0;
}

double FormatArg::number() const {
    if (const auto* doubleValue = std::get_if<double>(&value_)) {
        return *doubleValue;
    }
    if (const auto* integerValue = std::get_if<std::int64_t>(&value_)) {
        return static_cast<double>(*integerValue);
    }
    if (const auto* text = std::get_if<std::optional<std::string>>(&value_); text && *text) {
        return doubleValueOfText(**text);
    }
    return 0;
}

// Arguments are taken in order, one per directive, with "%%" taking none. Missing ones print as
// "(null)" or 0, except under "%c", which is refused; spare ones are ignored.
std::string formatWithArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string result;
    std::size_t nextArg = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            result += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            result += '%';
            ++i;
            continue;
        }
        // "%-5.2lf" puts "-5.2" into flags, skips the "l" and leaves j at "f", the kind.
        Conversion conversion;
        std::size_t j = i + 1;
        while (j < pattern.size() &&
               std::string_view("-+ #0123456789.").find(pattern[j]) != std::string_view::npos) {
            conversion.flags += pattern[j++];
        }
        while (j < pattern.size() && std::string_view("hlqLzjt").find(pattern[j]) != std::string_view::npos) {
            ++j;  // length modifiers: every integer is formatted as 64 bits
        }
        const FormatArg* arg = nextArg < args.size() ? &args[nextArg] : nullptr;
        ++nextArg;
        // The end is tested before pattern[j] is read. A "*" or "$" belongs to neither set above,
        // so it arrives here as the kind and is refused.
        const auto refusal = j >= pattern.size() ? std::optional<std::string>("a \"%\" ends it")
                                                 : whyNotPrintable({conversion.flags, pattern[j]}, arg);
        if (refusal) {
            logFormat("refused the format \"%@\": %@", pattern, *refusal);
            // What was built so far is dropped: the caller gets the raw pattern back and not a
            // half-formatted text.
            return std::string(pattern);
        }
        conversion.kind = pattern[j];
        result += formatConversion(conversion, arg);
        // The loop's own increment then steps past the kind.
        i = j;
    }
    return result;
}

std::string escapeQueryValue(std::string_view value) {
    if (value.empty()) {
        return {};  // curl would take a length of 0 for a text ending with NUL
    }
    return copyOfCurlText(curl_easy_escape(nullptr, value.data(), curlLength(value)), nullptr);
}

void appendEscapedQueryValue(std::string& text, std::string_view value) {
    // The request path's copy of curl's rule, without curl's allocation per value (see the test that
    // holds the two to the same bytes).
    appendPercentEscaped<isUnreserved>(text, value);
}

// Escapes spaces and non-ASCII bytes but leaves delimiters: "a b?x=1" becomes "a%20b?x=1". A "&"
// inside a value is left as well, so a value has to be escaped on its own before it joins the URL.
std::string escapeUrlString(std::string_view url) {
    return percentEscape<isUrlStructural>(url);
}

std::string unescapePercent(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    int length = 0;
    // The length comes back separately because "%00" decodes to a NUL, where a C string would end.
    // A "+" stays a plus sign.
    char* unescaped = curl_easy_unescape(nullptr, text.data(), curlLength(text), &length);
    return copyOfCurlText(unescaped, &length);
}

std::string lastPathComponent(std::string_view path) {
    const std::filesystem::path named = withoutTrailingSlash(path);
    return named.has_filename() ? named.filename().string() : named.string();
}

// "a.tar.gz" gives "gz". A name whose only dot leads it, such as ".profile", or ends it gives an
// empty text.
std::string pathExtension(std::string_view path) {
    const std::string extension = withoutTrailingSlash(path).extension().string();
    return extension.empty() ? extension : extension.substr(1);  // without its dot
}

std::string deletingPathExtension(std::string_view path) {
    // Without an extension the path comes back as given, trailing slash included, while "a/b.c/"
    // becomes "a/b".
    if (pathExtension(path).empty()) {
        return std::string(path);
    }
    return withoutTrailingSlash(path).replace_extension().string();
}

std::string deletingLastPathComponent(std::string_view path) {
    // "a/b/" gives "a", "a" gives an empty text and "/" stays "/".
    return withoutTrailingSlash(path).parent_path().string();
}

std::string appendingPathComponent(std::string_view path, std::string_view component) {
    // A component starting with "/" is still appended, not taken as a path of its own.
    return (std::filesystem::path(path) / std::filesystem::path(component).relative_path()).string();
}

namespace {

// A compiled pattern applied to one text. The matcher refers to `input_`, so a search never moves.
class RegexSearch {
  public:
    RegexSearch(std::string_view text, std::string_view patternText)
        : input_(toUnicode(text)), pattern_(compilePattern(patternText)) {
        UErrorCode status = U_ZERO_ERROR;
        if (pattern_) {
            matcher_.reset(pattern_->matcher(input_, status));
        }
        if (U_FAILURE(status)) {
            matcher_.reset();
        }
    }
    RegexSearch(const RegexSearch&) = delete;
    RegexSearch& operator=(const RegexSearch&) = delete;

    // None when the pattern does not compile.
    icu::RegexMatcher* matcher() const { return matcher_.get(); }

  private:
    // Declared before the matcher and so destroyed after it: the ICU matcher keeps referring to
    // this text and to the pattern.
    icu::UnicodeString input_;
    std::unique_ptr<icu::RegexPattern> pattern_;
    std::unique_ptr<icu::RegexMatcher> matcher_;
};

}  // namespace

bool regexMatches(std::string_view text, std::string_view pattern) {
    const RegexSearch search(text, pattern);
    UErrorCode status = U_ZERO_ERROR;
    // The pattern must cover the whole text: "b" does not match "abc" here, while regexFind finds
    // it.
    return search.matcher() && search.matcher()->matches(status) && U_SUCCESS(status);
}

bool regexFind(std::string_view text, std::string_view pattern) {
    const RegexSearch search(text, pattern);
    return search.matcher() && search.matcher()->find();
}

std::string regexReplace(std::string_view text, std::string_view pattern, std::string_view replacement) {
    const RegexSearch search(text, pattern);
    if (!search.matcher()) {
        return std::string(text);
    }
    UErrorCode status = U_ZERO_ERROR;
    // In the replacement ICU reads "$1" as a group and a backslash as an escape. A group number
    // the pattern lacks makes the call fail, and the text comes back unchanged.
    const icu::UnicodeString replaced = search.matcher()->replaceAll(toUnicode(replacement), status);
    return U_SUCCESS(status) ? toUtf8(replaced) : std::string(text);
}

std::vector<std::string> regexMatchesAll(std::string_view text, std::string_view pattern) {
    std::vector<std::string> found;
    const RegexSearch search(text, pattern);
    UErrorCode status = U_ZERO_ERROR;
    // Matches come from left to right without overlap: "a1b22" with "[0-9]+" gives "1" and "22".
    while (search.matcher() && U_SUCCESS(status) && search.matcher()->find()) {
        found.push_back(toUtf8(search.matcher()->group(status)));
    }
    return found;
}

std::string htmlToPlain(std::string_view html) {
    // Each pass works on the result of the one before, so their order counts, and each compiles
    // its pattern anew.
    std::string plain = regexReplace(html, "<\\s*br\\s*/?\\s*>", "");
    // Matches named entities only, such as "&nbsp;". "&#39;" has no letter after the "&" and is
    // left alone.
    plain = regexReplace(plain, "\\&[a-zA-Z]{1,10};", "");
    plain = regexReplace(plain, "<[^>]+>", "");
    // Line breaks and tabs are control characters too, so this pass matches them as well.
    return regexReplace(plain, "\\p{Cntrl}", "");
}

}  // namespace vorn::platform
