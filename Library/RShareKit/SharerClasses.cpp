/*
 * Keeps the table that turns a class name into a new sharer. The table is filled in one place, and
 * createSharer looks names up in it.
 */
#include "Library/RShareKit/SharerClasses.h"

#include "Library/RShareKit/Sharer/Album/RAlbumSharer.h"
#include "Library/RShareKit/Sharer/Copy/RCopySharer.h"
#include "Library/RShareKit/Sharer/Email/REmailSharer.h"
#include "Library/RShareKit/Sharer/Message/RMessageSharer.h"
#include "Library/RShareKit/Sharer/Sina/RSinaSharer.h"
#include "Library/RShareKit/Sharer/Tencent/RTencentSharer.h"
#include "Library/RShareKit/Sharer/WeChat/RWeChatSharer.h"

namespace vorn::sharekit {
namespace {

template <typename Sharer>
void add(SharerRegistry& registry, std::string_view className) {
    // The name is given apart from the type, so the two must be kept in step by hand. The maker
    // runs at each creation, so two creations give two separate sharers.
    registry.registerClass(std::string(className), [] { return std::make_shared<Sharer>(); });
}

SharerRegistry makeRegistry() {
    SharerRegistry registry;
    add<RAlbumSharer>(registry, "RAlbumSharer");
    add<RCopySharer>(registry, "RCopySharer");
    add<REmailSharer>(registry, "REmailSharer");
    add<RMessageSharer>(registry, "RMessageSharer");
    add<RWeChatSharer>(registry, "RWeChatSharer");
    add<RSinaSharer>(registry, "RSinaSharer");
    add<RTencentSharer>(registry, "RTencentSharer");
    return registry;
}

}  // namespace

const SharerRegistry& sharerRegistry() {
    // A local static is built on the first call, once even if several threads call together.
    static const SharerRegistry registry = makeRegistry();
    return registry;
}

std::shared_ptr<RSharer> createSharer(std::string_view className) {
    return sharerRegistry().create(className);
}

}  // namespace vorn::sharekit
