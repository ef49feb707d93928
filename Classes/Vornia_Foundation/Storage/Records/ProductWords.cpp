/*
 * Turns a product record's numeric codes into words by their position in two fixed tables. A code
 * outside its table gives the empty text, and only the unit then falls back to a text of the
 * record itself.
 */
#include "Classes/Vornia_Foundation/Storage/Records/ProductWords.h"

#include <array>
#include <string_view>

namespace vorn {
namespace {

constexpr std::array<std::string_view, 9> kUnitWords = {"份", "杯", "件", "套",  "个",
                                                        "辆", "本", "台", "平方"};
constexpr std::array<std::string_view, 4> kCurrencyWords = {"元", "港币", "美元", "万元"};

// Codes count from 1.
template <std::size_t N>
std::string wordOfCode(const std::array<std::string_view, N>& words, std::int64_t code) {
    // The range is checked on the signed code before the cast, so 0 or -1 never turns into a huge
    // index. With the 4 currency words, code 4 reads index 3 and code 5 gives the empty text.
    if (code < 1 || code > static_cast<std::int64_t>(N)) {
        return {};
    }
    return std::string(words[static_cast<std::size_t>(code - 1)]);
}

}  // namespace

std::string unitWordOfCode(std::int64_t code) {
    return wordOfCode(kUnitWords, code);
}

std::string currencyWordOfCode(std::int64_t code) {
    return wordOfCode(kCurrencyWords, code);
}

std::string unitWord(const platform::Dictionary& product) {
    std::string word = unitWordOfCode(platform::integerForKey(product, "unit"));
    return word.empty() ? platform::stringForKey(product, "unit_text") : word;
}

std::string currencyWord(const platform::Dictionary& product) {
    return currencyWordOfCode(platform::integerForKey(product, "currency"));
}

}  // namespace vorn
