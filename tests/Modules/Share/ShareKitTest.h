// A fixture for the share kit: a bundle with a share configuration and the WeChat application id, a key
// window with a root screen (menus and composers show over it), and the device stand-ins put back.
#pragma once

#include <string>

#include "Platform/Device/MailAccounts.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Device/PhotoAlbum.h"
#include "Platform/Device/TextMessages.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ViewDump.h"
#include "tests/Modules/ModuleScreenTest.h"

namespace vorn::testing {

inline constexpr const char* kTestWeChatAppId = "wx0123456789abcdef";

// A small black picture without any code in it.
inline platform::ImagePtr smallPicture() {
    // The fill covers the full 4 by 4 canvas, so a reader handed this picture meets one even
    // black, with no edges to take for a code.
    platform::GraphicsContext context({4, 4}, false, 1);
    context.fill({0, 0, 4, 4}, platform::Color::black());
    return context.makeImage();
}

class ShareKitTest : public ModuleScreenTest {
  protected:
    void SetUp() override {
        // The base goes first: bundle_, which the property lists below are written into, comes
        // from it.
        ModuleScreenTest::SetUp();
        platform::writePropertyList(bundle_.file("Info.plist"), {{"CFBundleDisplayName", "茶馆"}});
        platform::writePropertyList(bundle_.file("Settings.plist"), {{"WeChatAppId", kTestWeChatAppId}});
        writeSharers({{"RAlbumSharer", "相册"},
                      {"RCopySharer", "复制"},
                      {"RMessageSharer", "短信"},
                      {"RWeChatSharer", "微信"},
                      {"REmailSharer", "邮件"}});
        resetDevice();
        root_ = std::make_shared<platform::ViewController>();
        navigation_ = std::make_shared<platform::NavigationController>(root_);
        window_ = std::make_shared<platform::Window>();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
    }
    void TearDown() override {
        resetDevice();
        ModuleScreenTest::TearDown();
    }

    // Writes the whole list anew in the order given, so a test that calls it again replaces the
    // five services of SetUp. Starting from array() keeps the list an empty array when there are
    // no entries.
    void writeSharers(const std::vector<std::pair<std::string, std::string>>& entries) const {
        Dictionary list = Dictionary::array();
        for (const auto& [type, name] : entries) {
            list.push_back({{"type", type}, {"name", name}});
        }
        platform::writePropertyList(bundle_.file("sharer.plist"), {{"sharers", list}});
    }

    static void resetDevice() {
        platform::WeChatApi::shared().reset();
        platform::Pasteboard::general().reset();
        platform::PhotoAlbum::shared().reset();
        platform::TextMessages::shared().reset();
        platform::MailAccounts::shared().reset();
    }

    // The action sheet on display, if any.
    platform::ActionSheet* visibleSheet() const {
        // A sheet can be in the window's tree without being visible, and isVisible() passes over
        // such a one. The first visible sheet wins.
        for (platform::View* view : platform::findViewsByKind(*window_, "ActionSheet")) {
            auto* sheet = dynamic_cast<platform::ActionSheet*>(view);
            if (sheet != nullptr && sheet->isVisible()) {
                return sheet;
            }
        }
        return nullptr;
    }
    // An empty result means that no sheet is visible, or that the visible one has no buttons.
    std::vector<std::string> sheetTitles() const {
        std::vector<std::string> titles;
        if (const platform::ActionSheet* sheet = visibleSheet()) {
            for (int i = 0; i < sheet->numberOfButtons(); ++i) {
                titles.push_back(sheet->buttonTitleAtIndex(i));
            }
        }
        return titles;
    }
    // What the root screen presents (a composer).
    platform::ViewController* presented() const {
        // The root here is the navigation controller, not root_. The pointer does not own the
        // screen and is null while nothing is presented.
        return window_->rootViewController()->presentedViewController().get();
    }
    static void settle() {
        // Goes on until runOnce() reports nothing more to run, so work queued by other work is run
        // too.
        while (platform::RunLoop::main().runOnce()) {
        }
    }
    // Lets the share's half second pass.
    void letShareRun() {
        // Moving the clock makes the delayed share due and settle() then runs it, so the order
        // matters.
        advance(0.5);
        settle();
    }

    std::shared_ptr<platform::ViewController> root_;
};

}  // namespace vorn::testing
