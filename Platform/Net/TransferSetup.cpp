#include "Platform/Net/TransferSetup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/ContentDecoding.h"
#include "Platform/Net/ContentRange.h"

namespace vorn::platform {
namespace {

long networkErrorCode(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::kTimedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::kCannotFindHost;
        case CURLE_COULDNT_CONNECT:
            return HttpError::kCannotConnectToHost;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return HttpError::kConnectionLost;
        case CURLE_READ_ERROR:
        case CURLE_FILE_COULDNT_READ_FILE:
            return HttpError::kFileNotReadable;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::kBadUrl;
        default:
            return HttpError::kUnknown;
    }
}

std::string_view addressWithoutQuery(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

// What a phone's HTTP stack asks for; curl itself would offer every encoding it was built with.
constexpr const char* kAcceptedEncodings = "gzip, deflate";

// `call` takes the transfer's callbacks; it runs on the main loop unless the transfer's client is gone.
// A template, so each report is one task of the loop rather than a task around a second function object.
template <typename Call>
void post(ActiveTransfer& transfer, Call call) {
    RunLoop::main().post([callbacks = transfer.sharedCallbacks(), alive = transfer.ownerAlive,
                          call = std::move(call)]() mutable {
        if (alive->load()) {
            call(*callbacks);
        }
    });
}

// The transfer a handle's callback reports into: the handle's state points to the one it serves now.
ActiveTransfer& transferOf(void* handleState) {
    return *static_cast<HandleState*>(handleState)->transfer;
}

// The length a reply announced (0 when none), within the transfer's limit.
std::size_t announcedLength(const ActiveTransfer& transfer) {
    curl_off_t announced = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const std::size_t length = announced > 0 ? static_cast<std::size_t>(announced) : 0;
    const std::size_t limit = transfer.request.maxBodyBytes;
    return limit > 0 ? std::min(length, limit) : length;
}

// The storage a body that must hold `needed` bytes grows to: the length the reply announced, so a long
// body is not copied from one doubling to the next, then twice what it had; never past the transfer's
// limit (which curl holds an announced length to), and never less than needed.
std::size_t grownCapacity(const ActiveTransfer& transfer, std::size_t needed) {
    const std::size_t capacity = transfer.result.body.capacity();
    const std::size_t announced = announcedLength(transfer);
    std::size_t wanted = announced > capacity ? announced : 2 * capacity;
    if (transfer.request.maxBodyBytes > 0) {
        wanted = std::min(wanted, transfer.request.maxBodyBytes);
    }
    return std::max(wanted, needed);
}

enum class Room { made, waiting, refused };

// Counts the body's bytes against the bound of bytes in flight the transfer shares: at its first piece
// the whole length its reply announced, so that a body once begun never waits part-way (bodies waiting
// on one another would wait for ever); past that, piece by piece. A first piece that does not fit waits
// for room; a later one is refused, unless the body is all the bound holds.
Room claimRoom(ActiveTransfer& transfer, std::size_t length) {
    BytesInFlight* bound = transfer.request.bytesInFlight.get();
    const std::size_t needed = transfer.result.body.size() + length;
    if (bound == nullptr || needed <= transfer.bytesClaimed) {
        return Room::made;
    }
    const bool first = transfer.bytesClaimed == 0;
    const std::size_t more =
        first ? std::max(needed, announcedLength(transfer)) : needed - transfer.bytesClaimed;
    if (!bound->claim(more, first ? transfer.resumeWhenRoom : nullptr, transfer.bytesClaimed)) {
        return first ? Room::waiting : Room::refused;
    }
    transfer.bytesClaimed += more;
    return Room::made;
}

// Room in the body's storage for `length` more bytes. What a body holds is counted, not the storage it
// is given ahead of them: a page of that storage takes memory only once bytes are written to it.
void makeRoom(ActiveTransfer& transfer, std::size_t length) {
    std::string& body = transfer.result.body;
    const std::size_t needed = body.size() + length;
    if (needed <= body.capacity()) {
        return;
    }
    if (body.empty() && length >= SpareBodies::kLeastKeptCapacity && transfer.spareBodies != nullptr) {
        body = transfer.spareBodies->take();  // a long reply begins: fill storage that is there already
        if (needed <= body.capacity()) {
            return;
        }
    }
    body.reserve(grownCapacity(transfer, needed));
}

enum class Kept { kept, waiting, refused };

// Keeps a piece of the body, once it fits the transfer's limit and its bound of bytes in flight.
Kept keepPiece(ActiveTransfer& transfer, std::string_view piece) {
    const std::size_t limit = transfer.request.maxBodyBytes;
    if (limit > 0 && piece.size() > limit - std::min(limit, transfer.result.body.size())) {
        transfer.bodyTooLarge = true;
        return Kept::refused;
    }
    switch (claimRoom(transfer, piece.size())) {
        case Room::made:
            break;
        case Room::waiting:
            return Kept::waiting;
        case Room::refused:
            transfer.overBytesInFlight = true;
            return Kept::refused;
    }
    makeRoom(transfer, piece.size());
    transfer.result.body.append(piece);
    if (transfer.callbacks().receivedData) {
        post(transfer, [piece = std::string(piece)](const TransferCallbacks& callbacks) {
            callbacks.receivedData(piece);
        });
    }
    return Kept::kept;
}

// The encoding the reply's header fields name, read at its first piece.
std::string contentEncodingValue(CURL* easy) {
    std::string value;
    curl_header* header = nullptr;
    for (std::size_t index = 0;
         curl_easy_header(easy, "Content-Encoding", index, CURLH_HEADER, -1, &header) == CURLHE_OK; ++index) {
        value += (value.empty() ? "" : ",") + std::string(header->value);
        if (index + 1 >= header->amount) {
            break;
        }
    }
    return value;
}

// Chooses, at the body's first piece, whether it is unfolded on its way in; false, with the reason kept,
// when its encoding is one the device does not read.
bool chooseDecoding(ActiveTransfer& transfer) {
    transfer.encodingRead = true;
    const std::string value = contentEncodingValue(transfer.easy);
    const std::optional<ContentEncoding> encoding = contentEncodingNamed(value);
    if (!encoding) {
        transfer.undecodable = format("its content encoding \"%@\" is not one the device reads", value);
        return false;
    }
    if (*encoding != ContentEncoding::Identity) {
        transfer.decoder = std::make_unique<ContentDecoder>(*encoding);
    }
    return true;
}

// A folded piece: room is made for it as it came before any of it unfolds, so a transfer that waits
// keeps only the piece curl read (which curl hands over again once the transfer goes on); what it
// unfolds into is kept piece by piece, each counted before it is kept, and refused past the limits.
std::size_t receiveFolded(ActiveTransfer& transfer, std::string_view folded) {
    if (transfer.result.body.empty() && transfer.bytesClaimed == 0) {
        switch (claimRoom(transfer, folded.size())) {
            case Room::made:
                break;
            case Room::waiting:
                transfer.paused = true;
                return CURL_WRITEFUNC_PAUSE;
            case Room::refused:
                transfer.overBytesInFlight = true;
                return 0;
        }
    }
    // Past the first claim, a piece never waits: it fits, or it is refused.
    const auto outcome = transfer.decoder->unfold(
        folded, [&transfer](std::string_view piece) { return keepPiece(transfer, piece) == Kept::kept; });
    switch (outcome) {
        case ContentDecoder::Outcome::Unfolded:
            return folded.size();
        case ContentDecoder::Outcome::Stopped:
            if (!transfer.bodyTooLarge) {
                transfer.overBytesInFlight = true;
            }
            return 0;
        case ContentDecoder::Outcome::Damaged:
            transfer.undecodable = "its content does not unfold: " + transfer.decoder->problem();
            return 0;
    }
    return 0;
}

std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& transfer = transferOf(context);
    const std::string_view piece(data, size * count);
    if (!transfer.encodingRead && !chooseDecoding(transfer)) {
        return 0;  // curl ends the transfer with a write error
    }
    if (transfer.decoder) {
        return receiveFolded(transfer, piece);
    }
    switch (keepPiece(transfer, piece)) {
        case Kept::kept:
            return piece.size();
        case Kept::waiting:
            transfer.paused = true;
            return CURL_WRITEFUNC_PAUSE;  // curl keeps the piece, and hands it over again once resumed
        case Kept::refused:
            return 0;
    }
    return 0;
}

// Whether the header block just ended belongs to the reply the transfer ends with: interim replies
// (1xx) and redirects that curl follows are skipped.
bool isFinalReply(const ActiveTransfer& transfer, long status) {
    const bool isRedirect = status >= 300 && status <= 399 && transfer.result.headers.contains("location");
    return status >= 200 && !isRedirect;
}

void reportHeadersIfFinal(ActiveTransfer& transfer) {
    if (!transfer.callbacks().receivedHeaders) {
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (!isFinalReply(transfer, status)) {
        return;
    }
    post(transfer, [status, headers = transfer.result.headers](const TransferCallbacks& callbacks) {
        callbacks.receivedHeaders(status, headers);
    });
}

// The result's header fields: for a reader who asked for them, and for what reads them while the
// transfer runs (the header callback, and progress over a range of a resource).
bool collectsHeaders(const ActiveTransfer& transfer) {
    return transfer.request.keepsHeaders || transfer.callbacks().receivedHeaders ||
           transfer.callbacks().receivedProgress;
}

std::size_t receiveHeader(char* data, std::size_t size, std::size_t count, void* context) {
    auto& transfer = transferOf(context);
    const std::size_t length = size * count;
    const std::string_view line(data, length);
    if (startsWith(line, "HTTP/")) {
        transfer.result.headers.clear();  // a new reply starts (after a redirect or a 100 Continue)
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        transfer.result.headers.insert_or_assign(toLower(trimmedView(line.substr(0, colon))),
                                                 std::string(trimmedView(line.substr(colon + 1))));
    } else if (trimmedView(line).empty()) {
        reportHeadersIfFinal(transfer);
    }
    return length;
}

// Bytes received and expected, counted over the whole resource when the reply is a range of it.
std::pair<double, double> resourceProgress(const ActiveTransfer& transfer, curl_off_t received,
                                           curl_off_t expected) {
    if (const auto range = contentRangeOf(transfer.result.headers);
        range && range->firstByte && range->total) {
        return {static_cast<double>(*range->firstByte + static_cast<std::uint64_t>(received)),
                static_cast<double>(*range->total)};
    }
    return {static_cast<double>(received), static_cast<double>(expected)};
}

void reportFraction(ActiveTransfer& transfer, double done, double total, double& last,
                    void (*call)(const TransferCallbacks&, double)) {
    if (total <= 0) {
        return;
    }
    const double fraction = std::min(done / total, 1.0);
    if (fraction != last) {
        last = fraction;
        post(transfer, [fraction, call](const TransferCallbacks& callbacks) { call(callbacks, fraction); });
    }
}

// A limit that counts from the last byte sent moves on with each byte. Only ever later: the driver, waking
// at the earlier time, finds the transfer within it and waits for the new one.
void extendLimitBySending(ActiveTransfer& transfer, curl_off_t sent) {
    if (!transfer.request.timeoutFromLastSent || !transfer.deadline || sent <= transfer.bytesSent) {
        return;
    }
    transfer.bytesSent = sent;
    transfer.deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(transfer.request.timeout);
}

int reportProgress(void* context, curl_off_t totalToReceive, curl_off_t received, curl_off_t totalToSend,
                   curl_off_t sent) {
    auto& transfer = transferOf(context);
    extendLimitBySending(transfer, sent);
    if (transfer.callbacks().sentProgress) {
        reportFraction(
            transfer, static_cast<double>(sent), static_cast<double>(totalToSend), transfer.lastFractionSent,
            [](const TransferCallbacks& callbacks, double fraction) { callbacks.sentProgress(fraction); });
    }
    if (transfer.callbacks().receivedProgress && totalToReceive > 0) {
        const auto [done, total] = resourceProgress(transfer, received, totalToReceive);
        reportFraction(transfer, done, total, transfer.lastFractionReceived,
                       [](const TransferCallbacks& callbacks, double fraction) {
                           callbacks.receivedProgress(fraction);
                       });
    }
    return 0;
}

bool addFormParts(ActiveTransfer& transfer) {
    transfer.mime = curl_mime_init(transfer.easy);
    for (const FormPart& part : transfer.request.formParts) {
        curl_mimepart* mimePart = curl_mime_addpart(transfer.mime);
        curl_mime_name(mimePart, part.name.c_str());
        if (part.filePath.empty()) {
            curl_mime_data(mimePart, part.value.data(), part.value.size());
            if (!part.fileName.empty()) {
                curl_mime_filename(mimePart, part.fileName.c_str());
            }
        } else if (curl_mime_filedata(mimePart, part.filePath.c_str()) != CURLE_OK) {
            return false;
        }
        if (!part.contentType.empty()) {
            curl_mime_type(mimePart, part.contentType.c_str());
        }
    }
    return curl_easy_setopt(transfer.easy, CURLOPT_MIMEPOST, transfer.mime) == CURLE_OK;
}

void setMethodAndBody(ActiveTransfer& transfer, bool wasGet) {
    const TransferRequest& request = transfer.request;
    CURL* easy = transfer.easy;
    if (request.method == "GET") {
        if (!wasGet) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        return;
    }
    if (request.method == "POST" && request.formParts.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        return;
    }
    if (request.method != "POST") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

}  // namespace

ActiveTransfer::ActiveTransfer(TransferId transferId, TransferRequest&& transferRequest,
                               TransferCallbacks&& transferCallbacks, OwnerFlag ownerFlag)
    : id(transferId),
      request(std::move(transferRequest)),
      ownerAlive(std::move(ownerFlag)),
      callbacks_(std::move(transferCallbacks)) {}

std::shared_ptr<const TransferCallbacks> ActiveTransfer::sharedCallbacks() {
    if (!sharedCallbacks_) {
        sharedCallbacks_ = std::make_shared<const TransferCallbacks>(std::move(callbacks_));
    }
    return sharedCallbacks_;
}

void ActiveTransfer::releaseClaim() {
    if (request.bytesInFlight && bytesClaimed > 0) {
        request.bytesInFlight->release(bytesClaimed);
    }
    bytesClaimed = 0;
}

void ActiveTransfer::handOverClaim() {
    result.heldBytes = BytesInFlight::hold(request.bytesInFlight, std::exchange(bytesClaimed, 0));
}

ActiveTransfer::~ActiveTransfer() {
    releaseClaim();
    curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
    curl_mime_free(mime);
}

namespace {

// Options every transfer shares, and the handle's own address for its callbacks: set once on a handle, kept
// while the handle serves plain transfers.
void setSharedOptions(CURL* easy, HandleState& state) {
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, kAcceptedEncodings);
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);  // unfolded as it is counted (receiveFolded)
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &state);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
}

