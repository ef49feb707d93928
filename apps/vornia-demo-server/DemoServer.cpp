/*
 * Serves the demo's HTTP routes from run records, fixture files and picture folders. The
 * constructor turns the options into the server's limits and ties each route to a handler; `start`
 * then opens the socket and runs the listening loop on its own thread. An action request passes
 * the callback check, then the run records, then the fixture files, and its reply is damaged if a
 * mutation is set and wrapped in the callback. Failures are logged by the error handler and
 * replies below 400 by the logger, so the two do not overlap. The worker threads share one set of
 * handlers.
 */
#include "apps/vornia-demo-server/DemoServer.h"

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/ActionFixtures.h"
#include "apps/vornia-demo-server/CallbackWrapper.h"
#include "apps/vornia-demo-server/GatedHttpServer.h"
#include "apps/vornia-demo-server/HostileUploadReply.h"
#include "apps/vornia-demo-server/ListeningSocket.h"
#include "apps/vornia-demo-server/MallOrders.h"
#include "apps/vornia-demo-server/MapWebApi.h"
#include "apps/vornia-demo-server/MicroblogServices.h"
#include "apps/vornia-demo-server/PictureStore.h"
#include "apps/vornia-demo-server/ProductCatalogue.h"
#include "apps/vornia-demo-server/ProductSharePage.h"
#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {
namespace {

constexpr std::string_view kReplyContentType = "application/json; charset=UTF-8";
// A worker is held only while a request is read and answered (connections wait for their headers in
// the gate): as many as the application sends at once, and then some.
constexpr std::size_t kWorkers = 32;
// As an application server allows by default: the HTTP library's own limit of five requests made the
// application open a new connection for every fifth picture.
constexpr std::size_t kRequestsPerConnection = 100;
// Text that is not valid UTF-8, such as a parameter echoed from a client, is written with
// replacement characters; the strict default would make `dump` throw.
constexpr auto kJsonErrors = platform::Dictionary::error_handler_t::replace;

// The reason becomes the body, and the error handler leaves a body that is not empty alone, so the
// client and the log get this text.
void answerError(httplib::Response& response, int status, const std::string& reason) {
    response.status = status;
    response.set_content(reason, "text/plain; charset=UTF-8");
}

// A refused upload is still an ordinary HTTP reply: the failure shows in "status", a boolean here,
// and the HTTP status is not touched.
void answerUpload(httplib::Response& response, bool stored, std::string_view url, std::string_view message) {
    platform::Dictionary reply;
    reply["status"] = stored;
    reply["url"] = url;
    reply["msg"] = message;
    response.set_content(reply.dump(-1, ' ', false, kJsonErrors), std::string(kReplyContentType));
}

// Tells an absent parameter (no value) from one sent empty (an empty string), which the library's
// own getter does not.
std::optional<std::string> parameter(const httplib::Request& request, const std::string& name) {
    if (!request.has_param(name)) {
        return std::nullopt;
    }
    return request.get_param_value(name);
}

// Why the HTTP library refused a request before any handler saw it, or why none took it.
std::string failureReason(const httplib::Request& request, int status) {
    switch (status) {
        case 413:
            return "a request body is taken up to " + std::to_string(kLargestUpload) + " bytes";
        case 414:
            // The library reads no more of such a request: its method and address are not known.
            return "a request line is taken up to " + std::to_string(CPPHTTPLIB_REQUEST_URI_MAX_LENGTH) +
                   " bytes";
        default:
            return "nothing at " + request.path;
    }
}

FrontLimits frontLimitsOf(const DemoServerOptions& options) {
    FrontLimits limits;
    limits.gate.headerDeadline = options.headerDeadline;
    limits.gate.idleDeadline = options.keepAliveTimeout;
    limits.gate.bodyDeadline = options.bodyDeadline;
    limits.gate.largestBody = kLargestUpload;
    limits.gate.bodiesAtOnce = kUploadBytesAtOnce;
    limits.gate.requestsUnderWayPerAddress = options.requestsUnderWayPerAddress;
    limits.connectionsPerAddress = options.connectionsPerAddress;
    limits.requestsPerConnection = kRequestsPerConnection;
    limits.workers = kWorkers;
    // Keeps the share between one worker and all of them: 0 becomes 1, and 50 becomes 32.
    limits.workersPerAddress = std::clamp<std::size_t>(options.workersPerAddress, 1, kWorkers);
    return limits;
}

}  // namespace

