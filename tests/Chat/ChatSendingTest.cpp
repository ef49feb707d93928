// Sending from the chat screen to the demo's agent over a real chat server: texts, the connection alert,
// and pictures through the chat's upload queue (success, refusal, a reply that says nothing, a transfer
// that fails and a cancel by deleting the message).
#include <gtest/gtest.h>

#include "Classes/Modules/Chat/UploadQueue.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/Touch.h"
#include "apps/vornia-chat-agent/FormLogFeed.h"
#include "tests/Chat/ChatScreenTest.h"
#include "tests/Storage/DatabaseFolder.h"
#include "tests/Support/RefusedWrites.h"

namespace vorn::testing {
namespace {

using platform::Dictionary;

// Tests script the upload's answer under this path and later look requests up by it, so both sides
// have to use the same constant.
constexpr const char* kUploadPath = "/Vornia/imageUpload_uploadImage.action";

// Drives the screen through its own controls and reads the outcome from three places: the screen's
// rows, the stored messages and the requests that reached http_. The helpers for picking a picture
// return before the upload's outcome is known, so tests wait on the stored record afterwards.
class ChatSendingTest : public ChatScreenTest {
  protected:
    // Presses the button the way a person would and returns without waiting: the outgoing row can
    // be checked at once, while an answer needs the main loop to run.
    void send(chat::Online_ChatLayout1ViewController& screen, const std::string& text) {
        screen.messageTextField().setText(text);
        screen.sendButton().sendActions(platform::ControlEvent::TouchUpInside);
    }
    // Reads the rows afresh on each pass and compares whole bodies, blanks included. It answers
    // false after the ten seconds of waitFor, so the caller has to assert the result.
    bool windowShows(const chat::Online_ChatLayout1ViewController& screen, const std::string& body) {
        return waitFor([&] {
            const auto shown = bodies(screen.dataSource());
            return std::find(shown.begin(), shown.end(), body) != shown.end();
        });
    }
    // Writes to one fixed path, so a second pick in the same test replaces the first source file
    // with the same image. The copies the chat keeps are separate files.
    std::string pictureFile() const {
        platform::GraphicsContext context({64, 48}, false, 1);
        context.fill({0, 0, 64, 48}, platform::Color::gray());
        const std::string path = data_.file("pick.png");
        platform::FileManager::defaultManager().writeAtomically(path, context.makeImage()->pngData());
        return path;
    }
    // The add-picture button, the album, and the picked picture: answers the stored message.
    Dictionary pickPicture(chat::Online_ChatLayout1ViewController& screen) {
        choosePicture(screen);
        store().setCurrentTabID(kTabId);
        // Only the newest message is asked for, which is the picture just chosen. If none was
        // stored, at(0) throws and the test fails here instead of going on with an empty record.
        return store().loadRecentMessages(1).at(0);
    }
    // Goes only as far as the pick and does not look for a stored message, so it also serves the
    // case where none is kept.
    void choosePicture(chat::Online_ChatLayout1ViewController& screen) {
        screen.appendButton().sendActions(platform::ControlEvent::TouchUpInside);
        // at(0) throws when no sheet came up, for example because the connection alert was shown
        // in its place.
        auto* sheet =
            dynamic_cast<platform::ActionSheet*>(platform::findViewsByKind(*window_, "ActionSheet").at(0));
        EXPECT_EQ(sheet->buttonTitleAtIndex(0), "拍照");
        // Index 0 is the camera, as checked above, and index 1 opens the photo library.
        sheet->dismissWithClickedButtonIndex(1);
        platform::ImagePickerController* picker = platform::ImagePickerController::presentedPicker();
        EXPECT_TRUE(picker != nullptr && picker->sourceType() == platform::ImagePickerSource::PhotoLibrary);
        EXPECT_TRUE(screen.isPush());
        EXPECT_TRUE(picker->pickImageFile(pictureFile()));
    }
    // Reads the row again by its coreid. A record returned by pickPicture is a snapshot from
    // before the upload ended, so its flags do not change; an empty result means the message was
    // deleted.
    std::optional<Dictionary> stored(const Dictionary& record) {
        return store().loadMessageById(platform::integerForKey(record, "coreid"));
    }
    // Counts the kRefreshTableData notifications since SetUp. The tests expect one for a finished
    // upload, whether it succeeded or failed, and none for a cancelled one.
    int refreshes_ = 0;
    platform::NotificationObservations observations_;

