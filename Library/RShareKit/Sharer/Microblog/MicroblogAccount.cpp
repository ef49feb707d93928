/*
 * Takes one microblog account from its kept token to a fresh one and makes the service's requests.
 * logIn either reports success at once or builds a login page that holds this account weakly as
 * its delegate. The page's callbacks lead on to exchange, which trades the code for a token
 * through send, or to the cancelled or failed handler. login_ is the state they share: exchange
 * and adoptStoredLogin fill it, and it reaches the keychain when storeLogin is called. Set the
 * presenter and the handlers before logIn, because unset ones are skipped without a word.
 */
#include "Library/RShareKit/Sharer/Microblog/MicroblogAccount.h"

#include <array>
#include <random>

#include "Library/RShareKit/RUINavigationViewController.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::sharekit {
namespace {

constexpr std::size_t kStateBytes = 16;
// A result with status 300 or above counts as failed, so a 302 reaches the caller as an error even
// when its body is good JSON.
constexpr long kFirstFailureStatus = 300;
constexpr const char* kPictureFileName = "pic.jpg";

OAuthLogin::Moment wallNow() {
    return platform::RunLoop::main().clock().wallNow();
}

// An unguessable "state" for one login, which the redirect must carry back.
std::string newState() {
    std::random_device source;
    std::array<unsigned char, kStateBytes> bytes{};
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(source());
    }
    std::string text;
    for (const unsigned char byte : bytes) {
        // The zero padding keeps the text at 32 characters for 16 bytes: a byte of 10 gives "0a",
        // not "a".
        text += platform::format("%02x", static_cast<int>(byte));
    }
    return text;
}

// What a failed reply says went wrong: the service's own description, else the HTTP status.
std::string failureOf(const platform::TransferResult& result, const platform::Dictionary& reply) {
    if (result.error) {
        return result.error->description;
    }
    // The most telling key comes first, and an empty text falls through to the next: an empty
    // "error_description" beside "error": "invalid_grant" yields "invalid_grant".
    for (const char* key : {"error_description", "error", "msg"}) {
        if (std::string text = platform::stringForKey(reply, key); !text.empty()) {
            return text;
        }
    }
    return platform::format("HTTP status %d", result.status);
}

}  // namespace

// The parameters are moved from by the time store_ is built, so it takes its record name from the
// member endpoints_. That works only while endpoints_ is declared before store_ in the class.
MicroblogAccount::MicroblogAccount(MicroblogService service, MicroblogEndpoints endpoints,
                                   LoginPageFactory makePage)
    : service_(std::move(service)),
      endpoints_(std::move(endpoints)),
      makePage_(std::move(makePage)),
      store_(endpoints_.recordName) {}

bool MicroblogAccount::isAuthValid() const {
    return login_.isValid(wallNow());
}

// The keychain record is the one truth shared by every sharer of the service: a login another sharer
// signed out of (the record is gone) is forgotten here too.
void MicroblogAccount::adoptStoredLogin() {
    std::optional<OAuthLogin> stored = store_.load();
    // A record that loads but holds no login is treated like a missing one; either way the login
    // in memory is replaced.
    login_ = stored && stored->isLoggedIn() ? std::move(*stored) : OAuthLogin{};
}

void MicroblogAccount::storeLogin() const {
    store_.save(login_);
}

void MicroblogAccount::removeStoredLogin() const {
    store_.remove();
}

void MicroblogAccount::logIn() {
    // Looks at the login in memory only. Call adoptStoredLogin first if a sign-out by another
    // sharer has to count.
    if (isAuthValid()) {
        if (handlers_.loggedIn) {
            handlers_.loggedIn();
        }
        return;
    }
    // An expired login is dropped before the page shows, so a cancelled or failed attempt leaves
    // the account logged out.
    forgetLogin();
    const FormFields params = {{"client_id", service_.appKey},
                               {"response_type", "code"},
                               {"redirect_uri", service_.redirectUri},
                               {"display", "mobile"},
                               {"state", newState()}};
    // The account must be owned by a shared_ptr; otherwise weak_from_this is empty and the page
    // has no delegate to report to.
    auto page = makePage_(service_.address(endpoints_.authorizePath), params, weak_from_this());
    if (presenter_) {
        presenter_(std::make_shared<RUINavigationViewController>(std::move(page)));
    }
}

