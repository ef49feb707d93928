#include <algorithm>

#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Net/NetTest.h"

namespace vorn {
namespace {

using platform::Dictionary;
using platform::HttpError;
using testing::NetTest;

struct Outcome {
    std::optional<Dictionary> reply;
    std::optional<HttpError> error;
    int calls = 0;
};

class JsonEngineTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        engine_ = VornJsonEngine::resetSharedEngine(server_.hostName() + "/Vornia");
        engine_->setProjectId("p42");
        engine_->useCache();
    }
    void TearDown() override {
        engine_.reset();
        VornJsonEngine::resetSharedEngine("");
        NetTest::TearDown();
    }

    // Sends `action` and runs the loop until one of the callbacks ran.
    Outcome submit(std::string_view action, Dictionary* params) {
        auto outcome = std::make_shared<Outcome>();
        engine_->submitRequest(
            action, params,
            [outcome](const Dictionary& reply) {
                outcome->reply = reply;
                ++outcome->calls;
            },
            [outcome](const HttpError& error) {
                outcome->error = error;
                ++outcome->calls;
            });
        runUntil([&] { return outcome->calls > 0; });
        drain();
        return *outcome;
    }

    // The parameters `texts` arrive with, sent as texts and as the dictionary of the same texts.
    std::pair<std::multimap<std::string, std::string>, std::multimap<std::string, std::string>> sentBothWays(
        const std::string& action, const std::string& method, platform::TextEntries texts) {
        const std::string asTexts = "texts/" + method + "/" + action;
        const std::string asDictionary = "dictionary/" + method + "/" + action;
        int answered = 0;
        const auto onReply = [&](const Dictionary&) {
            ++answered;
        };
        const auto onError = [&](const HttpError& error) {
            ADD_FAILURE() << error.description;
            ++answered;
        };
        for (const std::string& path : {asTexts, asDictionary}) {
            server_.serve("/Vornia/" + path.substr(0, path.find('?')), R"(vorniacallback({"ok":1}))");
        }
        engine_->submitRequest(asTexts, texts, onReply, onError, method);
        Dictionary dictionary = platform::textDictionary(texts);
        engine_->submitRequest(asDictionary, &dictionary, onReply, onError, method);
        runUntil([&] { return answered == 2; });
        const auto sent = [&](const std::string& path) {
            const auto requests = server_.requestsFor("/Vornia/" + path.substr(0, path.find('?')));
            EXPECT_EQ(requests.size(), 1u);
            return requests.empty() ? std::multimap<std::string, std::string>() : requests[0].query;
        };
        return {sent(asTexts), sent(asDictionary)};
    }

    // Two callers send the same request before the loop turns, so the second joins the first.
    void submitTwiceAtOnce(std::string_view action, const std::function<void(const Dictionary&)>& onReply) {
        for (int caller = 0; caller < 2; ++caller) {
            Dictionary params = {{"current", "1"}};
            engine_->submitRequest(action, &params, onReply,
                                   [](const HttpError& error) { ADD_FAILURE() << error.description; });
        }
    }

    std::shared_ptr<VornJsonEngine> engine_;
};

TEST_F(JsonEngineTest, RequestCarriesTheCallerParametersTheCallbackNameAndTheProjectId) {
    server_.serve("/Vornia/tabs_getMember.action", R"(vorniacallback({"name":"Ann","n":1}))");
    Dictionary params = {{"memberId", "7 & 8"}, {"current", 1}};

    const Outcome outcome = submit("tabs_getMember.action", &params);

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(*outcome.reply, (Dictionary{{"name", "Ann"}, {"n", 1}}));
    EXPECT_EQ(
        params,
        (Dictionary{
            {"memberId", "7 & 8"}, {"current", 1}, {"jsoncallback", "vorniacallback"}, {"appId", "p42"}}));
    const auto requests = server_.requestsFor("/Vornia/tabs_getMember.action");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].queryValue("memberId"), "7 & 8");
    EXPECT_EQ(requests[0].queryValue("current"), "1");
    EXPECT_EQ(requests[0].queryValue("jsoncallback"), "vorniacallback");
    EXPECT_EQ(requests[0].queryValue("appId"), "p42");
    // What a phone asks for, not every encoding the HTTP library knows.
    EXPECT_EQ(requests[0].headers.at("Accept-Encoding"), "gzip, deflate");
}

