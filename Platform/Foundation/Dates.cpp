#include "Platform/Foundation/Dates.h"

#include <cstdio>
#include <ctime>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {
namespace {

struct Token {
    std::string_view text;
    int width;
    int std::tm::*field;
    int offset;
};

constexpr Token kTokens[] = {
    {"yyyy", 4, &std::tm::tm_year, 1900}, {"MM", 2, &std::tm::tm_mon, 1}, {"dd", 2, &std::tm::tm_mday, 0},
    {"HH", 2, &std::tm::tm_hour, 0},      {"mm", 2, &std::tm::tm_min, 0}, {"ss", 2, &std::tm::tm_sec, 0},
};

const Token* tokenAt(std::string_view pattern, std::size_t position) {
    for (const Token& token : kTokens) {
        if (pattern.substr(position, token.text.size()) == token.text) {
            return &token;
        }
    }
    return nullptr;
}

}  // namespace

std::string formatDate(std::chrono::system_clock::time_point moment, std::string_view pattern) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::string result;
    for (std::size_t i = 0; i < pattern.size();) {
        if (const Token* token = tokenAt(pattern, i)) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%0*d", token->width, local.*(token->field) + token->offset);
            result += buffer;
            i += token->text.size();
        } else {
            result += pattern[i++];
        }
    }
    return result;
}

std::optional<std::chrono::system_clock::time_point> parseDate(std::string_view text,
                                                               std::string_view pattern) {
    std::tm local{};
    local.tm_mday = 1;
    local.tm_isdst = -1;
    std::size_t at = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        if (const Token* token = tokenAt(pattern, i)) {
            if (at + static_cast<std::size_t>(token->width) > text.size()) {
                return std::nullopt;
            }
            int value = 0;
            for (int digit = 0; digit < token->width; ++digit) {
                const char c = text[at + static_cast<std::size_t>(digit)];
                if (c < '0' || c > '9') {
                    return std::nullopt;
                }
                value = value * 10 + (c - '0');
            }
            local.*(token->field) = value - token->offset;
            at += static_cast<std::size_t>(token->width);
            i += token->text.size();
        } else {
            if (at >= text.size() || text[at] != pattern[i]) {
                return std::nullopt;
            }
            ++at;
            ++i;
        }
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

std::string currentDateText(std::string_view pattern) {
    return formatDate(RunLoop::main().clock().wallNow(), pattern);
}

}  // namespace vorn::platform
