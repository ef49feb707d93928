// A fixture for the mall's screens: the local tables open, the request engine on a test server, project
// 1001, and helpers for cart lines, the member's session and the project's payment record.
#pragma once

#include <string>

#include "Classes/Modules/Mall/VornAlipayClient.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/UI/Button.h"
#include "tests/Modules/Mall/TestKeys.h"
#include "tests/Modules/ServedScreenTest.h"

namespace vorn::testing {

class MallTest : public ServedScreenTest {
  protected:
    void SetUp() override {
        ServedScreenTest::SetUp();
        openLocalTables();
        platform::AlipaySDK::defaultService().reset();
        auto project = std::make_shared<ProjectInfo>();
        project->projectID = "1001";
        context_->setProjectInfo(project);
    }

    Dictionary languageTexts() const override {
        Dictionary texts = ServedScreenTest::languageTexts();
        texts["CANCEL_STRING"] = "取消";
        texts["SUBMITING_STRING"] = "提交中...";
        return texts;
    }

    // Keys are slow to make: one merchant and one provider pair for the whole suite.
    static const TestKeyPair& merchantKeys() {
        static const TestKeyPair keys = makeTestKeyPair();
        return keys;
    }
    static const TestKeyPair& providerKeys() {
        static const TestKeyPair keys = makeTestKeyPair();
        return keys;
    }

    // The project's payment record, as start-up hands it over, and the provider's public key.
    void usePaymentRecord() {
        ASSERT_TRUE(platform::writePropertyList(
            bundle_.file("Settings.plist"),
            {{"AlipayPublicKey", providerKeys().publicKey}, {"PaymentNotifyHost", "pay.example.com"}}));
        auto record = std::make_shared<PasswordInfo>();
        record->partner = "2088";
        record->sellerAccount = "shop@example.com";
        record->privatekey = merchantKeys().privateKey;
        context_->setPasswodInfo(record);
        VornAlipayClient::defaultClient().setPasswordInfo(*record);
    }

    static void logIn() { VornSessionCenter::defaultCenter().setLogin("demo", "5001", "tea123456", true); }

    // Stores a cart line and answers it as the cart table gives it back.
    static VornCartItem addLine(const std::string& id, const std::string& title, double price,
                                std::int64_t amount, OptionalText color = {}, OptionalText size = {}) {
        VornCartItem line;
        line.recordId = id;
        line.title = title;
        line.price = price;
        line.amount = amount;
        line.productCode = "TC" + id;
        line.imageUrl = "";
        line.color = std::move(color);
        line.size = std::move(size);
        EXPECT_EQ(VornCartDao::sharedDao().saveItem(line), CartAddition::Stored);
        return VornCartDao::sharedDao().loadAllItems()->back();
    }

    static void tap(platform::Button& button) { button.sendActions(platform::ControlEvent::TouchUpInside); }
};

}  // namespace vorn::testing