// Each kind of value as it travels: texts escaped, numbers printed, flags as 1 or 0, lists and records as
// JSON text; in the query of a GET and in the form body of any other method alike.
TEST_F(JsonEngineTest, EveryKindOfParameterValueTravelsInQueryAndFormBody) {
    for (const std::string method : {"GET", "POST"}) {
        SCOPED_TRACE(method);
        const std::string action = method + ".action";
        server_.serve("/Vornia/" + action, R"(vorniacallback({"ok":true,"n":1}))");
        Dictionary params = {{"title", "西湖龙井 a=b&c"},
                             {"price", 16.5},
                             {"count", 3},
                             {"agreed", true},
                             {"muted", false},
                             {"ids", {1, 2}},
                             {"empty", ""}};
        bool answered = false;
        engine_->submitRequest(
            action, &params, [&](const Dictionary&) { answered = true; },
            [](const HttpError& error) { ADD_FAILURE() << error.description; }, method);
        runUntil([&] { return answered; });

        const auto requests = server_.requestsFor("/Vornia/" + action);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, method);
        EXPECT_EQ(requests[0].queryValue("title"), "西湖龙井 a=b&c");
        EXPECT_EQ(requests[0].queryValue("price"), "16.5");
        EXPECT_EQ(requests[0].queryValue("count"), "3");
        EXPECT_EQ(requests[0].queryValue("agreed"), "1");
        EXPECT_EQ(requests[0].queryValue("muted"), "0");
        EXPECT_EQ(requests[0].queryValue("ids"), "[1,2]");
        EXPECT_EQ(requests[0].query.count("empty"), 1u);
        EXPECT_EQ(requests[0].queryValue("jsoncallback"), "vorniacallback");
        EXPECT_EQ(requests[0].query.size(), 9u);
    }
}

// Texts written as a braced list travel as their dictionary would: escaped, with the engine's two entries
// after them; of equal keys the first counts, and the engine's own entries replace the caller's.
TEST_F(JsonEngineTest, TextParametersTravelAsTheirDictionaryWould) {
    using Query = std::multimap<std::string, std::string>;
    for (const std::string method : {"GET", "POST"}) {
        SCOPED_TRACE(method);
        auto [texts, dictionary] = sentBothWays(
            "plain.action", method, {{"customizeTabId", "12"}, {"title", "西湖 a=b&c?"}, {"empty", ""}});
        EXPECT_EQ(texts, (Query{{"customizeTabId", "12"},
                                {"title", "西湖 a=b&c?"},
                                {"empty", ""},
                                {"jsoncallback", "vorniacallback"},
                                {"appId", "p42"}}));
        EXPECT_EQ(texts, dictionary);

        std::tie(texts, dictionary) =
            sentBothWays("equal.action", method, {{"current", "1"}, {"jsoncallback", "x"}, {"current", "2"}});
        EXPECT_EQ(texts, (Query{{"current", "1"}, {"jsoncallback", "vorniacallback"}, {"appId", "p42"}}));
        EXPECT_EQ(texts, dictionary);

        std::tie(texts, dictionary) = sentBothWays("none.action", method, {});
        EXPECT_EQ(texts, (Query{{"jsoncallback", "vorniacallback"}, {"appId", "p42"}}));
    }
    // An action with a query of its own: the parameters follow it.
    const auto [texts, dictionary] = sentBothWays("own.action?kind=a", "GET", {{"current", "3"}});
    EXPECT_EQ(texts, dictionary);
    const auto requests = server_.requestsFor("/Vornia/texts/GET/own.action");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target,
              "/Vornia/texts/GET/own.action?kind=a&current=3&jsoncallback=vorniacallback&appId=p42");
}

TEST_F(JsonEngineTest, RequestWithoutDictionaryCarriesNoParameters) {
    server_.serve("/Vornia/tabs_getAnimation.action", R"(vorniacallback({"imageURL":[]}))");

    const Outcome outcome = submit("tabs_getAnimation.action", nullptr);

    EXPECT_EQ(*outcome.reply, (Dictionary{{"imageURL", Dictionary::array()}}));
    const auto requests = server_.requestsFor("/Vornia/tabs_getAnimation.action");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].query.empty());
}