    void SetUp() override {
        ChatScreenTest::SetUp();
        observations_.observe(chat::kRefreshTableData,
                              [this](const platform::Notification&) { ++refreshes_; });
    }
    void TearDown() override {
        // The reachability object is shared by the whole program, so a test that switched the
        // network off would otherwise leave it off for the next one.
        platform::Reachability::shared().reset();
        ChatScreenTest::TearDown();
    }
};

TEST_F(ChatSendingTest, ATextGoesToTheAgentAndItsAnswerShows) {
    goOnline();
    const auto screen = showChat();
    send(*screen, "  有货吗  ");
    // The field is empty before the loop has run again, so clearing it does not depend on the
    // agent's answer.
    EXPECT_EQ(screen->messageTextField().text(), "");
    // These checks come before the wait because the own text is the last row only until the answer
    // arrives; after that back() is the answer.
    const Dictionary& own = screen->dataSource().back();
    EXPECT_EQ(platform::stringForKey(own, "body"), "  有货吗  ");  // blanks are sent as they stand
    EXPECT_EQ(platform::stringForKey(own, "from"), account_);
    EXPECT_EQ(platform::stringForKey(own, "to"), "listener");
    EXPECT_TRUE(platform::boolForKey(own, "send"));
    // The agent echoes the text behind a fixed greeting, so finding both blanks on either side
    // here shows that they also survived the trip over the wire.
    ASSERT_TRUE(windowShows(*screen, "您好，已收到您的消息：  有货吗  "));
    const Dictionary& answer = screen->dataSource().back();
    EXPECT_EQ(platform::stringForKey(answer, "from"), "listener");
    EXPECT_EQ(platform::stringForKey(answer, "customizetabid"), kTabId);

    // An empty field sends nothing, and is still cleared.
    const std::size_t before = screen->dataSource().size();
    send(*screen, "");
    EXPECT_EQ(screen->dataSource().size(), before);
    // Still the one answer to the first text.
    EXPECT_EQ(agent_->answeredMessages(), 1);
}

TEST_F(ChatSendingTest, WhileNotConnectedTheAlertOffersToReconnectAndTheTextStays) {
    // Without goOnline there is no login yet, which is what makes the send button raise the alert.
    const auto screen = showChat();
    send(*screen, "稍后再发");
    platform::AlertView* alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "连接聊天服务器失败");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "连接");
    EXPECT_EQ(screen->messageTextField().text(), "稍后再发");
    EXPECT_TRUE(screen->dataSource().empty());
    screen->appendButton().sendActions(platform::ControlEvent::TouchUpInside);  // the same alert, no sheet
    EXPECT_TRUE(platform::findViewsByKind(*window_, "ActionSheet").empty());

    // "Connect" connects again; the text goes once the device is logged in.
    agent_ = std::make_unique<agent::ChatAgent>(server().streamSettings(), "agent-pass");
    ASSERT_TRUE(agent_->start());
    ASSERT_TRUE(waitFor([&] { return agent_->isOnline(); }));
    communicator().setCommunicatorDelegate(shell_);
    visibleAlert()->dismissWithClickedButtonIndex(1);
    // Set by the button press itself, before the loop runs. The next status is read as soon as
    // isLogin holds, so it must be in place by the time the login counts as done.
    EXPECT_EQ(screen->progressHUD()->status(), "正在连接客服...");
    ASSERT_TRUE(waitFor([&] { return communicator().isLogin(); }));
    EXPECT_EQ(screen->progressHUD()->status(), "聊天服务已连接");
    // Only the button is pressed: the text typed before the connection existed is still in the
    // field.
    screen->sendButton().sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_EQ(screen->messageTextField().text(), "");
    EXPECT_TRUE(windowShows(*screen, "您好，已收到您的消息：稍后再发"));
}