// What each route does; shared by the server's worker threads, so it keeps nothing that changes but the
// log's lock.
class DemoServer::Handlers {
  public:
    Handlers(const DemoServerOptions& options, LogSink log, const DemoServer& server)
        : fixtures_(options.fixturesFolder),
          uploads_(options.uploadsFolder),
          pictures_(platform::appendingPathComponent(options.fixturesFolder, "pictures")),
          mutation_(options.mutation),
          records_(makeRunRecords({options.fixturesFolder,
                                   [&server] {
                                       // Asked for at each call because the port is not known
                                       // until `start` has bound it; an address built during
                                       // construction would end in port 0.
                                       return server.baseAddress();
                                   }})),
          log_(std::move(log)),
          server_(server) {
        // The catalogue is also needed by itself, for the product page. The plain pointer stays
        // good because `records_` owns the object and is not changed after construction; it stays
        // null if no record is a catalogue, which `productPage` allows for.
        for (const auto& record : records_) {
            if (auto* catalogue = dynamic_cast<ProductCatalogue*>(record.get())) {
                catalogue_ = catalogue;
            }
        }
    }

    void action(const httplib::Request& request, httplib::Response& response) const {
        const std::string action = request.matches[1];
        const auto callback = callbackNameFor(parameter(request, "jsoncallback"));
        // Checked before anything else, so a request with a bad callback name never reaches the
        // run records and cannot change them.
        if (!callback) {
            answerError(response, 400, "jsoncallback must be a plain name");
            return;
        }
        QueryParameters parameters(request.params.begin(), request.params.end());
        // The records come before the plain fixture because they hold what has changed during the
        // run. One that wants to build on the fixture asks for it through the request.
        if (const auto reply = recordedReply(action, parameters)) {
            answerReply(response, *callback, reply->dump(-1, ' ', false, kJsonErrors));
            return;
        }
        const auto file = fixtures_.fileFor(action, parameters);
        if (!file) {
            answerError(response, 404, "no reply for " + action);
            return;
        }
        const auto fixture = loadedFixtures_.load(*file, server_.baseAddress());
        // An empty text marks a fixture that could not be used: the file was found, so this is a
        // 500 with the cause, not the 404 above.
        if (fixture.json.empty()) {
            answerError(response, 500, fixture.problem);
            return;
        }
        answerReply(response, *callback, fixture.json);
    }

    // The payment service's notice (a form post): answered in plain text, as the service expects.
    void paymentNotice(const httplib::Request& request, httplib::Response& response) const {
        QueryParameters parameters(request.params.begin(), request.params.end());
        // A notice that no record takes is answered "fail".
        const auto reply = recordedReply(kPaymentNoticeAction, parameters);
        response.set_content(reply ? platform::stringForKey(*reply, "result") : std::string("fail"),
                             "text/plain; charset=UTF-8");
    }

    // The page a product's share link leads to; a product the catalogue does not have is not found.
    void productPage(const httplib::Request& request, httplib::Response& response) const {
        const std::string id = parameter(request, "productId").value_or("");
        // A missing id, a missing catalogue and an unknown product all end without a value and so
        // in the 404 below, where only the wording tells an empty id from the others.
        const auto product = catalogue_ != nullptr && !id.empty() ? catalogue_->product(id) : std::nullopt;
        if (!product) {
            answerError(response, 404,
                        id.empty() ? "the link names no product (productId)"
                                   : "no product " + id + " in the catalogue");
            return;
        }
        response.set_content(productSharePage(*product), "text/html; charset=UTF-8");
    }

