/*
 * Plays two microblog services on one server, each with an OAuth login and with routes to post and
 * to list posts. The browser's approval yields a random code, the application trades that code for
 * a token, and the token opens the posting and timeline routes of its own service. One set of
 * handlers serves both; a Shape passed to each says which service is meant and so which field
 * names and reply forms apply. Codes, tokens and posts are shared between requests and guarded by
 * one mutex, while the list of known applications is read from a file.
 */
#include "apps/vornia-demo-server/MicroblogServices.h"

#include <httplib.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/RandomText.h"

namespace vorn::demo {
namespace {

constexpr const char* kJson = "application/json; charset=UTF-8";
constexpr const char* kHtml = "text/html; charset=UTF-8";
constexpr const char* kCancelCode = "21330";
// In seconds, 604800; the exchange reports it to the application.
constexpr long kTokenLifetime = 7 * 24 * 3600;

// A parameter of the query, the form, or a multipart text field; "" when missing.
std::string field(const httplib::Request& request, const std::string& name) {
    // httplib keeps query and urlencoded form values among the parameters and multipart parts
    // among the files, so the text sent along with a picture is found by the second test. A
    // parameter wins when both exist.
    if (request.has_param(name)) {
        return request.get_param_value(name);
    }
    if (request.has_file(name)) {
        return request.get_file_value(name).content;
    }
    return {};
}

std::string escaped(const std::string& value) {
    return platform::escapeQueryValue(value);
}

void answerJson(httplib::Response& response, int status, const platform::Dictionary& body) {
    response.status = status;
    // Posted text comes from the client and may hold broken UTF-8, on which a plain dump() throws;
    // the replace handler writes a replacement character instead. The indent of -1 keeps the reply
    // on one line.
    response.set_content(body.dump(-1, ' ', false, platform::Dictionary::error_handler_t::replace), kJson);
}

// The address the browser is sent to: the redirect with its answer in the query.
std::string redirectTo(const std::string& redirectUri, const std::string& query) {
    // A redirect that already has a query is continued: one ending in "?from=app" becomes
    // "?from=app&code=...", one without a query gets "?code=...".
    return redirectUri + (redirectUri.find('?') == std::string::npos ? "?" : "&") + query;
}

}  // namespace

// How a service names its paths and answers.
struct MicroblogServices::Shape {
    std::string service;      // "weibo" or "tqq"
    std::string oauthPrefix;  // under "/<service>/"
    std::string user;         // the demo user's id
    std::string userName;
};

MicroblogServices::MicroblogServices(const std::string& fixturesFolder)
    : applicationsFile_(platform::appendingPathComponent(fixturesFolder, "microblog-apps.json")) {}

void MicroblogServices::install(httplib::Server& server) {
    // Static because the handlers run long after install() has returned and still refer to these
    // two objects. They also capture this, so the MicroblogServices object must outlive the
    // server's handling of requests.
    static const Shape weibo{"weibo", "2/oauth2/", "5008001", "茶语小馆的客人"};
    static const Shape tqq{"tqq", "cgi-bin/oauth2/", "B2C67A4E0F1D8C5A3B9E", "tea_guest"};
    for (const Shape* shape : {&weibo, &tqq}) {
        const std::string base = "/" + shape->service + "/";
        // The prefix differs by service, giving "/weibo/2/oauth2/authorize" and
        // "/tqq/cgi-bin/oauth2/authorize".
        server.Get(
            base + shape->oauthPrefix + "authorize",
            [this, shape](const auto& request, auto& response) { authorize(*shape, request, response); });
        server.Post(
            base + shape->oauthPrefix + "access_token",
            [this, shape](const auto& request, auto& response) { exchange(*shape, request, response); });
    }
    // The bool says whether the route demands a picture; post() refuses a request that does not
    // fit its route.
    server.Post("/weibo/2/statuses/update.json",
                [this](const auto& request, auto& response) { post(weibo, false, request, response); });
    server.Post("/weibo/2/statuses/upload.json",
                [this](const auto& request, auto& response) { post(weibo, true, request, response); });
    server.Get("/weibo/2/statuses/user_timeline.json",
               [this](const auto& request, auto& response) { timeline(weibo, request, response); });
    server.Post("/tqq/api/t/add",
                [this](const auto& request, auto& response) { post(tqq, false, request, response); });
    server.Post("/tqq/api/t/add_pic",
                [this](const auto& request, auto& response) { post(tqq, true, request, response); });
    server.Get("/tqq/api/statuses/broadcast_timeline",
               [this](const auto& request, auto& response) { timeline(tqq, request, response); });
}

platform::Dictionary MicroblogServices::application(const std::string& service,
                                                    const std::string& clientId) const {
    // Read at every login, so a changed list counts at once.
    const auto text = platform::FileManager::defaultManager().readFile(applicationsFile_);
    // With exceptions switched off, malformed JSON yields a discarded value, which is not an
    // object, so it ends like a missing file: no application is known.
    const platform::Dictionary known =
        text ? platform::Dictionary::parse(*text, nullptr, false) : platform::Dictionary();
    const platform::Dictionary apps =
        known.is_object() ? platform::valueForKey(known, service) : platform::Dictionary();
    const platform::Dictionary app = platform::valueForKey(apps, clientId);
    // Anything but an object becomes null, so callers need only is_null() to recognise an unknown
    // application.
    return app.is_object() ? app : platform::Dictionary();
}

// Runs twice for one login: without a decision it shows the page, and the link chosen there calls
// it again with one. The application and redirect are checked on both passes, as the second is a
// request of its own.
void MicroblogServices::authorize(const Shape& shape, const httplib::Request& request,
                                  httplib::Response& response) {
    const std::string clientId = field(request, "client_id");
    const std::string redirectUri = field(request, "redirect_uri");
    const platform::Dictionary app = application(shape.service, clientId);
    // An unknown application or redirect is told on the page itself: the browser is sent nowhere.
    if (app.is_null() || platform::stringForKey(app, "redirect_uri") != redirectUri ||
        field(request, "response_type") != "code") {
        response.status = 400;
        response.set_content("<html><body><p>invalid_client: 这个应用未注册此回调地址</p></body></html>",
                             kHtml);
        return;
    }
    const std::string decision = field(request, "decision");
    const std::string state = field(request, "state");
    if (decision.empty()) {
        // Rebuilds the address from the parsed parameters, encoded again, so client_id,
        // redirect_uri, response_type and state come back with the decision.
        const std::string here = request.path + "?" + httplib::detail::params_to_query_str(request.params);
        response.set_content("<html><body><h1>授权 " + platform::stringForKey(app, "name") +
                                 "</h1><a href=\"" + here + "&decision=allow\">授权</a> <a href=\"" + here +
                                 "&decision=deny\">取消</a></body></html>",
                             kHtml);
        return;
    }
    std::string answer;
    // Only the exact word "allow" grants a code; any other decision counts as a denial.
    if (decision == "allow") {
        const std::string code = randomHex(16);
        {
            const std::lock_guard lock(mutex_);
            // The code is tied to the service, application and redirect it was issued for, and
            // exchange() compares all three. The lock covers just this insertion, as the rest of
            // the method touches no shared state.
            codes_[code] = {shape.service, clientId, redirectUri};
        }
        answer = "code=" + code;
    } else {
        answer = std::string("error=access_denied&error_code=") + kCancelCode +
                 "&error_description=" + escaped("user denied the application");
    }
    // The application's state goes back with a grant and a denial alike, so it can match the
    // answer to its own request.
    if (!state.empty()) {
        answer += "&state=" + escaped(state);
    }
    response.set_redirect(redirectTo(redirectUri, answer), 302);
}

void MicroblogServices::exchange(const Shape& shape, const httplib::Request& request,
                                 httplib::Response& response) {
    const std::string clientId = field(request, "client_id");
    const platform::Dictionary app = application(shape.service, clientId);
    // The application must prove itself before its code is looked at, so a wrong secret leaves the
    // code unused.
    if (app.is_null() || platform::stringForKey(app, "client_secret") != field(request, "client_secret") ||
        field(request, "grant_type") != "authorization_code") {
        answerJson(response, 401,
                   {{"error", "invalid_client"},
                    {"error_code", 21324},
                    {"error_description", "unknown client or secret"}});
        return;
    }
    // Held from the lookup to the storing of the token, so of two requests with the same code only
    // one finds it.
    const std::lock_guard lock(mutex_);
    const auto grant = codes_.find(field(request, "code"));
    // A code presented with the wrong service, application or redirect is refused but not erased;
    // the rightful application can still trade it.
    if (grant == codes_.end() || grant->second.service != shape.service ||
        grant->second.clientId != clientId || grant->second.redirectUri != field(request, "redirect_uri")) {
        answerJson(response, 400,
                   {{"error", "invalid_grant"},
                    {"error_code", 21325},
                    {"error_description", "the code is unknown or was used"}});
        return;
    }
    codes_.erase(grant);  // a code serves once
    const std::string token = randomHex(20);
    tokens_[token] = shape.service;
    platform::Dictionary reply = {{"access_token", token}, {"expires_in", kTokenLifetime}};
    // The lifetime goes to weibo twice, as the number 604800 in expires_in and as the text
    // "604800" in remind_in. The other service names the user by openid and adds a refresh token
    // and a name.
    if (shape.service == "weibo") {
        reply["uid"] = shape.user;
        reply["remind_in"] = std::to_string(kTokenLifetime);
    } else {
        reply["refresh_token"] = randomHex(20);
        reply["openid"] = shape.user;
        reply["name"] = shape.userName;
    }
    answerJson(response, 200, reply);
}

// Takes no lock, so the caller must hold the mutex. A token issued by one service is refused by
// the other.
bool MicroblogServices::tokenIsValid(const std::string& service, const std::string& token) const {
    const auto found = tokens_.find(token);
    return found != tokens_.end() && found->second == service;
}

void MicroblogServices::post(const Shape& shape, bool withPicture, const httplib::Request& request,
                             httplib::Response& response) {
    const bool weibo = shape.service == "weibo";
    const std::string text = field(request, weibo ? "status" : "content");
    // A part named "pic" counts as a picture only with both a file name and content, so an empty
    // file field does not.
    const bool hasPicture = request.has_file("pic") && !request.get_file_value("pic").filename.empty() &&
                            !request.get_file_value("pic").content.empty();
    const std::lock_guard lock(mutex_);
    std::string problem;
    // The first problem found is the one reported, and the token comes first: a stranger's empty
    // post is told of the token, not of the text.
    if (!tokenIsValid(shape.service, field(request, "access_token"))) {
        problem = "invalid access_token";
    } else if (platform::isBlank(text)) {
        problem = "the text is empty";
    } else if (withPicture != hasPicture) {
        problem = withPicture ? "no picture in the part \"pic\"" : "this post takes no picture";
    }
    if (!problem.empty()) {
        // The services report failure differently: weibo by HTTP status 400, the other by a
        // nonzero "ret" in a reply with status 200, so its client has to read the body.
        if (weibo) {
            answerJson(response, 400, {{"error", problem}, {"error_code", 21301}});
        } else {
            answerJson(response, 200, {{"ret", 3}, {"errcode", 1}, {"msg", problem}});
        }
        return;
    }
    // Numbered only once the post is accepted, from one counter for both services, so an id is not
    // repeated between them.
    const long id = nextPostId_++;
    platform::Dictionary status = {{"id", id}, {"text", text}, {"user", {{"id", shape.user}}}};
    if (hasPicture) {
        // Only the picture's size is kept with the post, not its bytes.
        status["pic_bytes"] = request.get_file_value("pic").content.size();
    }
    if (!weibo) {
        status["clientip"] = field(request, "clientip");
    }
    posts_[shape.service].push_back(status);
    // weibo answers with the whole stored post and a numeric id; the other service gives just the
    // id, as text.
    if (weibo) {
        answerJson(response, 200, status);
    } else {
        answerJson(response, 200,
                   {{"ret", 0}, {"errcode", 0}, {"msg", "ok"}, {"data", {{"id", std::to_string(id)}}}});
    }
}

void MicroblogServices::timeline(const Shape& shape, const httplib::Request& request,
                                 httplib::Response& response) {
    const std::lock_guard lock(mutex_);
    // Unlike in post(), a refused token gives status 401 for both services.
    if (!tokenIsValid(shape.service, field(request, "access_token"))) {
        answerJson(response, 401, {{"error", "invalid access_token"}, {"error_code", 21332}});
        return;
    }
    // Made an array explicitly, so a service without posts answers [] and not null.
    platform::Dictionary list = platform::Dictionary::array();
    // operator[] creates an empty list when the service has no posts yet. The reference is used
    // under the lock, since post() appends to the same list.
    const auto& posts = posts_[shape.service];
    // Posts are stored oldest first, so walking backwards lists the newest first.
    for (auto post = posts.rbegin(); post != posts.rend(); ++post) {
        list.push_back(*post);
    }
    if (shape.service == "weibo") {
        answerJson(response, 200, {{"statuses", list}, {"total_number", list.size()}});
    } else {
        answerJson(response, 200, {{"ret", 0}, {"msg", "ok"}, {"data", {{"info", list}}}});
    }
}

}  // namespace vorn::demo
