// The chat's wire form without a server: addresses, send dates, attachments and the outgoing properties.
#include <gtest/gtest.h>

#include "Classes/Modules/Chat/ChatWireFormat.h"
#include "Platform/Foundation/Dates.h"

namespace vorn::chat {
namespace {

// The domain decides which suffix is taken off incoming addresses and added to outgoing ones.
const ChatWireFormat kWire("chat.vornia.test");
// A fixed present, so the cases that fall back to the current time have an exact expected text.
const auto kNow = std::chrono::system_clock::from_time_t(1700000000);

// Builds a message in the agent's form: a body, then a properties list whose entries hold a name
// and a value child. The argument is a vector of pairs and not a map so that a test can repeat a
// name and choose the order.
XmppElement incoming(const std::vector<std::pair<std::string, std::string>>& properties) {
    XmppElement message("message");
    message.setAttribute("type", "chat").setAttribute("from", "listener@chat.vornia.test/desk");
    message.setAttribute("to", "device@chat.vornia.test");
    message.addChild(XmppElement("body").setText("hi"));
    XmppElement list("properties", kMessagePropertiesNs);
    for (const auto& [name, value] : properties) {
        XmppElement property("property");
        property.addChild(XmppElement("name").setText(name));
        property.addChild(XmppElement("value").setText(value));
        list.addChild(property);
    }
    message.addChild(list);
    return message;
}

TEST(ChatWireFormatTest, SendDateForms) {
    // Expected texts come from formatDate, so they hold in whatever time zone the tests run.
    const std::string whole = platform::formatDate(std::chrono::system_clock::from_time_t(1600000000));
    const struct {
        const char* property;
        std::string expected;
    } cases[] = {
        {"1600000000", whole},
        {"1600000000000", whole},
        {"1600000000999", whole},  // milliseconds do not show
        {"1600000000.5", whole},
        {"", platform::formatDate(kNow)},
        {" \n ", platform::formatDate(kNow)},
        {"soon", platform::formatDate(std::chrono::system_clock::from_time_t(0))},
        {"1e300", platform::formatDate(std::chrono::system_clock::from_time_t(0))},
    };
    // Seconds and milliseconds of the same moment give the same text. A blank value takes the time
    // passed in, while one that is no usable number, such as "soon" or the far too large "1e300",
    // falls back to the epoch.
    for (const auto& testCase : cases) {
        EXPECT_EQ(ChatWireFormat::sendDateText(testCase.property, kNow), testCase.expected)
            << testCase.property;
    }
}

TEST(ChatWireFormatTest, ParsesTheAgentsMessage) {
    const auto record = kWire.parseMessage(incoming({{"customizeTabId", "77"},
                                                     {"title", "first"},
                                                     {"title", "second"},
                                                     {"sendDate", "1600000000"},
                                                     {"attachment", "http://x/p.png"},
                                                     {"mT", "3"},
                                                     {"mK", "900"},
                                                     {"appID", "ignored"}}),
                                           kNow);
    EXPECT_EQ(record["from"], "listener");
    EXPECT_EQ(record["to"], "device");
    EXPECT_EQ(record["body"], "hi");
    // Of two properties with the same name the later one wins.
    EXPECT_EQ(record["title"], "second");
    EXPECT_EQ(record["customizetabid"], "77");
    // The one customizeTabId property fills both this key and customizetabid.
    EXPECT_EQ(record["tabID"], "77");
    EXPECT_EQ(record["mT"], "3");
    EXPECT_EQ(record["mK"], "900");
    // Both keys hold the same formatted date.
    EXPECT_EQ(record["senddate"], record["time"]);
    EXPECT_EQ(record["chat_agent"], "@chat.vornia.test");
    EXPECT_EQ(record["send"], true);
    // Follows from the attachment alone: a non-empty one makes the message a picture and is also
    // stored as imageurl. The mT value of 3 has no say in it.
    EXPECT_EQ(record["messagetype"], 1);
    EXPECT_EQ(record["imageurl"], "http://x/p.png");
    EXPECT_FALSE(record.contains("appID"));
    EXPECT_FALSE(record.contains("uri"));  // a missing property leaves its key out

    // An empty attachment counts as none, so the message stays a text and neither of the picture's
    // keys appears.
    const auto plain = kWire.parseMessage(incoming({{"attachment", ""}}), kNow);
    EXPECT_EQ(plain["messagetype"], 0);
    EXPECT_FALSE(plain.contains("attachment"));
    EXPECT_FALSE(plain.contains("imageurl"));
}

TEST(ChatWireFormatTest, FiltersAddresses) {
    // Between them the two calls remove the trailing "/res/x" and both occurrences of
    // "@chat.vornia.test", which leaves "ab" and "cd" joined.
    EXPECT_EQ(kWire.filterServerNameString(
                  ChatWireFormat::filterUnavailableString("ab@chat.vornia.testcd@chat.vornia.test/res/x")),
              "abcd");
    EXPECT_EQ(ChatWireFormat::filterUnavailableString(""), "");
    // An error presence gives no record, whereas one without a type is read as available.
    EXPECT_FALSE(kWire.parsePresence(XmppElement("presence").setAttribute("type", "error")));
    EXPECT_EQ((*kWire.parsePresence(XmppElement("presence")))["type"], "available");
}

TEST(ChatWireFormatTest, OutgoingMessageCarriesEightPropertiesInOrder) {
    // Half of the eight properties and more have no value here, token among them, to show what
    // happens to missing ones.
    platform::Dictionary record = {
        {"to", "listener"}, {"body", "hello"}, {"appID", "9"}, {"senddate", "2024"}};
    const XmppElement message = kWire.outgoingMessage(record, "device");
    EXPECT_EQ(message.attribute("to"), "listener@chat.vornia.test");
    EXPECT_EQ(message.attribute("from"), "device@chat.vornia.test");
    const XmppElement* properties = message.child("properties", kMessagePropertiesNs);
    ASSERT_NE(properties, nullptr);
    std::vector<std::string> names;
    for (const auto& property : properties->children()) {
        names.push_back(property.childText("name"));
        EXPECT_EQ(property.child("value")->attribute("type"), "string");
    }
    // The order is part of the check, so a property added or moved in outgoingMessage has to be
    // changed here too.
    EXPECT_EQ(names, (std::vector<std::string>{"appID", "token", "customizeTabId", "title", "uri", "sendDate",
                                               "attachmentType", "attachment"}));
    EXPECT_EQ(properties->children()[0].childText("value"), "9");
    // The missing token is sent with an empty value instead of being left out, which keeps the
    // count and the positions fixed.
    EXPECT_EQ(properties->children()[1].childText("value"), "");
}

}  // namespace
}  // namespace vorn::chat
