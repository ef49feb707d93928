#include "apps/vornia-demo-server/MemberAccounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cstdio>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::demo {

std::string sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        std::array<char, 3> pair{};
        std::snprintf(pair.data(), pair.size(), "%02x", digest[i]);
        hex += pair.data();
    }
    return hex;
}

std::optional<platform::Dictionary> MemberAccounts::login(const std::string& userName,
                                                          const std::string& password) const {
    const auto path = platform::appendingPathComponent(fixturesFolder_, kMembersFile);
    const auto text = platform::FileManager::defaultManager().readFile(path);
    if (!text) {
        return std::nullopt;  // a project without member accounts refuses every login
    }
    const auto members = platform::parseJson(*text);
    if (!members.is_object()) {
        platform::logLine("not valid JSON: " + path);
        return std::nullopt;
    }
    const auto& member = platform::dictionaryForKey(members, userName);
    const auto expected = platform::stringForKey(member, "passwordSha256");
    const auto given = sha256Hex(password);
    if (expected.size() != given.size() || given.empty() ||
        CRYPTO_memcmp(expected.data(), given.data(), given.size()) != 0) {
        return std::nullopt;
    }
    return platform::dictionaryForKey(member, "reply");
}

}  // namespace vorn::demo