void MicroblogAccount::didRecieveAuthorizationCode(OAuthAuthorizePage& /*page*/, const std::string& code) {
    exchange(code);
}

void MicroblogAccount::didFailWithErrorInfo(OAuthAuthorizePage& /*page*/,
                                            const platform::Dictionary& errorInfo) {
    const std::string code = platform::stringForKey(errorInfo, "error_code");
    // A cancel can also arrive as an error, with code "21330"; it goes to the cancelled handler
    // and not to the failed one.
    if (code == kCancelCode) {
        if (handlers_.cancelled) {
            handlers_.cancelled();
        }
        return;
    }
    reportFailure(code, platform::stringForKey(errorInfo, "error_description"));
}

void MicroblogAccount::authorizeViewControllerDidCancel(OAuthAuthorizePage& /*page*/) {
    if (handlers_.cancelled) {
        handlers_.cancelled();
    }
}

void MicroblogAccount::reportFailure(const std::string& code, const std::string& description) const {
    if (handlers_.failed) {
        handlers_.failed({{"error_code", code}, {"error_description", description}});
    }
}

// The authorization-code grant: the code, with the application's key and secret, for a token.
void MicroblogAccount::exchange(const std::string& code) {
    // OAuth 2 wants the same redirect_uri here as in the login page's request, so both take it
    // from service_.
    const FormFields fields = {{"client_id", service_.appKey},
                               {"client_secret", service_.appSecret},
                               {"grant_type", "authorization_code"},
                               {"redirect_uri", service_.redirectUri},
                               {"code", code}};
    send("POST", service_.address(endpoints_.tokenPath), fields, std::nullopt, {},
         [this](std::optional<platform::Dictionary> reply, const std::string& error) {
             std::optional<OAuthLogin> granted =
                 reply ? OAuthLogin::fromTokenReply(*reply, wallNow()) : std::nullopt;
             // A reply may parse and still hold no usable token. The error text is empty then,
             // which is why a fixed sentence stands in for it.
             if (!granted || !granted->isLoggedIn()) {
                 reportFailure("", error.empty() ? "the service granted no token" : error);
                 return;
             }
             // Set before the handler runs, so that loggedIn can already read the login or store
             // it.
             login_ = std::move(*granted);
             if (handlers_.loggedIn) {
                 handlers_.loggedIn();
             }
         });
}

void MicroblogAccount::send(const std::string& method, const std::string& address, const FormFields& fields,
                            const std::optional<std::string>& jpeg, const std::string& pictureField,
                            ReplyHandler done) {
    platform::TransferRequest request;
    request.method = method;
    request.url = address;
    if (method == "GET") {
        // An address that already has a query is continued: "show?uid=1" gets "&" and the fields,
        // while "show" gets "?". A picture passed with a GET is ignored.
        request.url += (address.find('?') == std::string::npos ? "?" : "&") + encodeForm(fields);
    } else if (jpeg) {
        for (const auto& [name, value] : fields) {
            request.formParts.push_back({name, value, {}, {}, {}});
        }
        request.formParts.push_back({pictureField, *jpeg, {}, "image/jpeg", kPictureFileName});
    } else {
        request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
        request.body = encodeForm(fields);
    }
    transfers_.start(
        std::move(request), {.finished = [done = std::move(done)](platform::TransferResult result) {
            // Parsing is told not to throw. A body that is no JSON becomes an empty object, so
            // failureOf can still look for keys in it, and a 200 with such a body is handed on as
            // an empty reply, not as an error.
            platform::Dictionary reply = platform::Dictionary::parse(result.body, nullptr, false);
            if (reply.is_discarded()) {
                reply = platform::Dictionary::object();
            }
            // JSON that is not an object, such as an array, also fails, because callers look
            // values up by key.
            if (result.error || result.status >= kFirstFailureStatus || !reply.is_object()) {
                done(std::nullopt, failureOf(result, reply));
                return;
            }
            done(std::move(reply), {});
        }});
}

}  // namespace vorn::sharekit