// An answer that comes while its row cannot be written is shown all the same, and kept once the table
// takes writes again: here when the chat page is read next.
TEST_F(ChatSendingTest, AnAnswerThatCannotBeStoredIsShownAndStoredAtTheNextChance) {
    goOnline();
    const auto screen = showChat();
    send(*screen, "在吗");
    // Writes are refused only after the own text has its row and before the loop runs to receive
    // the answer, so the answer is the one row that fails.
    testing::refuseWritesTo(DB::databasePath(), std::string(chat::XMPPMessageService::kTable));
    ASSERT_TRUE(windowShows(*screen, "您好，已收到您的消息：在吗"));
    // A message held in memory has a negative coreid, which sets it apart from stored rows.
    EXPECT_LT(platform::integerForKey(screen->dataSource().back(), "coreid"), 0);
    EXPECT_EQ(store().heldMessageCount(), 1u);

    testing::allowWritesTo(DB::databasePath(), std::string(chat::XMPPMessageService::kTable));
    // Reading the page again is the chance to write the held message; nothing else in the test
    // asks for it.
    screen->initRecentData();
    EXPECT_EQ(store().heldMessageCount(), 0u);
    // A separate connection reads the table, so the rows found are in the database itself and not
    // just in the store's memory.
    platform::Database database(DB::databasePath());
    ASSERT_TRUE(database.open());
    const auto rows = database.executeQueryRows("SELECT zbody FROM ZCHATMESSAGE ORDER BY zcoreid");
    // The own text and the answer, in that order. An answer written twice would give three rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(platform::stringForKey(rows[1], "zbody"), "您好，已收到您的消息：在吗");
}

// The chat goes over the device's network: while it is off, "connect" fails at once and says so, the
// stream stays down and the text is not sent; once it is back, the chat connects again by itself.
TEST_F(ChatSendingTest, WhileTheNetworkIsOffConnectFailsAtOnceAndItsReturnConnectsAgain) {
    goOnline();
    const auto screen = showChat();
    auto& reachability = platform::Reachability::shared();
    reachability.setStatus(platform::Reachability::Status::NotReachable);
    EXPECT_FALSE(communicator().isLogin());  // at once: nothing is sent while the stream closes
    // The stream closes over several turns of the loop, so both the connection and the XMPP state
    // are awaited before the next send.
    ASSERT_TRUE(waitFor([&] { return !communicator().isConnected() && !communicator().isXmppConnected(); }));
    send(*screen, "断网了");
    ASSERT_NE(visibleAlert(), nullptr);
    visibleAlert()->dismissWithClickedButtonIndex(1);
    // The failure is there right after the press, with no loop run in between and no connecting
    // status first.
    EXPECT_EQ(screen->progressHUD()->status(), "聊天服务连接失败");
    EXPECT_TRUE(communicator().xmppStream().isDisconnected());
    // A condition that stays false just runs the loop for 0.3 seconds, time in which an attempt
    // started behind the failure would show on the stream.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Duration(0.3));
    EXPECT_TRUE(communicator().xmppStream().isDisconnected());
    EXPECT_EQ(screen->messageTextField().text(), "断网了");
    EXPECT_EQ(agent_->answeredMessages(), 0);
    // Moves the test's clock past the time a result stays up, so the HUD goes away without a real
    // wait.
    clock().advance(platform::Duration(platform::ProgressHud::kResultSeconds));
    EXPECT_FALSE(screen->progressHUD()->isVisible());  // nothing stays over the screen

    // No button is pressed from here on: the change of status alone has to bring the login back.
    reachability.setStatus(platform::Reachability::Status::ReachableViaWiFi);
    ASSERT_TRUE(waitFor([&] { return communicator().isLogin(); }));
}