    void upload(const httplib::Request& request, httplib::Response& response) const {
        // This comes before the file is looked at, so an upload whose reply is to be damaged
        // stores nothing.
        if (mutation_ && damagesUploadReply(mutation_->kind)) {
            answerUploadHostilely(response, mutation_->kind);
            return;
        }
        // A file part with no content is treated like a missing one, before anything is saved.
        if (!request.has_file("file") || request.get_file_value("file").content.empty()) {
            answerUpload(response, false, "", "no picture in the file part");
            return;
        }
        const auto name = uploads_.save(request.get_file_value("file").content);
        if (!name) {
            answerUpload(response, false, "", "the file is not a PNG, JPEG or GIF picture");
            return;
        }
        // The path must match the route that serves uploaded pictures, set up in the constructor;
        // changing one without the other breaks the addresses handed out here.
        answerUpload(response, true, server_.baseAddress() + "/Vornia/uploads/" + *name, "");
    }

    void uploadedPicture(const httplib::Request& request, httplib::Response& response) const {
        servePicture(uploads_.folder(), request.matches[1], response);
    }

    void fixturePicture(const httplib::Request& request, httplib::Response& response) const {
        if (mutation_ && damagesPictures(mutation_->kind)) {
            answerWithGzipBomb(response);
            return;
        }
        servePicture(pictures_, request.matches[1], response);
    }

    // A failure is logged when its reason is set and before its body may be compressed; everything
    // else once the reply has gone out. A request the library refused before reading its line (one too
    // long) has no method or target: "-".
    void logFailure(const httplib::Request& request, const httplib::Response& response) const {
        log(requestLogLine(request.method.empty() ? "-" : request.method,
                           request.target.empty() ? "-" : request.target, response.status, response.body));
    }

    void logSuccess(const httplib::Request& request, const httplib::Response& response) const {
        // A status of 400 or more has already been logged by the error handler; without this test
        // it would get a second line.
        if (response.status < 400) {
            log(requestLogLine(request.method, request.target, response.status));
        }
    }

  private:
    void answerReply(httplib::Response& response, const std::string& callback,
                     const std::string& json) const {
        // The damage is done to the JSON before it is wrapped, so the callback name passed on is
        // the one the client sent.
        const std::string& sent = mutation_ ? mutatedReplyText(json, *mutation_) : json;
        response.set_content(wrapInCallback(callback, sent), std::string(kReplyContentType));
    }

    // The reply of the first run record that owns the request.
    std::optional<platform::Dictionary> recordedReply(const std::string& action,
                                                      const QueryParameters& parameters) const {
        // The fixture is passed as a function so that it is loaded only if a record asks for it.
        // The function refers to this call's arguments and must not be kept after the call
        // returns.
        const ActionRequest request{
            action, parameters, [this, &action, &parameters] {
                const auto file = fixtures_.fileFor(action, parameters);
                if (!file) {
                    return platform::Dictionary();
                }
                const auto fixture = loadedFixtures_.load(*file, server_.baseAddress());
                // Parsing with exceptions off gives a discarded value for bad JSON. It is turned
                // into a null one, the same as for a missing file, so records have one case to
                // test for.
                auto parsed = platform::Dictionary::parse(fixture.json, nullptr, false);
                return parsed.is_discarded() ? platform::Dictionary() : parsed;
            }};
        // The order of the records matters: the first to answer ends the search, and those after
        // it are not asked.
        for (const auto& record : records_) {
            if (auto reply = record->answer(request)) {
                return reply;
            }
        }
        return std::nullopt;
    }

    void log(const std::string& line) const {
        // Worker threads share the one sink, so it is called by one thread at a time.
        const std::lock_guard lock(logMutex_);
        log_(line);
    }

