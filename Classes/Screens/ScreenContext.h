// What a screen may read of the running application: the project's three configuration records, the
// registry that creates screens by class name, and the module name of the screen on display. The shell
// owns one for the run and installs it at start; a test builds one from a fixture description and installs
// it for its own lifetime. Screens reach it through `ScreenContext::shared()`, never through the shell.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn::screens {

class FormMessageStore;

class ScreenContext {
  public:
    ScreenContext() = default;
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;

    // The installed context; an empty one (no records, no screens) while none is installed, so a caller
    // always finds one.
    static ScreenContext& shared();

    // Makes `context` the shared one until it is uninstalled or another is installed.
    static void install(std::shared_ptr<ScreenContext> context);
    // Uninstalls `context` if it is the shared one; another installed since is left alone.
    static void uninstall(const ScreenContext* context);

    // None until start-up (or the test) has read the project description.
    const std::shared_ptr<ProjectInfo>& projectInfo() const { return projectInfo_; }
    void setProjectInfo(std::shared_ptr<ProjectInfo> info) { projectInfo_ = std::move(info); }
    const std::shared_ptr<DataInfo>& dataInfo() const { return dataInfo_; }
    void setDataInfo(std::shared_ptr<DataInfo> info) { dataInfo_ = std::move(info); }
    // The payment credentials, from the bundle or fetched at start-up (spelled so by every caller).
    const std::shared_ptr<PasswordInfo>& passwodInfo() const { return passwodInfo_; }
    void setPasswodInfo(std::shared_ptr<PasswordInfo> info) { passwodInfo_ = std::move(info); }

    // Creates module screens by class name; each module registers its screens here at start.
    platform::ScreenRegistry& screenRegistry() { return screens_; }
    // Creates row cells by class name for the lists of other modules (screens::createCellOrPlaceholder).
    platform::ClassRegistry<VornBaseTableViewCell>& cellRegistry() { return cells_; }

    // The module name of the screen that appeared last. Kept as a copy, so it stays valid after the
    // screen that named it is gone.
    const std::string& currentSysTabName() const { return currentSysTabName_; }
    void setCurrentSysTabName(std::string name) { currentSysTabName_ = std::move(name); }

    // --- Services other modules own, wired by the shell (a test sets its own) ---------------------------
    using TokenProvider = std::function<std::optional<std::string>()>;
    using LocationKnown = std::function<bool()>;
    // The city the device is in, "未知" without a location, or none when the lookup found no city.
    using CityHandler = std::function<void(const std::optional<std::string>& city)>;
    // Starts one lookup; the handler hears of it unless the answered handle was dropped first.
    using CityLookup = std::function<std::shared_ptr<void>(CityHandler handler)>;

    void setDeviceTokenProvider(TokenProvider provider) { deviceToken_ = std::move(provider); }
    void setMyLocationProvider(LocationKnown provider) { knowsMyLocation_ = std::move(provider); }
    void setCityLookup(CityLookup lookup) { cityLookup_ = std::move(lookup); }
    void setFormMessageStore(std::shared_ptr<FormMessageStore> store) {
        formMessageStore_ = std::move(store);
    }

    // The device's push token; none before the first delivery of the run.
    std::optional<std::string> deviceToken() const { return deviceToken_ ? deviceToken_() : std::nullopt; }
    // The "token" of the screens' requests: the push token and the project id joined as "%@_%@"; none
    // while the device has no push token.
    std::optional<std::string> requestToken() const;
    // Whether the device's own location is known (location services on).
    bool knowsMyLocation() const { return knowsMyLocation_ && knowsMyLocation_(); }
    // None (and no answer) when nothing looks cities up.
    std::shared_ptr<void> lookUpCity(CityHandler handler) const {
        return cityLookup_ ? cityLookup_(std::move(handler)) : nullptr;
    }

    // Where the sent forms and their replies are kept; none when nothing keeps them.
    FormMessageStore* formMessageStore() const { return formMessageStore_.get(); }

    // How the shell treats a push of a message list's module. While the push count is not 0 the push is
    // only stored and announced (a message list on screen keeps it at 1); while the push status is not 0
    // (and the count is 0) the list is presented without asking. Every activation sets the count to 0.
    int pushCount() const { return pushCount_; }
    void changePushCount(int count) { pushCount_ = count; }
    int pushStatus() const { return pushStatus_; }
    void changePushStatus(int status) { pushStatus_ = status; }

  private:
    TokenProvider deviceToken_;
    LocationKnown knowsMyLocation_;
    CityLookup cityLookup_;
    std::shared_ptr<FormMessageStore> formMessageStore_;
    std::shared_ptr<ProjectInfo> projectInfo_;
    std::shared_ptr<DataInfo> dataInfo_;
    std::shared_ptr<PasswordInfo> passwodInfo_;
    platform::ClassRegistry<VornBaseTableViewCell> cells_;
    platform::ScreenRegistry screens_;
    std::string currentSysTabName_;
    int pushCount_ = 0;
    int pushStatus_ = 0;
};

// Installs a context for the lifetime of this object (a test, or the shell's run).
class ScopedScreenContext {
  public:
    explicit ScopedScreenContext(std::shared_ptr<ScreenContext> context) : context_(std::move(context)) {
        ScreenContext::install(context_);
    }
    ~ScopedScreenContext() { ScreenContext::uninstall(context_.get()); }
    ScopedScreenContext(const ScopedScreenContext&) = delete;
    ScopedScreenContext& operator=(const ScopedScreenContext&) = delete;

    ScreenContext& context() const { return *context_; }

  private:
    std::shared_ptr<ScreenContext> context_;
};

}  // namespace vorn::screens
