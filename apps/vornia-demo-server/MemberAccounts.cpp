/*
 * Answers the member actions from a list held in memory, filled once from a JSON file and extended
 * by registrations. Each request enters through answer(), which takes the mutex and hands over to
 * one private method per action; those methods and the lookups they share take no lock themselves.
 * A member's profile doubles as the login reply, so it carries the reply's status fields, while
 * the password digest stays beside it and is never part of an answer.
 */
#include "apps/vornia-demo-server/MemberAccounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <utility>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr std::string_view kLoginAction = "tabs_memberLogin.action";
constexpr std::string_view kRegistrationAction = "tabs_memberRegistration.action";
constexpr std::string_view kRetrievalAction = "tabs_memRetrievePwd.action";
constexpr std::string_view kPasswordChangeAction = "tabs_changeMemberPwdForWJ.action";
constexpr std::string_view kRecordAction = "tabs_getMember.action";
constexpr std::string_view kUpdateAction = "tabs_updateMember.action";

// What a member may change of the profile.
constexpr std::array<const char*, 3> kUpdatableFields = {"surname", "headPortrait", "background"};

Dictionary refusal(std::string_view reason) {
    return {{"status", 0}, {"reason", reason}};
}

Dictionary success() {
    return {{"status", 1}, {"reason", ""}};
}

// An empty given digest, which is what sha256Hex returns on failure, never matches, not even an
// empty stored one. The sizes must be equal before the comparison, since it reads given.size()
// bytes from both. CRYPTO_memcmp takes the same time wherever the first difference lies.
bool sameDigest(const std::string& expected, const std::string& given) {
    return !given.empty() && expected.size() == given.size() &&
           CRYPTO_memcmp(expected.data(), given.data(), given.size()) == 0;
}

}  // namespace

// Returns 64 lowercase hex digits, or "" when the digest fails. Digests are compared byte by byte,
// so those in the members file must be lowercase too.
std::string sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits and the terminating zero; "%02x" keeps the leading zero, so byte 10 gives
        // "0a" and each byte fills exactly two characters.
        std::array<char, 3> pair{};
        std::snprintf(pair.data(), pair.size(), "%02x", digest[i]);
        hex += pair.data();
    }
    return hex;
}

MemberAccounts::MemberAccounts(const RunRecordsSetup& setup) {
    load(setup.fixturesFolder);
}

void MemberAccounts::load(const std::string& fixturesFolder) {
    const auto path = platform::appendingPathComponent(fixturesFolder, kMembersFile);
    const auto text = platform::FileManager::defaultManager().readFile(path);
    if (!text) {
        return;  // a project without member accounts starts with none
    }
    const auto members = platform::parseJson(*text);
    // A file that does not hold an object is logged and leaves the list empty; the server still
    // starts, and registration still works.
    if (!members.is_object()) {
        platform::logLine("not valid JSON: " + path);
        return;
    }
    for (const auto& [userName, member] : members.items()) {
        members_.push_back({userName, platform::stringForKey(member, "passwordSha256"),
                            platform::dictionaryForKey(member, "reply")});
    }
}

// The lock is held for the whole action, so the Member pointers the lookups return stay valid
// while a handler uses them. An action not named here gives nullopt.
std::optional<Dictionary> MemberAccounts::answer(const ActionRequest& request) {
    const std::lock_guard lock(mutex_);
    if (request.action == kLoginAction) {
        Dictionary reply = login(request);
        // An empty reply means the login was refused: the fixture's refusal comes first, and the
        // built-in one only when the fixture is empty as well.
        if (reply.empty()) {
            reply = request.fixture();
        }
        return reply.empty() ? refusal("账号或密码错误") : reply;
    }
    if (request.action == kRegistrationAction) {
        return registration(request);
    }
    if (request.action == kRetrievalAction) {
        return retrieval(request);
    }
    if (request.action == kPasswordChangeAction) {
        return passwordChange(request);
    }
    if (request.action == kRecordAction) {
        return record(request);
    }
    if (request.action == kUpdateAction) {
        return update(request);
    }
    return std::nullopt;
}

// Takes the mutex itself, and std::mutex is not recursive, so the handlers that run under answer()
// must not call it. The caller gets a copy, which later updates do not change.
std::optional<Dictionary> MemberAccounts::profileOf(const std::string& memberId) const {
    const std::lock_guard lock(mutex_);
    const Member* member = withId(memberId);
    return member ? std::optional(member->profile) : std::nullopt;
}

// The member's login reply when the password is theirs; empty otherwise.
Dictionary MemberAccounts::login(const ActionRequest& request) const {
    const Member* member = withUserName(request.value("userName"));
    // An unknown user name and a wrong password end the same way, so the reply does not tell which
    // it was.
    if (member == nullptr || !sameDigest(member->passwordSha256, sha256Hex(request.value("password")))) {
        return Dictionary::object();
    }
    return member->profile;
}