// With the chat server down, "connect" shows the attempt and then its failure, never nothing at all.
TEST_F(ChatSendingTest, WithTheChatServerDownConnectShowsTheAttemptAndItsFailure) {
    platform::XmppStreamSettings down = server().streamSettings();
    down.port = 1;  // nothing listens there
    // The configuration is replaced before the default communicator is reset and before the screen
    // appears, so that the one used from then on has the closed port.
    chat::XMPPCommunicator::setDefaultConfiguration(down, {[] { return true; }, {}, {}});
    chat::XMPPCommunicator::resetDefaultCommunicator();
    const auto screen = showChat();
    send(*screen, "有人吗");
    ASSERT_NE(visibleAlert(), nullptr);
    visibleAlert()->dismissWithClickedButtonIndex(1);
    // Unlike with the network off, an attempt really starts here, so the connecting status comes
    // first and the failure follows once the loop has run.
    EXPECT_EQ(screen->progressHUD()->status(), "正在连接客服...");
    EXPECT_TRUE(screen->progressHUD()->isVisible());
    ASSERT_TRUE(waitFor([&] { return screen->progressHUD()->status() == "聊天服务连接失败"; }));
    EXPECT_FALSE(communicator().isConnected());

    // A later drop of the stream, with no attempt asked for, shows nothing.
    screen->progressHUD()->dismiss();
    // Posted by hand in place of a real drop. The HUD was dismissed just before, so it could only
    // be visible again because of this notification.
    platform::NotificationCenter::defaultCenter().post(chat::kChatConnectionFailed);
    EXPECT_FALSE(screen->progressHUD()->isVisible());
}

// A message the conversation cannot keep (no database) is not sent: the person is told, and a text stays
// in the field to send again; a picture is not uploaded.
TEST_F(ChatSendingTest, AMessageThatCannotBeKeptIsNotSentAndIsSaidSo) {
    // The server would accept a picture, so the empty request list at the end means that no upload
    // was started, not that one was refused.
    http_.serve(kUploadPath, R"({"status": true, "url": "http://pictures.example/chat/1.jpg", "msg": ""})");
    goOnline();
    const auto screen = showChat();
    platform::markUnusableForTheRun(DB::databasePath());  // as when no database could be opened this run
    // Taken away after the screen is up and online, so the connection is fine and keeping the
    // message is the only step that can fail.
    store().setDb(nullptr);
    send(*screen, "有货吗");
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "消息保存失败，未发送");
    EXPECT_EQ(screen->messageTextField().text(), "有货吗");
    // Closed so that the alert found after the picture is the picture's own.
    visibleAlert()->dismissWithClickedButtonIndex(0);

    // pickPicture would throw here, as there is no stored message to load.
    choosePicture(*screen);
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "图片保存失败，未发送");
    EXPECT_TRUE(http_.requestsFor(kUploadPath).empty());
}