    static void servePicture(const std::string& folder, const std::string& name,
                             httplib::Response& response) {
        const auto file = findPicture(folder, name);
        // A name that is not found and a file that cannot be read both leave `bytes` empty and
        // give the same 404. Past that test `file` is known to have a value.
        const auto bytes = file ? platform::FileManager::defaultManager().readFile(*file) : std::nullopt;
        if (!bytes) {
            answerError(response, 404, "no picture " + name);
            return;
        }
        response.set_content(*bytes, pictureContentType(*file));
    }

    ActionFixtures fixtures_;
    UploadFolder uploads_;
    std::string pictures_;
    std::optional<ReplyMutation> mutation_;
    std::vector<std::unique_ptr<RunRecord>> records_;
    ProductCatalogue* catalogue_ = nullptr;  // one of the records
    mutable FixtureCache loadedFixtures_;
    LogSink log_;
    const DemoServer& server_;
    mutable std::mutex logMutex_;
};

// The members are built in the order the class declares them, not the order listed here.
// `options_` must stay declared first, since the limits, the handlers and the microblog services
// are all built from it after the argument has been moved away.
DemoServer::DemoServer(DemoServerOptions options, LogSink log)
    : options_(std::move(options)),
      server_(std::make_unique<GatedHttpServer>(frontLimitsOf(options_))),
      handlers_(std::make_unique<Handlers>(options_, std::move(log), *this)),
      microblogs_(std::make_unique<MicroblogServices>(options_.fixturesFolder)) {
    // Wraps a handler method as the function the library expects. `handlers_` is looked up when a
    // request comes, through `this`, so the server object must stay where it is while it serves.
    const auto route = [this](void (Handlers::*handler)(const httplib::Request&, httplib::Response&) const) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            (handlers_.get()->*handler)(request, response);
        };
    };
    server_->Post("/Vornia/" + std::string(kUploadAction), route(&Handlers::upload));
    server_->Get("/Vornia/uploads/([^/]+)", route(&Handlers::uploadedPicture));
    server_->Get("/Vornia/pictures/([^/]+)", route(&Handlers::fixturePicture));
    server_->Get(kProductSharePath, route(&Handlers::productPage));
    // The library tries patterns in the order they were added, and this one takes any GET path of
    // one segment under /Vornia/. A more particular route of that shape has to be added before it.
    server_->Get("/Vornia/([^/]+)", route(&Handlers::action));
    server_->Post(kPaymentNoticePath, route(&Handlers::paymentNotice));
    microblogs_->install(*server_);
    installMapWebApi(*server_);
    server_->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        // A handler's own reason is kept. An empty body, as when no route matched, gets its text
        // here, before logging, so the log line carries the reason too.
        if (response.body.empty()) {
            answerError(response, response.status, failureReason(request, response.status));
        }
        handlers_->logFailure(request, response);
    });
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        handlers_->logSuccess(request, response);
    });
}

DemoServer::~DemoServer() {
    // The listening thread uses the server, and destroying a thread that is still joinable ends
    // the process, so it is stopped before the members go.
    stop();
}

void DemoServer::start() {
    const ListeningSocket listening = openListeningSocket(std::string(kListenHost), options_.port);
    // The port actually bound, which differs from the option when that is 0. It is set before the
    // thread starts, so the workers can read it through `baseAddress` without a lock.
    port_ = listening.port;
    server_->adoptListeningSocket(listening.descriptor);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::yield();  // stop() only reaches a server whose loop has started
    }
}

void DemoServer::stop() {
    // Makes a second call, or one without a `start`, do nothing; the destructor relies on this
    // after an explicit stop.
    if (thread_.joinable()) {
        server_->stop();
        // The listening loop must have returned before `stopServing` is called, so the loop is no
        // longer running while the serving side is shut down.
        thread_.join();
        server_->stopServing();
    }
}

std::string DemoServer::baseAddress() const {
    // Before `start` the port is still 0, so the result is of use only once the server is
    // listening.
    return "http://" + std::string(kListenHost) + ":" + std::to_string(port_);
}

}  // namespace vorn::demo