TEST_F(JsonEngineTest, WithoutProjectIdTheAppIdIsLeftOut) {
    server_.serve("/Vornia/a.action", R"(vorniacallback({"ok":true}))");
    engine_->setProjectId(std::nullopt);
    Dictionary params = Dictionary::object();

    submit("a.action", &params);

    EXPECT_EQ(params, (Dictionary{{"jsoncallback", "vorniacallback"}}));
    EXPECT_EQ(server_.requestsFor("/Vornia/a.action").at(0).query.count("appId"), 0u);
}

TEST(ReplyEnvelope, UnwrapsOnlyWhatTheServerWrapped) {
    const struct {
        std::string body;
        std::string expected;  // JSON text; "null" for nothing
    } cases[] = {
        {R"({"a":"1234567"})", "null"},                    // valid JSON, but 15 characters
        {R"({"a":"12345678"})", "null"},                   // 16 characters
        {R"({"a":"123456789"})", R"({"a":"123456789"})"},  // 17 characters of plain JSON
        {"[1,2,3,4,5,6,7,8,9]", "[1,2,3,4,5,6,7,8,9]"},
        {R"(vorniacallback({"a":1}))", R"({"a":1})"},
        {R"(vorniacallback([{"a":1}]))", R"([{"a":1}])"},
        {R"(vorniacallback({"a":1});)", "null"},  // a trailing ";" keeps the ")"
        {"vorniacallback({\"a\":1})\n", "null"},  // so does a line break
        {"vorniacallback(not json at all)", "null"},
        {R"(xvorniacallback({"a":1}))", "null"},  // the prefix counts only at the start
        {R"(vorniacallback("a text, not a record"))", "null"},
        {"vorniacallback({\"a\":\"\xff\xfe\"})", "null"},  // not UTF-8
        // Long replies are checked for UTF-8 by the parse itself: anywhere in them, any fault.
        {"vorniacallback({\"long\":\"" + std::string(80, 'x') + "\",\"a\":\"\xC0\xAF\"})", "null"},
        {"vorniacallback({\"long\":\"" + std::string(80, 'x') + "\",\"a\":\"\xED\xA0\x80\"})", "null"},
        {"vorniacallback({\"long\":\"" + std::string(80, 'x') + "\",\"a\":\"\xE5\xBC\"})", "null"},
        {"vorniacallback({\"long\":\"" + std::string(80, 'x') + "\",\"a\":1}\xFF)", "null"},
        {"vorniacallback({\"long\":\"" + std::string(80, 'x') + "\",\"a\":\"\xF0\x9F\x98\x80\"})",
         "{\"long\":\"" + std::string(80, 'x') + "\",\"a\":\"\xF0\x9F\x98\x80\"}"},
        {R"(vorniacallback({"名字":"张三李四"}))", R"({"名字":"张三李四"})"},
        {"", "null"},
    };
    for (const auto& [body, expected] : cases) {
        EXPECT_EQ(valueOfWrappedReply(body), Dictionary::parse(expected)) << body;
    }
}

TEST(ReplyEnvelope, CountsLengthInUtf16Units) {
    EXPECT_EQ(utf16LengthOfUtf8("abc"), 3u);
    EXPECT_EQ(utf16LengthOfUtf8("张三"), 2u);
    EXPECT_EQ(utf16LengthOfUtf8("\xF0\x9F\x98\x80"), 2u);    // outside the basic plane: a surrogate pair
    EXPECT_EQ(utf16LengthOfUtf8("\xC0\xAF"), std::nullopt);  // overlong form
    EXPECT_EQ(utf16LengthOfUtf8("\xE5\xBC"), std::nullopt);  // cut short
}

TEST(ReplyEnvelope, ToValueAnswersOnlyObjectsAndArrays) {
    EXPECT_EQ(VornJsonEngine::toValue(R"({"a":1})"), (Dictionary{{"a", 1}}));
    EXPECT_EQ(VornJsonEngine::toValue("[]"), Dictionary::array());
    EXPECT_TRUE(VornJsonEngine::toValue("12").is_null());
    EXPECT_TRUE(VornJsonEngine::toValue("{").is_null());
    EXPECT_TRUE(VornJsonEngine::toValue(std::nullopt).is_null());
}

