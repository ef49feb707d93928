/*
 * Adapts the chat module's shared message service to the store interface of the form screens.
 * Arguments are forwarded unchanged and results come back as the service gave them, so an empty
 * optional keeps the meaning the service gives it. The adapter holds no state of its own, so
 * separate adapters work on the same stored messages.
 */
#include "Classes/Shell/ChatFormMessages.h"

#include "Classes/Modules/Chat/XMPPMessageService.h"

namespace vorn::shell {
namespace {

class ChatFormMessages final : public screens::FormMessageStore {
  public:
    std::optional<platform::Dictionary> saveMessage(const platform::Dictionary& record) override {
        return store().saveMessage(record);
    }
    std::optional<Rows> readRecentFormMessages(std::int64_t count, const std::string& tabId) override {
        return store().readRecentFormMessages(count, tabId);
    }
    std::optional<Rows> readNextPageFormMessages(std::int64_t coreId, std::int64_t pageSize,
                                                 const std::string& tabId) override {
        return store().readNextPageFormMessages(coreId, pageSize, tabId);
    }
    std::int64_t loadTotalFormRecordCountByCustomizetabid(const std::string& tabId) override {
        return store().loadTotalFormRecordCountByCustomizetabid(tabId);
    }
    std::optional<platform::Dictionary> loadFormMessageById(std::int64_t coreId,
                                                            const std::string& tabId) override {
        return store().loadFormMessageById(coreId, tabId);
    }
    Rows loadReceiveMessages(const std::string& formId, const std::string& tabId) override {
        return store().loadReceiveMessages(formId, tabId);
    }
    bool deleteFormMessage(std::int64_t coreId) override { return store().deleteFormMessage(coreId); }

  private:
    // Looked up on every call instead of being kept in a member, so making the adapter does not
    // yet reach for the service.
    static chat::XMPPMessageService& store() { return chat::XMPPMessageService::sharedService(); }
};

}  // namespace

// Each call makes a new adapter; the class itself stays private to this file.
std::shared_ptr<screens::FormMessageStore> makeChatFormMessageStore() {
    return std::make_shared<ChatFormMessages>();
}

}  // namespace vorn::shell