HandleSettings settingsOf(const ActiveTransfer& transfer) {
    const TransferRequest& request = transfer.request;
    const bool watchesIdle = request.idleTimeout.count() > 0;
    return {
        .followRedirects = request.followRedirects,
        // A reply whose header fields nothing reads is not handed over line by line.
        .readsHeaders = collectsHeaders(transfer),
        .reportsProgress = transfer.callbacks().sentProgress || transfer.callbacks().receivedProgress ||
                           request.timeoutFromLastSent,
        // Refused at once when the announced length is over; a reply without one stops at the limit.
        .maxBodyBytes = static_cast<curl_off_t>(request.maxBodyBytes),
        .idleSeconds = watchesIdle ? std::max(1L, std::lround(std::ceil(request.idleTimeout.count()))) : 0L,
        .hasHeaderList = !request.headers.empty(),
        .isGet = request.method == "GET",
    };
}

// Sets each option whose value differs from what the handle carries (all of them on a handle that carries
// curl's defaults), so nothing stays from an earlier transfer.
void applySettings(CURL* easy, HandleState& state, const HandleSettings& wanted) {
    const HandleSettings* had = state.settings ? &*state.settings : nullptr;
    const auto differs = [had, &wanted](auto HandleSettings::*member) {
        return had == nullptr || had->*member != wanted.*member;
    };
    if (differs(&HandleSettings::followRedirects)) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, wanted.followRedirects ? 1L : 0L);
    }
    if (differs(&HandleSettings::readsHeaders)) {
        // Both unset when nothing reads them: with data and no function of its own, curl would hand the
        // header lines to the body's function.
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, wanted.readsHeaders ? receiveHeader : nullptr);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, wanted.readsHeaders ? &state : nullptr);
    }
    if (differs(&HandleSettings::reportsProgress)) {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, wanted.reportsProgress ? 0L : 1L);
    }
    if (differs(&HandleSettings::maxBodyBytes)) {
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, wanted.maxBodyBytes);
    }
    if (differs(&HandleSettings::idleSeconds)) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, wanted.idleSeconds > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, wanted.idleSeconds);
    }
}

}  // namespace

