/*
 * Turns a picture's address into a name that a single flat folder can hold. The readable name
 * derived from the address is used when it passes the checks, and a hash of the whole address
 * otherwise. The format is judged from the same derived name, so the extension put after a hash
 * agrees with it.
 */
#include "Classes/Vornia_Foundation/Storage/PictureFileNames.h"

#include <openssl/evp.h>

#include <climits>
#include <cstdio>

#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr std::size_t kShortAddressLength = 7;

// "pics/b.png" becomes "pics~###~b.png", while the seven characters of "a/b.png" keep their slash
// and so end up hashed.
std::string derivedName(std::string_view address) {
    if (address.size() <= kShortAddressLength) {
        return std::string(address);
    }
    std::string_view rest = address;
    if (platform::equalsIgnoringCase(address.substr(0, 7), "http://")) {
        rest.remove_prefix(7);
    }
    return platform::replaceAll(rest, "/", "~###~");
}

bool staysInsideTheFolder(std::string_view name) {
    return !name.empty() && name != "." && name.size() <= NAME_MAX &&
           name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

}  // namespace

PictureFormat pictureFormat(std::string_view address) {
    if (address.size() <= kShortAddressLength) {
        return PictureFormat::Png;
    }
    // The letters count anywhere in the name, not just at its end: "png/b.jpg" is PNG.
    return platform::contains(platform::toLower(derivedName(address)), "png") ? PictureFormat::Png
                                                                              : PictureFormat::Jpeg;
}

std::string pictureFileName(std::string_view address) {
    std::string name = derivedName(address);
    if (staysInsideTheFolder(name)) {
        return name;
    }
    return sha256Hex(address) + (pictureFormat(address) == PictureFormat::Png ? ".png" : ".jpg");
}

}  // namespace vorn