// The mobile number becomes the new member's user name.
Dictionary MemberAccounts::registration(const ActionRequest& request) {
    const std::string mobile = request.value("mobilePhone");
    const std::string password = request.value("password");
    if (mobile.empty() || password.empty() || request.value("email").empty()) {
        return refusal("注册信息不完整");
    }
    // Both checks are needed: a member from the fixtures may have a user name that differs from
    // the mobile number in the profile.
    if (withUserName(mobile) != nullptr || anyWith("mobilePhone", mobile)) {
        return refusal("该手机号已注册");
    }
    // The number is taken only after the checks, so a refused registration uses none: the first
    // member gets "6001", the next "6002".
    const std::string id = std::to_string(nextId_++);
    // The profile starts with status 1 and an empty reason because login() later returns it
    // unchanged as its successful reply.
    members_.push_back({mobile,
                        sha256Hex(password),
                        {{"status", 1},
                         {"reason", ""},
                         {"id", id},
                         {"userName", mobile},
                         {"mobilePhone", mobile},
                         {"surname", request.value("surname")},
                         {"email", request.value("email")}}});
    Dictionary reply = success();
    reply["memberId"] = id;
    return reply;
}

// The demo sends no mail: it only says whether the address belongs to a member.
Dictionary MemberAccounts::retrieval(const ActionRequest& request) const {
    const std::string email = request.value("email");
    return !email.empty() && anyWith("email", email) ? success() : refusal("该邮箱未注册");
}

Dictionary MemberAccounts::passwordChange(const ActionRequest& request) {
    Member* member = withId(request.value("memberId"));
    if (member == nullptr) {
        return refusal("会员不存在");
    }
    // The old password is checked before the new one is looked at, so a request wrong in both is
    // refused for the old one. Nothing is stored until every check has passed.
    if (!sameDigest(member->passwordSha256, sha256Hex(request.value("oldPassword")))) {
        return refusal("原密码不正确");
    }
    if (request.value("newPassword").empty()) {
        return refusal("新密码不能为空");
    }
    member->passwordSha256 = sha256Hex(request.value("newPassword"));
    return success();
}

// The action's fixture (the member programme's rules and hotline) with the member's own fields.
std::optional<Dictionary> MemberAccounts::record(const ActionRequest& request) const {
    const Member* member = withId(request.value("memberId"));
    if (member == nullptr) {
        return std::nullopt;
    }
    Dictionary reply = request.fixture();
    // A key can be set only on an object or a null value, so a fixture of another kind is replaced
    // by an empty object.
    if (!reply.is_object()) {
        reply = Dictionary::object();
    }
    // Only these fields are copied: the profile's own status and reason belong to the login reply
    // and must not replace the fixture's.
    for (const char* key : {"id", "surname", "email", "mobilePhone", "headPortrait", "background"}) {
        // The member is const here, and operator[] on a const JSON object requires the key to
        // exist, so the test has to come first. A field the member lacks keeps the fixture's
        // value.
        if (platform::hasKey(member->profile, key)) {
            reply[key] = member->profile[key];
        }
    }
    return reply;
}

Dictionary MemberAccounts::update(const ActionRequest& request) {
    Member* member = withId(request.value("memberId"));
    if (member == nullptr) {
        return refusal("会员不存在");
    }
    for (const char* key : kUpdatableFields) {
        // Presence decides, not content: a field sent empty is still written, while a field left
        // out keeps its value. Other parameters, such as an id or an email, are ignored.
        if (request.parameters.count(key) != 0) {
            member->profile[key] = request.value(key);
        }
    }
    return success();
}

const MemberAccounts::Member* MemberAccounts::withUserName(const std::string& userName) const {
    for (const Member& member : members_) {
        // An empty name finds nobody, so a request without the parameter cannot match a member
        // stored under an empty name.
        if (!userName.empty() && member.userName == userName) {
            return &member;
        }
    }
    return nullptr;
}

MemberAccounts::Member* MemberAccounts::withId(const std::string& memberId) {
    // Reuses the const lookup. Casting const away is allowed because this overload runs only on a
    // non-const object, whose members are not const. The pointer lasts only until members_ grows.
    return const_cast<Member*>(std::as_const(*this).withId(memberId));
}

const MemberAccounts::Member* MemberAccounts::withId(const std::string& memberId) const {
    for (const Member& member : members_) {
        if (!memberId.empty() && platform::stringForKey(member.profile, "id") == memberId) {
            return &member;
        }
    }
    return nullptr;
}

// Compares without a guard for empty values, unlike the two lookups above, so callers must rule
// out "" first, as registration and retrieval do.
bool MemberAccounts::anyWith(std::string_view key, const std::string& value) const {
    for (const Member& member : members_) {
        if (platform::stringForKey(member.profile, key) == value) {
            return true;
        }
    }
    return false;
}

}  // namespace vorn::demo