std::optional<HttpError> configure(ActiveTransfer& transfer) {
    if (transfer.easy == nullptr) {
        return HttpError::network(HttpError::kUnknown, "cannot create a transfer");
    }
    if (!transfer.handleState) {
        transfer.handleState = std::make_unique<HandleState>();
    }
    CURL* easy = transfer.easy;
    HandleState& state = *transfer.handleState;
    state.transfer = &transfer;
    state.errorText[0] = '\0';
    const TransferRequest& request = transfer.request;
    if (!state.settings) {
        setSharedOptions(easy, state);
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    const HandleSettings wanted = settingsOf(transfer);
    applySettings(easy, state, wanted);
    for (const std::string& header : request.headers) {
        transfer.headerList = curl_slist_append(transfer.headerList, header.c_str());
    }
    if (wanted.hasHeaderList || (state.settings && state.settings->hasHeaderList)) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);  // the list is the transfer's own
    }
    const bool wasGet = state.settings && state.settings->isGet;
    state.settings = wanted;
    if (!request.formParts.empty() && !addFormParts(transfer)) {
        return HttpError::network(HttpError::kFileNotReadable, "a form file cannot be read");
    }
    setMethodAndBody(transfer, wasGet);
    return std::nullopt;
}

bool leavesOptionsBehind(const ActiveTransfer& transfer) {
    const TransferRequest& request = transfer.request;
    return !request.formParts.empty() || (request.method != "GET" && request.method != "POST");
}

