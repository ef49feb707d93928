#include "Library/RShareKit/ShareKitHost.h"

#include <utility>

namespace vorn::sharekit {
namespace {

std::function<int()>& pushCountSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

void ShareKitHost::setPushCountSource(std::function<int()> source) {
    pushCountSource() = std::move(source);
}

int ShareKitHost::pushCount() {
    const std::function<int()>& source = pushCountSource();
    return source ? source() : 0;
}

}  // namespace vorn::sharekit