TEST_F(JsonEngineTest, ShortOrInvalidRepliesReachTheCompletionWithNothingAndLogWhy) {
    const std::string longText = "vorniacallback({\"list\":[\"" + std::string(100, 'x');
    const struct {
        const char* action;
        std::string body;
        const char* logged;
    } cases[] = {
        {"short.action", R"({"a":1})", "reply of short.action refused: 7 bytes, shorter than any reply"},
        {"broken.action", "vorniacallback(<html>oops</html>)",
         "reply of broken.action refused: not JSON at byte 1"},
        {"cut.action", longText, "reply of cut.action refused: cut short after 110 bytes"},
        {"latin.action", longText + "\xE9\"]})", "reply of latin.action refused: not UTF-8"},
        {"text.action", R"(vorniacallback("a text, not a record"))",
         "reply of text.action refused: JSON that is neither an object nor an array"},
    };
    for (const auto& each : cases) {
        server_.serve(std::string("/Vornia/") + each.action, each.body);
        Dictionary params = {{"password", "hunter2"}};
        ::testing::internal::CaptureStderr();
        const Outcome outcome = submit(each.action, &params);
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(outcome.calls, 1) << each.action;
        EXPECT_FALSE(outcome.error) << each.action;
        EXPECT_TRUE(outcome.reply->is_null()) << each.action;
        EXPECT_EQ(log, std::string(each.logged) + "\n");
    }
}

TEST_F(JsonEngineTest, AReplyNestedWithoutEndIsMalformedAndOneTooLongFails) {
    server_.serve("/Vornia/deep.action",
                  "vorniacallback({\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "})");
    Dictionary params = Dictionary::object();
    const Outcome deep = submit("deep.action", &params);
    ASSERT_EQ(deep.calls, 1);
    EXPECT_TRUE(deep.reply->is_null());

    engine_->setMaxReplyBytes(1000);
    std::string noise;
    for (int i = 0; i < 5000; ++i) {
        noise += static_cast<char>((i * 7919) % 251);
    }
    // Text the server may compress (the limit holds for what it unfolds into), and bytes of a known length.
    server_.serve("/Vornia/long.action", "vorniacallback({\"a\":\"" + std::string(5000, 'x') + "\"})");
    server_.serve("/Vornia/noise.action", testing::Reply{.body = noise, .contentType = "image/png"});
    server_.serve("/Vornia/fits.action", "vorniacallback({\"a\":\"" + std::string(900, 'x') + "\"})");
    for (const char* action : {"long.action", "noise.action"}) {
        const Outcome outcome = submit(action, &params);
        ASSERT_EQ(outcome.calls, 1) << action;
        ASSERT_TRUE(outcome.error) << action;
        EXPECT_EQ(outcome.error->code, HttpError::kDataLengthExceedsMaximum) << action;
    }
    EXPECT_EQ(platform::stringForKey(*submit("fits.action", &params).reply, "a").size(), 900u);
}

TEST_F(JsonEngineTest, FailureStatusReachesOnlyTheErrorCallbackWithTheStatus) {
    server_.answerWithStatus("/Vornia/gone.action", 404);
    server_.answerWithStatus("/Vornia/broken.action", 503);
    server_.answerWithStatus("/Vornia/moved.action", 399);
    Dictionary params = Dictionary::object();

    const Outcome notFound = submit("gone.action", &params);
    const Outcome unavailable = submit("broken.action", &params);
    const Outcome oddSuccess = submit("moved.action", &params);

    ASSERT_EQ(notFound.calls, 1);
    EXPECT_FALSE(notFound.reply);
    EXPECT_TRUE(notFound.error->isStatus());
    EXPECT_EQ(notFound.error->code, 404);
    EXPECT_EQ(unavailable.error->code, 503);
    EXPECT_FALSE(oddSuccess.error);
}

