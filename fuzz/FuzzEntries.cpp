/*
 * Feeds raw bytes to the application's own readers and lets a crash or an abort be the sign of
 * failure; results are otherwise dropped and the entries return 0. The description and URL entries
 * first call folders(), which points the process-wide Environment at a temporary bundle and data
 * folder shared by later inputs. The reply and property list entries work on the bytes in memory
 * alone. entryNamed maps a target's name to its function for the regression runner.
 */
#include "fuzz/FuzzEntries.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "Classes/Modules/Mall/VornAlipayClient.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Platform/Device/UrlComponents.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::fuzz {
namespace {

// The view borrows the caller's bytes without copying them, so it must not outlive the entry call.
std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A bundle and a data folder of their own for the whole run, removed at its end.
class Folders {
  public:
    Folders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornia-fuzz-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so pattern holds the real path
        // only after this call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        root_ = pattern;
        platform::Environment::configure(root_ + "/bundle", root_ + "/data");
    }
    ~Folders() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor, which would end the process.
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    std::string bundleFile(std::string_view name) const { return root_ + "/bundle/" + std::string(name); }

  private:
    std::string root_;
};

// Built on the first call and destroyed at normal exit; an abort skips the destructor and leaves
// the folder on disk.
const Folders& folders() {
    static const Folders instance;
    return instance;
}

// Runs what the input left on the main run loop, so that inputs do not pile work up for each other.
void drainRunLoop() {
    while (platform::RunLoop::main().runOnce()) {
    }
}

}  // namespace

int readDescription(const std::uint8_t* data, std::size_t size) {
    const Folders& run = folders();
    const platform::FileManager& files = platform::FileManager::defaultManager();
    const std::string_view text = textOf(data, size);
    // Both files get the same bytes, replacing the previous input's, so one input exercises both
    // parsers.
    files.writeAtomically(run.bundleFile("projectinfo.bundle/doc/data.info"), text);
    files.writeAtomically(run.bundleFile("projectinfo.bundle/doc/project.info"), text);
    VornProjectInfoParser::parseProjectInfo();
    if (const auto info = VornProjectInfoParser::parseDataInfo()) {
        info->getHomePageControllers();
        info->getTabMoreControllers();
        info->getQuonProductList();
    }
    return 0;
}

int unwrapReply(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = textOf(data, size);
    valueOfWrappedReply(body);
    jsonValueOfText(body);
    return 0;
}

int openUrl(const std::uint8_t* data, std::size_t size) {
    // Called only for its effect: the Environment must be configured before the client handles the
    // address.
    folders();
    const std::string_view url = textOf(data, size);
    platform::UrlComponents::parse(url);
    VornAlipayClient::defaultClient().handleUrl(url);
    drainRunLoop();
    return 0;
}

int readPropertyList(const std::uint8_t* data, std::size_t size) {
    const auto value = platform::parsePropertyList(textOf(data, size));
    if (!value) {
        return 0;
    }
    // What was read is written back as the stores write it, and must read again.
    const std::string written = platform::serializePropertyList(*value, platform::PropertyListFormat::Binary);
    // Only readability is checked, not equality with the first value; an empty result is let
    // through.
    if (!written.empty() && !platform::parsePropertyList(written)) {
        std::abort();
    }
    return 0;
}

Entry entryNamed(std::string_view name) {
    if (name == "description") {
        return readDescription;
    }
    if (name == "reply") {
        return unwrapReply;
    }
    if (name == "opened_url") {
        return openUrl;
    }
    if (name == "property_list") {
        return readPropertyList;
    }
    // The regression runner takes null as an unknown folder name and stops with exit code 1.
    return nullptr;
}

}  // namespace vorn::fuzz