void concludeResult(ActiveTransfer& transfer, CURLcode code) {
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.result.status);
    if (!transfer.undecodable.empty()) {
        transfer.result.body = std::string();
        logFormat("refused the reply of %@: %@", addressWithoutQuery(transfer.request.url),
                  transfer.undecodable);
        transfer.result.error =
            HttpError::network(HttpError::kCannotDecodeContentData, "the reply's content does not unfold");
    } else if (transfer.bodyTooLarge || transfer.overBytesInFlight || code == CURLE_FILESIZE_EXCEEDED) {
        transfer.result.body = std::string();  // its storage goes at once
        const std::string reason =
            transfer.overBytesInFlight
                ? format("the replies in flight would hold more than their limit of %d bytes",
                         transfer.request.bytesInFlight->limit())
                : format("the reply is longer than the limit of %d bytes", transfer.request.maxBodyBytes);
        // Without its query, which may carry a member's password or token.
        logFormat("refused the reply of %@: %@", addressWithoutQuery(transfer.request.url), reason);
        transfer.result.error = HttpError::network(HttpError::kDataLengthExceedsMaximum, reason);
    } else if (code != CURLE_OK) {
        const std::string detail = transfer.handleState && transfer.handleState->errorText[0] != '\0'
                                       ? transfer.handleState->errorText
                                       : curl_easy_strerror(code);
        transfer.result.error = HttpError::network(networkErrorCode(code), detail);
    }
    if (transfer.result.error) {
        transfer.releaseClaim();
    } else {
        transfer.handOverClaim();  // the body is the reader's from here on
    }
}

void reportFinished(ActiveTransfer& transfer) {
    post(transfer, [result = std::move(transfer.result)](const TransferCallbacks& callbacks) mutable {
        callbacks.finished(std::move(result));
    });
}

void reportEnded(ActiveTransfer& transfer) {
    const TransferCallbacks& callbacks = transfer.callbacks();
    const bool reportsOnlyItsEnd = !callbacks.receivedData && !callbacks.sentProgress &&
                                   !callbacks.receivedHeaders && !callbacks.receivedProgress;
    if (!reportsOnlyItsEnd) {
        reportFinished(transfer);  // after the reports waiting in the loop's queue
    } else if (transfer.ownerAlive->load()) {
        callbacks.finished(std::move(transfer.result));
    }
}

}  // namespace vorn::platform
