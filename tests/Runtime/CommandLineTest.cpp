/*
 * Feeds argument lists to parseCommandLine and checks the three parts of its answer. run holds the
 * options and is set only when the application should start, ok says whether the arguments were
 * acceptable, and message is the text to show. They have to be read separately: a request for help
 * is ok but has no run.
 */
#include <gtest/gtest.h>

#include "apps/vornia/Runtime/CommandLine.h"

namespace vorn::runtime {
namespace {

// Fixes the two default folders, application first and data second, so that the tests can tell a
// default from a given value.
ParsedCommandLine parse(const std::vector<std::string>& arguments) {
    return parseCommandLine(arguments, "/demo/app", "/home/u/.local/share/vornia");
}

TEST(CommandLine, RunTakesItsOptionsAndDefaults) {
    const auto defaults = parse({"run"});
    ASSERT_TRUE(defaults.run);
    EXPECT_EQ(defaults.run->appFolder, "/demo/app");
    EXPECT_EQ(defaults.run->dataFolder, "/home/u/.local/share/vornia");
    EXPECT_FALSE(defaults.run->server);
    EXPECT_FALSE(defaults.run->verbose);

    const auto given =
        parse({"run", "--app", "a", "--data", "d", "--server", "127.0.0.1:8600", "--script", "s"});
    ASSERT_TRUE(given.run);
    EXPECT_EQ(given.run->appFolder, "a");
    EXPECT_EQ(given.run->dataFolder, "d");
    EXPECT_EQ(given.run->server, "127.0.0.1:8600");
    EXPECT_EQ(given.run->script, "s");
    EXPECT_FALSE(given.run->pushToken);
    // The value may also be joined to its option with an equals sign.
    EXPECT_EQ(parse({"run", "--app=b"}).run->appFolder, "b");
    // Built by length because a token may hold zero bytes. The 64 digits below give 32 bytes, with
    // the angle brackets and spaces skipped: "00" is token[0] and "ff" is token[1].
    std::string token(32, '\0');
    token[1] = '\xff';
    EXPECT_EQ(parse({"run", "--push-token",
                     "<00ff0000 00000000 00000000 00000000 00000000 00000000 00000000 00000000>"})
                  .run->pushToken,
              token);
    // The switch takes no value, so the option after it keeps its own.
    for (const std::string verbose : {"--verbose", "-v"}) {
        const auto chatty = parse({"run", verbose, "--data", "d"});
        ASSERT_TRUE(chatty.run) << chatty.message;
        EXPECT_TRUE(chatty.run->verbose);
        EXPECT_EQ(chatty.run->dataFolder, "d");
    }
}

TEST(CommandLine, TheServerIsAHostWithAtMostAPort) {
    for (const std::string server : {"localhost", "127.0.0.1:8600", "shop-1.example.com:1", "h:65535"}) {
        EXPECT_EQ(parse({"run", "--server", server}).run->server, server);
    }
    // In turn: nothing, no host, no port after the colon, too long a port, a letter in the port, a
    // second colon, a scheme, a path, a space and a byte outside ASCII.
    for (const std::string server : {"", ":80", "host:", "host:123456", "host:8a", "host:80:81",
                                     "http://host", "host/path", "host name", "h\xc3\xa9"}) {
        const auto parsed = parse({"run", "--server", server});
        EXPECT_FALSE(parsed.run) << server;
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the text; what follows is left open.
        EXPECT_EQ(parsed.message.rfind("vornia: --server takes HOST or HOST:PORT", 0), 0u) << server;
    }
}

TEST(CommandLine, BadArgumentsExplainThemselves) {
    struct Case {
        std::vector<std::string> arguments;
        std::string start;
    };
    // An option followed by another option counts as lacking its value, so "--data" is not taken
    // as the server. The token cases differ: "0g" has a wrong digit, "abc" an odd number of
    // digits, and "00ff10ab" is valid hexadecimal but makes 4 bytes instead of 32.
    for (const Case& c :
         {Case{{"fly"}, "vornia: unknown command \"fly\""},
          Case{{"run", "--app"}, "vornia: --app needs a value"},
          Case{{"run", "--server", "--data"}, "vornia: --server needs a value"},
          Case{{"run", "--server", "http://x/y"}, "vornia: --server takes HOST or HOST:PORT"},
          Case{{"run", "--push-token", "0g"}, "vornia: --push-token takes hexadecimal digits"},
          Case{{"run", "--push-token", "abc"}, "vornia: --push-token takes hexadecimal digits"},
          Case{{"run", "--push-token", "00ff10ab"},
               "vornia: --push-token takes a device token: a device token is 32 bytes (64 hexadecimal "
               "digits), "
               "not 4"},
          Case{{"run", "--colour", "red"}, "vornia: unknown option \"--colour\""},
          Case{{"run", "-x"}, "vornia: unknown option \"-x\""},
          Case{{"run", "--help=me"}, "vornia: --help takes no value"},
          Case{{"run", "--app", "a", "stray"}, "vornia: unexpected argument \"stray\""}}) {
        const auto parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.ok);
        EXPECT_FALSE(parsed.run);
        EXPECT_EQ(parsed.message.rfind(c.start, 0), 0u) << parsed.message;
    }
    EXPECT_TRUE(parse({"help"}).ok);
    // Help wins over the options before it: the line is accepted, yet run stays empty.
    EXPECT_TRUE(parse({"run", "--app", "a", "-h"}).ok);
    EXPECT_FALSE(parse({"run", "--app", "a", "-h"}).run);
    // No arguments at all is an error, unlike help, but its message is the usage text.
    EXPECT_FALSE(parse({}).ok);
    const std::string usage = parse({}).message;
    EXPECT_NE(usage.find("usage: vornia run"), std::string::npos);
    for (const char* option :
         {"--app DIR", "--data DIR", "--server HOST", "--script FILE", "--push-token HEX", "-h, --help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace vorn::runtime