// A picture whose file cannot be written (here the documents folder takes no new file, for a child
// process that keeps the store's open database) is not kept as a message, nor sent: the person is told.
TEST_F(ChatSendingTest, APictureWhoseFileCannotBeWrittenIsNeitherKeptNorSent) {
    goOnline();
    const auto screen = showChat();
    // Loaded before the folder is closed, so the only file left to write is the chat's own copy.
    const platform::ImagePtr picture = platform::Image::fromFile(pictureFile());
    ASSERT_TRUE(picture);
    store().setCurrentTabID(kTabId);
    const std::size_t before = store().loadRecentMessages(100).size();
    // The steps of choosePicture are repeated without its last one, because the pick itself has to
    // happen inside the child process.
    screen->appendButton().sendActions(platform::ControlEvent::TouchUpInside);
    dynamic_cast<platform::ActionSheet*>(platform::findViewsByKind(*window_, "ActionSheet").at(0))
        ->dismissWithClickedButtonIndex(1);
    platform::ImagePickerController* const picker = platform::ImagePickerController::presentedPicker();
    ASSERT_NE(picker, nullptr);
    const std::string documents = platform::FileManager::defaultManager().documentsDirectory();
    // Read and search rights without write: files already in the folder can still be opened, but
    // no new one can be created.
    ASSERT_EQ(::chmod(documents.c_str(), S_IRUSR | S_IXUSR), 0);
    const int status = exitStatusOfChild(
        [&] {
            // Calls the picker's callback directly with the image in memory.
            screen->didFinishPickingImage(*picker, picture);
            const bool told =
                visibleAlert() != nullptr && visibleAlert()->message() == "图片保存失败，未发送";
            // A failed expectation in the child would not reach this process, so the outcome
            // travels as the exit status: 1 when the person was not told, 2 when a message was
            // kept all the same, 0 when both are right.
            return !told ? 1 : store().loadRecentMessages(100).size() != before ? 2 : 0;
        },
        true);
    // Put back before the status is judged, so that what follows, clean-up included, finds the
    // folder writable whatever the child reported.
    ASSERT_EQ(::chmod(documents.c_str(), S_IRWXU), 0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(http_.requestsFor(kUploadPath).empty());
}

TEST_F(ChatSendingTest, APictureTheServerTakesIsSentAsItsAddress) {
    http_.serve(kUploadPath, R"({"status": true, "url": "http://pictures.example/chat/1.jpg", "msg": ""})");
    goOnline();
    const auto screen = showChat();
    // This is the record as stored before the upload finished, which is why it is still unsent
    // below although the server accepts the picture.
    const Dictionary picture = pickPicture(*screen);
    EXPECT_EQ(platform::integerForKey(picture, "messagetype"), 1);
    EXPECT_FALSE(platform::boolForKey(picture, "send"));
    const std::string file = platform::stringForKey(picture, "saveurl");
    EXPECT_TRUE(platform::FileManager::defaultManager().fileExists(file));
    // The name is stored without its extension and saveurl is the full path: a filename of "a"
    // goes with a path ending in "/a.png".
    EXPECT_EQ(platform::stringForKey(picture, "filename") + ".png", platform::lastPathComponent(file));

    // Looks the row up again on each pass; value() throws if the message disappears meanwhile.
    ASSERT_TRUE(waitFor([&] { return platform::boolForKey(stored(picture).value(), "send"); }));
    EXPECT_EQ(platform::stringForKey(*stored(picture), "attachment"), "http://pictures.example/chat/1.jpg");
    EXPECT_EQ(refreshes_, 1);
    // The agent has a different answer for pictures than its echo for texts, so this row shows
    // that the message arrived as a picture.
    ASSERT_TRUE(windowShows(*screen, "图片已收到，谢谢！"));
    const auto uploads = http_.requestsFor(kUploadPath);
    // Asserted before the element is used, and it also shows that the picture was uploaded only
    // once.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].fields.at("appId"), kProjectId);
    EXPECT_EQ(uploads[0].fields.at("token"), "push-token");
    EXPECT_FALSE(uploads[0].files.at("file").content.empty());

    // A second picture in the same second gets a file of its own.
    const Dictionary second = pickPicture(*screen);
    // The two picks share one source file, so the stored paths have to differ by the chat's own
    // naming; the first file must survive the second pick.
    EXPECT_NE(platform::stringForKey(second, "saveurl"), file);
    EXPECT_TRUE(platform::FileManager::defaultManager().fileExists(file));
}

TEST_F(ChatSendingTest, ARefusalAnEmptyReplyOrAFailedTransferMarkTheMessageFailed) {
    goOnline();
    const auto screen = showChat();
    http_.serve(kUploadPath, R"({"status": false, "url": "", "msg": "图片太大"})");
    const Dictionary refused = pickPicture(*screen);
    // The three failures run one after another, and the wait lets the current upload finish before
    // the answer is changed for the next.
    ASSERT_TRUE(waitFor([&] { return platform::boolForKey(stored(refused).value(), "isfailed"); }));
    ASSERT_NE(visibleAlert(), nullptr);
    // The alert carries the server's own msg. It is dismissed below because the next case expects
    // no alert at all.
    EXPECT_EQ(visibleAlert()->message(), "图片太大");
    visibleAlert()->dismissWithClickedButtonIndex(0);

    http_.serve(kUploadPath, "");
    const Dictionary empty = pickPicture(*screen);
    ASSERT_TRUE(waitFor([&] { return platform::boolForKey(stored(empty).value(), "isfailed"); }));
    // An empty reply holds no message to show, so the failure is only marked on the picture.
    EXPECT_EQ(visibleAlert(), nullptr);

    // Changed while the screen is open; the next upload has to pick up the new address to fail in
    // the transfer itself.
    context_->dataInfo()->tomcatUrl = "127.0.0.1:1";  // nothing listens there
    const Dictionary unreachable = pickPicture(*screen);
    ASSERT_TRUE(waitFor([&] { return platform::boolForKey(stored(unreachable).value(), "isfailed"); }));
    EXPECT_FALSE(platform::boolForKey(*stored(unreachable), "send"));
    // One refresh for each of the three failed pictures.
    EXPECT_EQ(refreshes_, 3);
    // A picture whose upload failed is not announced to the agent.
    EXPECT_EQ(agent_->answeredMessages(), 0);
}

TEST_F(ChatSendingTest, DeletingAPictureWhileItUploadsCancelsItAndRemovesItsFile) {
    // Holds the transfer open, so the deletion is certain to come before any answer.
    http_.neverAnswer(kUploadPath);
    goOnline();
    const auto screen = showChat();
    const Dictionary picture = pickPicture(*screen);
    // Waits until the request has reached the server; otherwise the deletion could meet an upload
    // that had not begun.
    ASSERT_TRUE(waitFor([&] { return http_.requestCount() == 1; }));
    const std::string file = platform::stringForKey(picture, "saveurl");
    // The picture was added last, so it sits in the last row: with one message the index is 0.
    screen->commitEditingStyle(screen->dataTableView(), platform::TableViewCellEditingStyle::Delete,
                               static_cast<int>(screen->dataSource().size()) - 1);
    EXPECT_FALSE(stored(picture));
    EXPECT_FALSE(platform::FileManager::defaultManager().fileExists(file));
    // Gives a late completion 0.3 seconds to arrive before the count is checked.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Duration(0.3));
    EXPECT_EQ(refreshes_, 0);  // the cancelled transfer finds no message to mark
}

TEST_F(ChatSendingTest, DeletingLeavesFilesOutsideTheDocumentsFolder) {
    const std::string outside = data_.file("elsewhere.png");
    platform::FileManager::defaultManager().writeAtomically(outside, "not ours");
    // The record is made by hand because a picked picture would get a path inside the documents
    // folder. It is saved before the screen opens, which then loads it as row 0.
    const auto saved = store().saveMessage({{"from", "x"},
                                            {"customizetabid", kTabId},
                                            {"messagetype", 0},
                                            {"saveurl", outside},
                                            {"body", "with a path"}});
    ASSERT_TRUE(saved);
    const auto screen = showChat();
    screen->commitEditingStyle(screen->dataTableView(), platform::TableViewCellEditingStyle::Delete, 0);
    EXPECT_TRUE(screen->dataSource().empty());
    // The row goes but its file stays: a saveurl alone does not give the chat the right to remove
    // what it points to.
    EXPECT_TRUE(platform::FileManager::defaultManager().fileExists(outside));
}

TEST_F(ChatSendingTest, TheAgentAnswersEachFormTheServerLogTellsOfOnce) {
    goOnline();
    // The form the person sent, stored under id 7 and tab 1010. The log line below carries the
    // same pair, and the reply is looked up by it.
    store().saveMessage({{"type", "send"},
                         {"messagetype", 3},
                         {"id", "7"},
                         {"customizetabid", "1010"},
                         {"title", "未回复"},
                         {"body", "姓名 : 李"}});
    const std::string log = data_.file("server.log");
    std::vector<Dictionary> forms;
    // Passes a form from the log to the agent as it is read. The token is the device's account,
    // which is how the answer finds its way back to this device.
    agent::FormLogFeed feed(log, [&](const Dictionary& form) {
        forms.push_back(form);
        agent_->answerForm(platform::stringForKey(form, "token"),
                           platform::stringForKey(form, "customizeTabId"), platform::stringForKey(form, "id"),
                           agent::ChatAgent::kFormAnswer);
    });
    // Three kinds of line in one write: a plain request to skip, a complete form, and a form cut
    // off without a line end.
    platform::FileManager::defaultManager().writeAtomically(
        log,
        "GET /Vornia/tabs_saveFlexiForm.action 200\nform received: {\"id\":7,\"customizeTabId\":\"1010\","
        "\"token\":\"" +
            account_ +
            "\",\"fields\":[]}\nform received: {\"id\":8,");  // the last line is still being written
    // The second poll finds the log unchanged and must not deliver form 7 again; the unfinished
    // form 8 must not come out of either.
    feed.poll();
    feed.poll();
    ASSERT_EQ(forms.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return !store().loadReceiveMessages("7", "1010").empty(); }));
    const Dictionary reply = store().loadReceiveMessages("7", "1010").at(0);
    EXPECT_EQ(platform::stringForKey(reply, "body"), agent::ChatAgent::kFormAnswer);
    // The text after the prefix is valid JSON but an array, so it does not count as a form.
    EXPECT_EQ(agent::FormLogFeed::formOfLine("form received: [1]"), nullptr);
}

