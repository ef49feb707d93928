// Records of a home reply, numbered from 1, as the home page tests feed them.
#pragma once

#include <functional>
#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::testing::home_records {

inline platform::Dictionary records(int count, const std::function<platform::Dictionary(int)>& make) {
    platform::Dictionary list = platform::Dictionary::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back(make(i));
    }
    return list;
}

// Categories "类i" with the code "Ci".
inline platform::Dictionary categories(int count) {
    return records(count, [](int i) {
        return platform::Dictionary{{"itemName", "类" + std::to_string(i)},
                                    {"code", "C" + std::to_string(i)},
                                    {"categoryPicture", "http://pics/c.png"}};
    });
}

// Products "茶i" with the id "i", at 25 yuan a piece.
inline platform::Dictionary products(int count) {
    return records(count, [](int i) {
        return platform::Dictionary{{"id", std::to_string(i)}, {"productName", "茶" + std::to_string(i)},
                                    {"price", "25"},           {"unit", "3"},
                                    {"currency", "1"},         {"thumbnail", "http://pics/t.png"}};
    });
}

// Branches "店i" with the id "i".
inline platform::Dictionary branches(int count) {
    return records(count, [](int i) {
        return platform::Dictionary{{"id", std::to_string(i)},
                                    {"branchName", "店" + std::to_string(i)},
                                    {"advertisingImage", "http://pics/b.png"}};
    });
}

}  // namespace vorn::testing::home_records
