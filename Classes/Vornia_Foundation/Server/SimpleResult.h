// The result the older request engine hands its callers.
#pragma once

#include <any>
#include <cstdint>
#include <string>

namespace vorn {

struct SimpleResult {
    std::int64_t status = 0;  // 1 success, 0 failure
    std::string message;
    std::any jsonObj;  // the parsed reply (a platform::Dictionary) or a picture's bytes (a std::string)
    std::any obj1;
    std::any obj2;
    std::any obj3;
};

}  // namespace vorn