// Whichever screen sent it, a failed request is logged once, by the engine, with its address and why;
// never with its query, which may hold a password.
TEST_F(JsonEngineTest, EveryFailedRequestLogsOneLineWithItsAddressAndTheReason) {
    engine_->setMaxReplyBytes(1000);
    server_.serve("/Vornia/tabs_getWelcomeWords.action",
                  "vorniacallback({\"a\":\"" + std::string(5000, 'x') + "\"})");
    server_.answerWithStatus("/Vornia/tabs_getFlexiForm.action", 503);
    const std::string base = "http://" + server_.hostName() + "/Vornia/";
    const struct {
        const char* action;
        std::string logged;
    } cases[] = {
        {"tabs_getWelcomeWords.action", "refused the reply of " + base + "tabs_getWelcomeWords.action: "},
        {"tabs_getFlexiForm.action",
         "request to " + base + "tabs_getFlexiForm.action failed: HTTP status 503\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.action);
        Dictionary params = {{"password", "hunter2"}};
        ::testing::internal::CaptureStderr();
        const Outcome outcome = submit(each.action, &params);
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(log.rfind(each.logged, 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    }
}

TEST_F(JsonEngineTest, TimeOutAndRefusedConnectionReachTheErrorCallback) {
    server_.neverAnswer("/Vornia/silent.action");
    engine_->setTimeoutInterval(platform::Duration(0.3));
    Dictionary params = Dictionary::object();

    const Outcome timedOut = submit("silent.action", &params);

    ASSERT_EQ(timedOut.calls, 1);
    EXPECT_EQ(timedOut.error->code, HttpError::kTimedOut);
    EXPECT_FALSE(timedOut.error->isStatus());

    int closedPort = 0;
    {
        testing::TestHttpServer closed;
        closedPort = closed.port();
    }
    engine_ = VornJsonEngine::resetSharedEngine("127.0.0.1:" + std::to_string(closedPort) + "/Vornia");
    const Outcome refused = submit("a.action", &params);
    ASSERT_EQ(refused.calls, 1);
    EXPECT_EQ(refused.error->code, HttpError::kCannotConnectToHost);
}

TEST_F(JsonEngineTest, IdenticalQueuedGetsAreAnsweredByOneRequestAndBothCallbacks) {
    server_.serve("/Vornia/list.action", R"(vorniacallback({"pageList":[1,2]}))");
    std::vector<Dictionary> replies;
    submitTwiceAtOnce("list.action", [&](const Dictionary& reply) { replies.push_back(reply); });
    runUntil([&] { return replies.size() == 2; });

    EXPECT_EQ(replies[0], replies[1]);
    EXPECT_EQ(server_.requestsFor("/Vornia/list.action").size(), 1u);
}

// The first caller of a joined request lets the engine go from its completion: the others are still
// answered, and nothing of the engine is touched after it went.
TEST_F(JsonEngineTest, AnEngineLetGoByTheFirstCompletionOfAJoinedRequestStillAnswersTheOthers) {
    server_.serve("/Vornia/list.action", R"(vorniacallback({"pageList":[1,2]}))");
    std::vector<Dictionary> replies;
    submitTwiceAtOnce("list.action", [&](const Dictionary& reply) {
        replies.push_back(reply);
        engine_.reset();
        VornJsonEngine::resetSharedEngine("");
    });
    runUntil([&] { return replies.size() == 2; });

    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1], Dictionary::parse(R"({"pageList":[1,2]})"));
}

// A GET nobody waits for any more, cancelled by its caller or left by an owner that is gone, is never
// joined: the same GET sent afterwards reaches the server as a request of its own and gets its answer.
TEST_F(JsonEngineTest, AGetWhoseCallerGaveUpIsNeverJoined) {
    struct Case {
        const char* what;
        bool cancels;  // else the caller's owner goes
    };
    for (const Case& c : {Case{"cancelled", true}, Case{"owner gone", false}}) {
        SCOPED_TRACE(c.what);
        const std::string action = std::string(c.cancels ? "cancelled" : "abandoned") + ".action";
        server_.neverAnswer("/Vornia/" + action);
        auto owner = std::make_shared<int>(0);
        std::vector<HttpError> firstErrors;
        int firstReplies = 0;
        Dictionary params = {{"current", "1"}};
        const auto request = engine_->submitRequest(
            owner, action, &params, [&](Dictionary&&) { ++firstReplies; },
            [&](const HttpError& error) { firstErrors.push_back(error); });
        runUntil([&] { return server_.requestsFor("/Vornia/" + action).size() == 1; });
        if (c.cancels) {
            engine_->cancelRequest(request);
        } else {
            owner.reset();
        }

        server_.serve("/Vornia/" + action, R"(vorniacallback({"ok":1}))");
        Dictionary again = {{"current", "1"}};
        const Outcome retried = submit(action, &again);
        EXPECT_EQ(retried.reply, Dictionary::parse(R"({"ok":1})"));
        EXPECT_EQ(server_.requestsFor("/Vornia/" + action).size(), 2u);
        EXPECT_EQ(firstReplies, 0);
        if (c.cancels) {
            ASSERT_EQ(firstErrors.size(), 1u);
            EXPECT_EQ(firstErrors[0].code, HttpError::kCancelled);
        } else {
            EXPECT_TRUE(firstErrors.empty());
        }
    }
}

// One of two callers of a joined GET cancels: the other still gets the answer of the one request, and a
// GET sent after the cancel goes out on its own.
TEST_F(JsonEngineTest, ACallerThatCancelsLeavesTheOthersTheirAnswer) {
    server_.serve("/Vornia/list.action", R"(vorniacallback({"pageList":[1,2]}))");
    std::vector<Dictionary> replies;
    std::vector<long> errors;
    const auto onReply = [&](Dictionary&& reply) {
        replies.push_back(std::move(reply));
    };
    const auto onError = [&](const HttpError& error) {
        errors.push_back(error.code);
    };
    Dictionary params = {{"current", "1"}};
    const auto leaving = engine_->submitRequest("list.action", &params, onReply, onError);
    engine_->submitRequest("list.action", &params, onReply, onError);
    engine_->cancelRequest(leaving);
    EXPECT_TRUE(errors.empty()) << "the cancelled caller hears of it on a later turn";
    engine_->submitRequest("list.action", &params, onReply, onError);

    runUntil([&] { return replies.size() == 2 && errors.size() == 1; });
    drain();
    EXPECT_EQ(errors, std::vector<long>{HttpError::kCancelled});
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(server_.requestsFor("/Vornia/list.action").size(), 2u);
    EXPECT_EQ(engine_->waitingGetCount(), 0u);
}

TEST_F(JsonEngineTest, ARequestLeavesThePictureCacheAsItWas) {
    server_.serveWithEntityTag("/picture.png", "PNG-BYTES", "\"v1\"");
    server_.serve("/Vornia/a.action", R"(vorniacallback({"ok":"yes"}))");
    const auto pictures = VornImageEngine::resetSharedEngine();
    pictures->useCache();
    ASSERT_NE(pictures->cacheDirectoryName(), engine_->cacheDirectoryName());
    const auto load = [&] {
        std::optional<bool> inCache;
        pictures->loadImage(
            server_.url("/picture.png"),
            [&](const std::string&, const std::string&, bool fromCache) {
                inCache = inCache.value_or(fromCache);
            },
            [](const HttpError& error, const std::string&) { ADD_FAILURE() << error.description; });
        runUntil([&] { return inCache.has_value(); });
        return *inCache;
    };
    ASSERT_FALSE(load());
    const auto& files = platform::FileManager::defaultManager();
    const auto stored = files.contentsOfDirectory(pictures->cacheDirectoryName());
    ASSERT_FALSE(stored.empty());

    Dictionary params = Dictionary::object();
    submit("a.action", &params);
    submit("a.action", &params);

    EXPECT_EQ(files.contentsOfDirectory(pictures->cacheDirectoryName()), stored);
    EXPECT_TRUE(load()) << "the picture is handed over from the cache, not fetched again first";
    VornImageEngine::resetSharedEngine();
}

TEST_F(JsonEngineTest, EmptyingTheRequestCacheRemovesFilesLeftInItsFolder) {
    const auto& files = platform::FileManager::defaultManager();
    const std::string folder = engine_->cacheDirectoryName();
    ASSERT_TRUE(files.createDirectory(folder));
    ASSERT_TRUE(files.writeAtomically(folder + "/left-by-an-earlier-run.body", "x"));
    server_.serve("/Vornia/a.action", R"(vorniacallback({"ok":"yes"}))");
    Dictionary params = Dictionary::object();
    submit("a.action", &params);
    EXPECT_TRUE(files.contentsOfDirectory(folder).empty());
}

TEST_F(JsonEngineTest, SharedEngineKeepsTheFirstHost) {
    const auto first = VornJsonEngine::resetSharedEngine("first.example/Vornia");
    EXPECT_EQ(VornJsonEngine::sharedEngine("second.example/Vornia"), first);
    EXPECT_EQ(VornJsonEngine::sharedEngine()->hostName(), "first.example/Vornia");
}

}  // namespace
}  // namespace vorn