TEST(ChatUploadQueueTest, TheOutgoingPictureMessageCarriesItsDateInMilliseconds) {
    const Dictionary stored{{"to", "listener"},
                            {"from", "dev"},
                            {"type", "chat"},
                            {"body", ""},
                            {"senddate", "2026-12-14 09:30:05"},
                            {"customizetabid", "1004"},
                            {"token", "dev"},
                            {"attachmenttype", "0"}};
    const Dictionary message = chat::UploadQueue::outgoingPictureMessage(stored, "http://p/1.jpg", "9001");
    // Parsed with the same helper instead of written as a number, so the expectation does not
    // depend on the machine's time zone.
    const auto expected = platform::parseDate("2026-12-14 09:30:05").value();
    // The stored text has whole seconds, so the milliseconds end in "000": 1600000000 seconds
    // would go out as "1600000000000".
    EXPECT_EQ(platform::stringForKey(message, "senddate"),
              std::to_string(
                  std::chrono::duration_cast<std::chrono::seconds>(expected.time_since_epoch()).count()) +
                  "000");
    EXPECT_EQ(platform::stringForKey(message, "attachment"), "http://p/1.jpg");
    EXPECT_EQ(platform::stringForKey(message, "appID"), "9001");
    EXPECT_EQ(platform::stringForKey(message, "customizetabid"), "1004");
    Dictionary undated = stored;
    // A date that cannot be parsed goes out as an empty value and the message is still built.
    // ChatWireFormat::sendDateText reads an empty value as the current time it is given.
    undated["senddate"] = "yesterday";
    EXPECT_EQ(
        platform::stringForKey(chat::UploadQueue::outgoingPictureMessage(undated, "u", "9001"), "senddate"),
        "");
}

}  // namespace
}  // namespace vorn::testing
